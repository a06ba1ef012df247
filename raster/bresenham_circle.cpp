#include "raster/bresenham_circle.h"

#include <cstdint>

#include "field/raster_field.h"
#include "field/step_trace.h"
#include "raster/circle_octants.h"

namespace {

// Δ is the error of the diagonal candidate, (x + 1)^2 + (y - 1)^2 - r^2.
// It and the decision values reach about 4r, so they are kept in 64 bits
// and any int radius is safe.
//
// kTraced: a step-trace observer is told the point, its octant, Δ and the
// move chosen after it before each write; so the move is chosen before the
// point is plotted, which changes nothing the loop computes.
template <bool kChecked, bool kTraced, typename Write>
void WalkBresenhamCircle(RasterField& field, Write& write, int cx, int cy, int r, ColorRef color) {
  [[maybe_unused]] StepTraceObserver* const trace = field.stepTraceObserver();
  [[maybe_unused]] BresenhamCircleStep step;
  std::int64_t x = 0;
  std::int64_t y = r;
  std::int64_t delta = 2 - 2 * std::int64_t{r};
  while (x < y) {
    if constexpr (!kTraced) circle_detail::PlotOctants<kChecked>(write, cx, cy, x, y, color);
    bool stepX = true;
    bool stepY = true;
    [[maybe_unused]] std::int64_t decision = 0;
    if (delta < 0) {
      // The diagonal cell is inside: horizontal unless it is the nearer one.
      if constexpr (kTraced) decision = 2 * delta + 2 * y - 1;
      stepY = 2 * delta + 2 * y - 1 > 0;
    } else if (delta > 0) {
      // The diagonal cell is outside: vertical unless it is the nearer one.
      if constexpr (kTraced) decision = 2 * delta - 2 * x - 1;
      stepX = 2 * delta - 2 * x - 1 <= 0;
    }
    if constexpr (kTraced) {
      step.a = x;
      step.b = y;
      step.delta = delta;
      step.decision = decision;
      step.move = stepX && stepY ? CircleMove::kDiagonal
                                 : (stepX ? CircleMove::kHorizontal : CircleMove::kVertical);
      circle_detail::PlotOctantsTraced<kChecked>(field, cx, cy, x, y, color, [&](int octant) {
        step.octant = octant;
        ReportStep(*trace, step);
      });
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
  if (x == y) {
    if constexpr (kTraced) {
      step.a = x;
      step.b = y;
      step.delta = delta;
      step.decision = 0;
      step.move = CircleMove::kNone;
      circle_detail::PlotOctantsTraced<kChecked>(field, cx, cy, x, y, color, [&](int octant) {
        step.octant = octant;
        ReportStep(*trace, step);
      });
    } else {
      circle_detail::PlotOctants<kChecked>(write, cx, cy, x, y, color);
    }
  }
}

}  // namespace

void RasterField::DrawCircleBresenham(int cx, int cy, int r, ColorRef color) {
  // Octant points never leave 0 ... r, so r bounds the reach.
  const bool fits = circle_detail::FitsInt(cx, cy, r < 0 ? 0 : r);
  WithCellWriter(*this, circle_detail::MostWrites(r), [&](auto& write, auto traced) {
    constexpr bool kTraced = decltype(traced)::value;
    if (fits) {
      WalkBresenhamCircle<false, kTraced>(*this, write, cx, cy, r, color);
    } else {
      WalkBresenhamCircle<true, kTraced>(*this, write, cx, cy, r, color);
    }
  });
}
