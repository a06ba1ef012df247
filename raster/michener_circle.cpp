#include <cstdint>

#include "field/raster_field.h"
#include "raster/circle_octants.h"

namespace {

// d reaches about 4r in magnitude: 64 bits keep any int radius safe.
template <bool kChecked>
void WalkMichenerCircle(RasterField& field, int cx, int cy, int r, ColorRef color) {
  std::int64_t x = 0;
  std::int64_t y = r;
  std::int64_t d = 3 - 2 * std::int64_t{r};
  while (x < y) {
    circle_detail::PlotOctants<kChecked>(field, cx, cy, x, y, color);
    if (d < 0) {
      d += 4 * x + 6;
    } else {
      d += 4 * (x - y) + 10;
      --y;
    }
    ++x;
  }
  if (x == y) circle_detail::PlotOctants<kChecked>(field, cx, cy, x, y, color);
}

}  // namespace

void RasterField::DrawCircleMichener(int cx, int cy, int r, ColorRef color) {
  // Octant points never leave 0 ... r, so r bounds the reach.
  if (circle_detail::FitsInt(cx, cy, r < 0 ? 0 : r)) {
    WalkMichenerCircle<false>(*this, cx, cy, r, color);
  } else {
    WalkMichenerCircle<true>(*this, cx, cy, r, color);
  }
}
