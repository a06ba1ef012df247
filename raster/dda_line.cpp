#include <cmath>
#include <cstdint>
#include <limits>

#include "field/raster_field.h"

namespace {

// A running coordinate wanders from its exact value by at most one rounding
// (half an ulp, at most 2^-22 for |v| < 2^32) per pass, over at most 2^32
// passes: under 2^10 cells. Lines whose box keeps this margin from the int
// limits can never floor to a cell outside the int range.
constexpr std::int64_t kDriftMargin = std::int64_t{1} << 16;

constexpr double kIntLow = -2147483648.0;  // INT_MIN, exactly
constexpr double kIntEnd = 2147483648.0;   // INT_MAX + 1, exactly

// floor(v) for v in the int range: the conversion truncates toward zero, so
// only a negative non-integer needs the step down. Exact, and far cheaper
// than a library call in the inner loop.
inline int FloorToInt(double v) {
  const int t = static_cast<int>(v);
  return static_cast<double>(t) > v ? t - 1 : t;
}

// kChecked: the line reaches so close to the int limits that a running point
// may floor to a coordinate no int can hold. Such a cell lies outside every
// grid, so it is skipped rather than converted.
template <bool kChecked>
void WalkDDA(RasterField& field, double x, double y, double xInc, double yInc, std::int64_t steps,
             ColorRef color) {
  for (std::int64_t pass = 0; pass <= steps; ++pass) {
    if constexpr (kChecked) {
      const double fx = std::floor(x);
      const double fy = std::floor(y);
      if (fx >= kIntLow && fx < kIntEnd && fy >= kIntLow && fy < kIntEnd) {
        field.SetCell(static_cast<int>(fx), static_cast<int>(fy), color);
      }
    } else {
      field.SetCell(FloorToInt(x), FloorToInt(y), color);
    }
    x = x + xInc;
    y = y + yInc;
  }
}

}  // namespace

void RasterField::DrawLineDDA(int x0, int y0, int x1, int y1, ColorRef color) {
  // 64-bit differences: end points anywhere in the int range differ by up to
  // 2^32 - 1, which a double holds exactly.
  const std::int64_t dx = std::int64_t{x1} - x0;
  const std::int64_t dy = std::int64_t{y1} - y0;
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const std::int64_t steps = adx > ady ? adx : ady;

  SetCell(x0, y0, color);
  if (steps == 0) return;

  const double xInc = static_cast<double>(dx) / static_cast<double>(steps);
  const double yInc = static_cast<double>(dy) / static_cast<double>(steps);
  const double sx = xInc > 0.0 ? 1.0 : (xInc < 0.0 ? -1.0 : 0.0);
  const double sy = yInc > 0.0 ? 1.0 : (yInc < 0.0 ? -1.0 : 0.0);
  // Half a cell toward the direction of travel; exact half-integers.
  const double x = sx * 0.5 + static_cast<double>(x0);
  const double y = sy * 0.5 + static_cast<double>(y0);

  constexpr std::int64_t kLow = std::int64_t{std::numeric_limits<int>::min()} + kDriftMargin;
  constexpr std::int64_t kHigh = std::int64_t{std::numeric_limits<int>::max()} - kDriftMargin;
  const bool nearLimits = (x0 < x1 ? x0 : x1) < kLow || (x0 > x1 ? x0 : x1) > kHigh ||
                          (y0 < y1 ? y0 : y1) < kLow || (y0 > y1 ? y0 : y1) > kHigh;
  if (nearLimits) {
    WalkDDA<true>(*this, x, y, xInc, yInc, steps, color);
  } else {
    WalkDDA<false>(*this, x, y, xInc, yInc, steps, color);
  }
}
