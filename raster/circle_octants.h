// The eight-way plot shared by both circle rasterisers, inline so that their
// loops pay no call per point.
#pragma once

#include <climits>
#include <cstdint>

#include "field/cell_writers.h"
#include "field/raster_field.h"

namespace circle_detail {

// True when cx +- reach and cy +- reach all fit an int: then no octant
// position of an offset up to reach can leave the int range. The circles
// decide this once for their radius, not once per point.
constexpr bool FitsInt(int cx, int cy, std::int64_t reach) {
  return std::int64_t{cx} - reach >= INT_MIN && std::int64_t{cx} + reach <= INT_MAX &&
         std::int64_t{cy} - reach >= INT_MIN && std::int64_t{cy} + reach <= INT_MAX;
}

// The most writes either circle makes for radius r: every pass of its loop
// moves x up or y down, starting r apart, so at most r passes and a last
// point at x == y, eight writes each.
constexpr std::uint64_t MostWrites(int r) {
  return 8 * (static_cast<std::uint64_t>(r < 0 ? 0 : r) + 1);
}

// One of the eight writes. Near the int limits a mirrored position may have
// no int coordinate: it lies outside every grid and is skipped. kChecked is
// false when the caller has shown that this cannot happen.
template <bool kChecked, typename Write>
inline void PlotAt(Write& write, std::int64_t x, std::int64_t y, ColorRef color) {
  if constexpr (kChecked) {
    if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX) return;
  }
  write(static_cast<int>(x), static_cast<int>(y), color);
}

// Clockwise from the top, each of the eight tested against the grid by
// itself; coinciding cells are written again, not skipped.
// write: one of field/cell_writers.h.
template <bool kChecked, typename Write>
inline void PlotOctants(Write& write, int cx, int cy, std::int64_t a, std::int64_t b,
                        ColorRef color) {
  const std::int64_t x = cx;
  const std::int64_t y = cy;
  PlotAt<kChecked>(write, x + a, y + b, color);
  PlotAt<kChecked>(write, x + b, y + a, color);
  PlotAt<kChecked>(write, x + b, y - a, color);
  PlotAt<kChecked>(write, x + a, y - b, color);
  PlotAt<kChecked>(write, x - a, y - b, color);
  PlotAt<kChecked>(write, x - b, y - a, color);
  PlotAt<kChecked>(write, x - b, y + a, color);
  PlotAt<kChecked>(write, x - a, y + b, color);
}

// The same eight writes, each preceded by tellOctant(k), k = 1 .. 8 its place
// in the plotting order, for a step-trace observer; a skipped position is
// not told.
template <bool kChecked, typename TellOctant>
inline void PlotOctantsTraced(RasterField& field, int cx, int cy, std::int64_t a, std::int64_t b,
                              ColorRef color, TellOctant tellOctant) {
  const std::int64_t x = cx;
  const std::int64_t y = cy;
  const std::int64_t positions[8][2] = {{x + a, y + b}, {x + b, y + a}, {x + b, y - a},
                                        {x + a, y - b}, {x - a, y - b}, {x - b, y - a},
                                        {x - b, y + a}, {x - a, y + b}};
  for (int k = 0; k < 8; ++k) {
    const std::int64_t px = positions[k][0];
    const std::int64_t py = positions[k][1];
    if constexpr (kChecked) {
      if (px < INT_MIN || px > INT_MAX || py < INT_MIN || py > INT_MAX) continue;
    }
    tellOctant(k + 1);
    field.SetCell(static_cast<int>(px), static_cast<int>(py), color);
  }
}

}  // namespace circle_detail
