// PNG files through the Windows Imaging Component: the exported field
// picture, a saved field with its text entries, and reading either back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "edit/edit_controller.h"
#include "field/pixel_surface.h"

// A PNG file's text entries (its tEXt chunks): keyword and text, in Latin-1.
using PngTexts = std::vector<std::pair<std::string, std::string>>;

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // 0xAARRGGBB, top-down, like the pixel surface
  PngTexts texts;
};

// The PNG file of a width x height picture of 0xFFRRGGBB pixels (top byte
// ignored: the file is opaque RGB), with texts; none when WIC fails or a
// keyword is not one a PNG can hold (1 to 79 printable Latin-1 characters,
// no space at either end; a text holds no NUL).
std::optional<std::vector<std::uint8_t>> EncodePng(const Pixel* pixels, int width, int height,
                                                   const PngTexts& texts = {});
// The picture of a PNG file, as opaque pixels, with its text entries; none
// when it is no PNG WIC can read.
std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes);

// The saved field at path, read as every front-end reads one: only a file
// on a disk (a pipe's reads would wait for its writer), whose PNG
// structure edit/png_check.h finds whole, then decoded by WIC; its
// pixels with their alpha (not premultiplied). A picture wider or higher
// than largestSide is answered kTooLarge from its header alone.
velnor::PictureFile ReadPngFile(const std::wstring& path, int largestSide);
