#include "raster/circle_octants.h"

void RasterField::PlotCircleOctants(int cx, int cy, int a, int b, ColorRef color) {
  circle_detail::PlotOctants(*this, cx, cy, a, b, color);
}
