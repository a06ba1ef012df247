#include "field/raster_field.h"
#include "raster/line_setup.h"

namespace {

// One loop per major axis keeps the inner loop free of the axis test.
template <bool kYMajor>
void WalkBresenham(RasterField& field, int x, int y, const LineSetup& line, ColorRef color) {
  const std::int64_t twoMajor = 2 * line.major;
  const std::int64_t twoMinor = 2 * line.minor;
  std::int64_t e = twoMinor - line.major;
  field.SetCell(x, y, color);
  for (std::int64_t pass = 0; pass < line.major; ++pass) {
    // A tie (e == 0) steps the minor axis, whichever way the line runs.
    if (e >= 0) {
      if constexpr (kYMajor) {
        x += line.sx;
      } else {
        y += line.sy;
      }
      e -= twoMajor;
    }
    if constexpr (kYMajor) {
      y += line.sy;
    } else {
      x += line.sx;
    }
    e += twoMinor;
    field.SetCell(x, y, color);
  }
}

}  // namespace

void RasterField::DrawLineBresenham(int x0, int y0, int x1, int y1, ColorRef color) {
  const LineSetup line = MakeLineSetup(x0, y0, x1, y1);
  if (line.swapped) {
    WalkBresenham<true>(*this, x0, y0, line, color);
  } else {
    WalkBresenham<false>(*this, x0, y0, line, color);
  }
}
