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

// What the start of a PNG file says of its size, before any pixel is
// decoded: the signature, then the IHDR chunk with the width and height.
inline constexpr std::size_t kPngHeaderBytes = 33;
enum class PngHeaderStatus { kRead, kNotAPng, kDamaged };
struct PngHeader {
  PngHeaderStatus status = PngHeaderStatus::kNotAPng;
  std::int64_t width = 0;  // up to 2^31 - 1, as a PNG allows
  std::int64_t height = 0;
};
PngHeader ReadPngHeader(std::span<const std::uint8_t> start);

// The PNG file at path, its pixels with their alpha (not premultiplied).
// A picture wider or higher than largestSide is answered kTooLarge from its
// header alone.
enum class PngFileStatus { kRead, kCannotRead, kNotAPng, kTooLarge, kDamaged };
struct PngFile {
  PngFileStatus status = PngFileStatus::kCannotRead;
  std::wstring reason;     // the system's words, for kCannotRead
  std::int64_t width = 0;  // as the header says, whenever it read
  std::int64_t height = 0;
  DecodedImage image;  // for kRead
};
PngFile ReadPngFile(const std::wstring& path, int largestSide);
