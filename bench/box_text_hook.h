// A stand-in for a front-end's font: every character becomes an 8 x 16
// box (opaque white background, black outline), so that a paint does the
// work of placing and clipping text without needing a real font.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "field/pixel_surface.h"

class BoxTextHook final : public TextHook {
 public:
  static constexpr int kGlyphWidth = 8;
  static constexpr int kGlyphHeight = 16;

  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override {
    // 64-bit positions: the view places text from cell sizes that a fuzzer
    // or a huge field can push far outside the int range of a buffer.
    const auto count = static_cast<std::int64_t>(text.size());
    std::int64_t left = x;
    if (align == TextAlign::kCenterTop) left -= count * kGlyphWidth / 2;
    for (std::int64_t i = 0; i < count; ++i) {
      DrawBox(pixels, width, height, left + i * kGlyphWidth, y);
    }
  }

 private:
  static void DrawBox(Pixel* pixels, int width, int height, std::int64_t left, std::int64_t top) {
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t x1 = std::min<std::int64_t>(left + kGlyphWidth, width);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t y1 = std::min<std::int64_t>(top + kGlyphHeight, height);
    for (std::int64_t py = y0; py < y1; ++py) {
      for (std::int64_t px = x0; px < x1; ++px) {
        const bool edge = px == left + 1 || px == left + kGlyphWidth - 2 || py == top + 2 ||
                          py == top + kGlyphHeight - 3;
        pixels[py * width + px] = edge ? 0xFF000000u : 0xFFFFFFFFu;
      }
    }
  }
};
