#include "raster/circle_octants.h"

// Bresenham's three-move circle over the octant from the top clockwise to the
// diagonal. The decision values grow to about 4r: 64-bit keeps every int
// radius free of overflow.
void RasterField::DrawCircleBresenham(int cx, int cy, int r, ColorRef color) {
  int x = 0;
  int y = r;
  std::int64_t delta = 2 - 2 * std::int64_t{r};  // (x + 1)^2 + (y - 1)^2 - r^2
  while (x < y) {
    circle_detail::PlotOctants(*this, cx, cy, x, y, color);
    bool stepX = true;
    bool stepY = true;
    if (delta < 0) {
      // The diagonal cell is inside: go horizontally unless the outer cell is nearer.
      const std::int64_t d = 2 * delta + 2 * std::int64_t{y} - 1;
      stepY = d > 0;
    } else if (delta > 0) {
      // The diagonal cell is outside: go vertically unless the inner cell is nearer.
      const std::int64_t d = 2 * delta - 2 * std::int64_t{x} - 1;
      stepX = d <= 0;
    }
    if (stepX && stepY) {
      ++x;
      --y;
      delta += 2 * std::int64_t{x} - 2 * std::int64_t{y} + 2;
    } else if (stepX) {
      ++x;
      delta += 2 * std::int64_t{x} + 1;
    } else {
      --y;
      delta += -2 * std::int64_t{y} + 1;
    }
  }
  if (x == y) circle_detail::PlotOctants(*this, cx, cy, x, y, color);
}
