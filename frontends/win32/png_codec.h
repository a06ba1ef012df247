// PNG files through the Windows Imaging Component: the exported field
// picture, and reading one back (the tests check an export with it).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "field/pixel_surface.h"

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // 0xFFRRGGBB, top-down, like the pixel surface
};

// The PNG file of a width x height picture of 0xFFRRGGBB pixels (top byte
// ignored: the file is opaque RGB); none when WIC fails.
std::optional<std::vector<std::uint8_t>> EncodePng(const Pixel* pixels, int width, int height);
// The picture of a PNG file, as opaque pixels; none when it is no PNG WIC
// can read.
std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes);
