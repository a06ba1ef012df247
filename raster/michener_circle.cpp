#include "raster/michener_circle.h"

#include <cstdint>

#include "field/raster_field.h"
#include "field/step_trace.h"
#include "raster/circle_octants.h"

namespace {

// d reaches about 4r in magnitude: 64 bits keep any int radius safe.
// kTraced: a step-trace observer is told the point, its octant and d before
// each write.
template <bool kChecked, bool kTraced, typename Write>
void WalkMichenerCircle(RasterField& field, Write& write, int cx, int cy, int r, ColorRef color) {
  [[maybe_unused]] StepTraceObserver* const trace = field.stepTraceObserver();
  [[maybe_unused]] MichenerCircleStep step;
  const auto plot = [&](std::int64_t x, std::int64_t y, std::int64_t d, bool final) {
    if constexpr (kTraced) {
      step.a = x;
      step.b = y;
      step.d = d;
      step.final = final;
      circle_detail::PlotOctantsTraced<kChecked>(field, cx, cy, x, y, color, [&](int octant) {
        step.octant = octant;
        ReportStep(*trace, step);
      });
    } else {
      circle_detail::PlotOctants<kChecked>(write, cx, cy, x, y, color);
    }
  };
  std::int64_t x = 0;
  std::int64_t y = r;
  std::int64_t d = 3 - 2 * std::int64_t{r};
  while (x < y) {
    plot(x, y, d, false);
    if (d < 0) {
      d += 4 * x + 6;
    } else {
      d += 4 * (x - y) + 10;
      --y;
    }
    ++x;
  }
  if (x == y) plot(x, y, d, true);
}

}  // namespace

void RasterField::DrawCircleMichener(int cx, int cy, int r, ColorRef color) {
  // Octant points never leave 0 ... r, so r bounds the reach.
  const bool fits = circle_detail::FitsInt(cx, cy, r < 0 ? 0 : r);
  WithCellWriter(*this, circle_detail::MostWrites(r), [&](auto& write, auto traced) {
    constexpr bool kTraced = decltype(traced)::value;
    if (fits) {
      WalkMichenerCircle<false, kTraced>(*this, write, cx, cy, r, color);
    } else {
      WalkMichenerCircle<true, kTraced>(*this, write, cx, cy, r, color);
    }
  });
}
