#include <cstdint>

#include "field/raster_field.h"
#include "raster/circle_plot.h"

void RasterField::PlotCircleOctants(int cx, int cy, int a, int b, ColorRef color) {
  // Any int offsets are accepted, so the reach is the larger magnitude.
  const std::int64_t ma = a < 0 ? -std::int64_t{a} : a;
  const std::int64_t mb = b < 0 ? -std::int64_t{b} : b;
  if (circle_plot::FitsInt(cx, cy, ma > mb ? ma : mb)) {
    circle_plot::PlotOctants<false>(*this, cx, cy, a, b, color);
  } else {
    circle_plot::PlotOctants<true>(*this, cx, cy, a, b, color);
  }
}
