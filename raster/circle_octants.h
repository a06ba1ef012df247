// The eight-way plot shared by both circle rasterisers, inline so that their
// loops pay no call per point.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "field/raster_field.h"

namespace circle_detail {

inline bool FitsInt(std::int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

// Clockwise from the top, each of the eight tested against the grid by
// itself; coinciding cells are written again, not skipped.
template <typename Write>
inline void ForEachOctantCell(std::int64_t cx, std::int64_t cy, std::int64_t a, std::int64_t b,
                              Write write) {
  write(cx + a, cy + b);
  write(cx + b, cy + a);
  write(cx + b, cy - a);
  write(cx + a, cy - b);
  write(cx - a, cy - b);
  write(cx - b, cy - a);
  write(cx - b, cy + a);
  write(cx - a, cy + b);
}

inline void PlotOctants(RasterField& field, int cx, int cy, int a, int b, ColorRef color) {
  const std::int64_t reach = std::max(a < 0 ? -std::int64_t{a} : a, b < 0 ? -std::int64_t{b} : b);
  const bool fits =
      FitsInt(cx - reach) && FitsInt(cx + reach) && FitsInt(cy - reach) && FitsInt(cy + reach);
  if (fits) [[likely]] {
    ForEachOctantCell(cx, cy, a, b, [&](std::int64_t x, std::int64_t y) {
      field.SetCell(static_cast<int>(x), static_cast<int>(y), color);
    });
    return;
  }
  // Near the int limits a mirrored cell may have no int coordinate: it lies
  // outside every grid and is skipped.
  ForEachOctantCell(cx, cy, a, b, [&](std::int64_t x, std::int64_t y) {
    if (FitsInt(x) && FitsInt(y)) field.SetCell(static_cast<int>(x), static_cast<int>(y), color);
  });
}

}  // namespace circle_detail
