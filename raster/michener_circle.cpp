#include "raster/circle_octants.h"

// Michener's two-move circle: east or south-east from the top of the circle
// to the diagonal. d grows to about 4r, hence 64-bit.
void RasterField::DrawCircleMichener(int cx, int cy, int r, ColorRef color) {
  int x = 0;
  int y = r;
  std::int64_t d = 3 - 2 * std::int64_t{r};
  while (x < y) {
    circle_detail::PlotOctants(*this, cx, cy, x, y, color);
    if (d < 0) {
      d += 4 * std::int64_t{x} + 6;
    } else {
      d += 4 * (std::int64_t{x} - y) + 10;
      --y;
    }
    ++x;
  }
  if (x == y) circle_detail::PlotOctants(*this, cx, cy, x, y, color);
}
