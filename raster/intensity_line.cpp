#include <cstdint>

#include "field/raster_field.h"
#include "raster/line_setup.h"

namespace {

// A grey with red = green = blue = level.
constexpr ColorRef GreyLevel(std::int64_t level) {
  return static_cast<ColorRef>(level) * 0x010101u;
}

// The error term is scaled by 2 x major so that it stays an integer; kept in
// 64 bits, since 400 x major passes 2^31 once major exceeds 5 368 709.
template <bool kYMajor>
void WalkIntensity(RasterField& field, int x, int y, const LineSetup& line) {
  const std::int64_t major = line.major;
  const std::int64_t stepBack = 400 * major;
  const std::int64_t stepUp = 400 * line.minor;
  // Stepping at e >= threshold is the Bresenham test e' >= 0 with
  // e' = (e - threshold) / 200, so both lines visit the same cells.
  const std::int64_t threshold = stepBack - stepUp;
  std::int64_t e = 200 * major;
  field.SetCell(x, y, GreyLevel((200 * line.minor / major) / 2));
  for (std::int64_t pass = 0; pass < major; ++pass) {
    if (e >= threshold) {
      if constexpr (kYMajor) {
        x += line.sx;
      } else {
        y += line.sy;
      }
      e -= stepBack;
    }
    if constexpr (kYMajor) {
      y += line.sy;
    } else {
      x += line.sx;
    }
    e += stepUp;
    // e stays in 0 ... 400 x major - 1, so the level is 0 ... 199.
    field.SetCell(x, y, GreyLevel((e / major) / 2));
  }
}

}  // namespace

void RasterField::DrawLineIntensity(int x0, int y0, int x1, int y1) {
  const LineSetup line = MakeLineSetup(x0, y0, x1, y1);
  if (line.major == 0) {
    // A single cell: the lightest grey, as there is no slope to show.
    SetCell(x0, y0, GreyLevel(200));
  } else if (line.swapped) {
    WalkIntensity<true>(*this, x0, y0, line);
  } else {
    WalkIntensity<false>(*this, x0, y0, line);
  }
}
