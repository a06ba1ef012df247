#include <algorithm>
#include <cstdint>

#include "field/cell_writers.h"
#include "field/raster_field.h"

void RasterField::FillSpan(ColorRef color, int y, int x1, int x2) {
  if (x1 > x2) return;
  std::int64_t first = x1;
  std::int64_t last = x2;
  if (!WritesWatched()) {
    // Nobody watches the writes, so only cells inside the grid can make a
    // difference: cut the run to the grid's columns. The same cells change,
    // and a run across the whole int range costs no more than one row.
    const int half = size / 2;
    first = std::max<std::int64_t>(first, -half);
    last = std::min<std::int64_t>(last, std::int64_t{size} - 1 - half);
  }
  const auto writes = static_cast<std::uint64_t>(last >= first ? last - first + 1 : 0);
  WithCellWriter(*this, writes, [&](auto& write, auto) {
    // A 64-bit counter: the run may end at INT_MAX.
    for (std::int64_t x = first; x <= last; ++x) write(static_cast<int>(x), y, color);
  });
}
