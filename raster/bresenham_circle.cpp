#include <cstdint>

#include "field/raster_field.h"
#include "raster/circle_octants.h"

namespace {

// Δ is the error of the diagonal candidate, (x + 1)^2 + (y - 1)^2 - r^2.
// It and the decision values reach about 4r, so they are kept in 64 bits
// and any int radius is safe.
template <bool kChecked>
void WalkBresenhamCircle(RasterField& field, int cx, int cy, int r, ColorRef color) {
  std::int64_t x = 0;
  std::int64_t y = r;
  std::int64_t delta = 2 - 2 * std::int64_t{r};
  while (x < y) {
    circle_detail::PlotOctants<kChecked>(field, cx, cy, x, y, color);
    bool stepX = true;
    bool stepY = true;
    if (delta < 0) {
      // The diagonal cell is inside: horizontal unless it is the nearer one.
      stepY = 2 * delta + 2 * y - 1 > 0;
    } else if (delta > 0) {
      // The diagonal cell is outside: vertical unless it is the nearer one.
      stepX = 2 * delta - 2 * x - 1 <= 0;
    }
    if (stepX && stepY) {
      ++x;
      --y;
      delta += 2 * x - 2 * y + 2;
    } else if (stepX) {
      ++x;
      delta += 2 * x + 1;
    } else {
      --y;
      delta += -2 * y + 1;
    }
  }
  if (x == y) circle_detail::PlotOctants<kChecked>(field, cx, cy, x, y, color);
}

}  // namespace

void RasterField::DrawCircleBresenham(int cx, int cy, int r, ColorRef color) {
  // Octant points never leave 0 ... r, so r bounds the reach.
  if (circle_detail::FitsInt(cx, cy, r < 0 ? 0 : r)) {
    WalkBresenhamCircle<false>(*this, cx, cy, r, color);
  } else {
    WalkBresenhamCircle<true>(*this, cx, cy, r, color);
  }
}
