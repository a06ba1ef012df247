// The eight-way plot shared by the circle rasterisers, with the choice of
// whether the centre is close enough to the int limits to need range tests.
#pragma once

#include <cstdint>
#include <limits>

#include "field/raster_field.h"

namespace circle_plot {

// True when cx +- reach and cy +- reach all fit an int, so that no octant
// position of an offset up to reach can leave the int range.
constexpr bool FitsInt(int cx, int cy, std::int64_t reach) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  return std::int64_t{cx} - reach >= kMin && std::int64_t{cx} + reach <= kMax &&
         std::int64_t{cy} - reach >= kMin && std::int64_t{cy} + reach <= kMax;
}

// One of the eight writes. A position that does not fit an int lies outside
// every grid and is skipped; kChecked is false when the caller has proven
// that none can occur.
template <bool kChecked>
inline void PlotAt(RasterField& field, std::int64_t x, std::int64_t y, ColorRef color) {
  if constexpr (kChecked) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    if (x < kMin || x > kMax || y < kMin || y > kMax) return;
  }
  field.SetCell(static_cast<int>(x), static_cast<int>(y), color);
}

// Clockwise from the top for an octant point (a, b) with 0 <= a <= b.
// Coinciding positions are written again, not skipped.
template <bool kChecked>
inline void PlotOctants(RasterField& field, int cx, int cy, std::int64_t a, std::int64_t b,
                        ColorRef color) {
  const std::int64_t x = cx;
  const std::int64_t y = cy;
  PlotAt<kChecked>(field, x + a, y + b, color);
  PlotAt<kChecked>(field, x + b, y + a, color);
  PlotAt<kChecked>(field, x + b, y - a, color);
  PlotAt<kChecked>(field, x + a, y - b, color);
  PlotAt<kChecked>(field, x - a, y - b, color);
  PlotAt<kChecked>(field, x - b, y - a, color);
  PlotAt<kChecked>(field, x - b, y + a, color);
  PlotAt<kChecked>(field, x - a, y + b, color);
}

}  // namespace circle_plot
