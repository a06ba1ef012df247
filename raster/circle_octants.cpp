#include "raster/circle_octants.h"

void RasterField::PlotCircleOctants(int cx, int cy, int a, int b, ColorRef color) {
  // Any int offsets are accepted, so the reach is the larger magnitude.
  const std::int64_t ma = a < 0 ? -std::int64_t{a} : a;
  const std::int64_t mb = b < 0 ? -std::int64_t{b} : b;
  const bool fits = circle_detail::FitsInt(cx, cy, ma > mb ? ma : mb);
  WithCellWriter(*this, 8, [&](auto& write, auto) {
    if (fits) {
      circle_detail::PlotOctants<false>(write, cx, cy, a, b, color);
    } else {
      circle_detail::PlotOctants<true>(write, cx, cy, a, b, color);
    }
  });
}
