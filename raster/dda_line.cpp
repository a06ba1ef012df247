#include "raster/dda_line.h"

#include <climits>
#include <cstdint>

#include "field/cell_writers.h"
#include "field/raster_field.h"
#include "field/step_trace.h"

namespace {

// floor() of a running DDA coordinate without a libm call: the truncation is
// exact for any value whose integer part fits an int64, and the DDA's points
// stay within a few thousand cells of an int coordinate.
inline std::int64_t FloorToInt64(double v) {
  auto truncated = static_cast<std::int64_t>(v);
  if (static_cast<double>(truncated) > v) --truncated;
  return truncated;
}

inline bool FitsInt(std::int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

// Along the major axis the increment is exactly +1 or -1 and the running
// coordinate a half-integer far below 2^52, so every sum is exact and its
// floor steps by one cell per pass: the walk keeps it as an integer and
// floors only the minor axis, whose sums the rounding decides.
//
// kCheckRange: the line runs close enough to the int limits that a floored
// point may not be an int; such a point lies outside every grid and is skipped.
// kTraced: a step-trace observer is told the running point before each
// write; the major coordinate it sees is the floor plus one half, which is
// exactly the sum the description accumulates.
template <bool kCheckRange, bool kYMajor, bool kTraced, typename Write>
void WalkDDA(RasterField& field, Write& write, std::int64_t majorCell, int majorStep, double minor,
             double minorInc, std::int64_t passes, ColorRef color) {
  [[maybe_unused]] StepTraceObserver* const trace = field.stepTraceObserver();
  [[maybe_unused]] DdaLineStep step;
  if constexpr (kTraced) {
    step.xInc = kYMajor ? minorInc : majorStep;
    step.yInc = kYMajor ? majorStep : minorInc;
  }
  for (std::int64_t pass = 0; pass < passes; ++pass) {
    const std::int64_t minorCell = FloorToInt64(minor);
    const std::int64_t cx = kYMajor ? minorCell : majorCell;
    const std::int64_t cy = kYMajor ? majorCell : minorCell;
    if (!kCheckRange || (FitsInt(cx) && FitsInt(cy))) {
      if constexpr (kTraced) {
        const double majorRun = static_cast<double>(majorCell) + 0.5;
        step.pass = pass + 1;
        step.xRun = kYMajor ? minor : majorRun;
        step.yRun = kYMajor ? majorRun : minor;
        ReportStep(*trace, step);
      }
      write(static_cast<int>(cx), static_cast<int>(cy), color);
    }
    majorCell += majorStep;
    // Accumulated, never recomputed: the rounding of these sums decides the
    // cell wherever the exact point would fall on a cell border.
    minor += minorInc;
  }
}

template <bool kCheckRange, bool kTraced, typename Write>
void WalkDDA(RasterField& field, Write& write, bool yMajor, std::int64_t majorCell, int majorStep,
             double minor, double minorInc, std::int64_t passes, ColorRef color) {
  if (yMajor) {
    WalkDDA<kCheckRange, true, kTraced>(field, write, majorCell, majorStep, minor, minorInc, passes,
                                        color);
  } else {
    WalkDDA<kCheckRange, false, kTraced>(field, write, majorCell, majorStep, minor, minorInc,
                                         passes, color);
  }
}

template <bool kTraced, typename Write>
void WalkDDA(RasterField& field, Write& write, bool checkRange, bool yMajor, std::int64_t majorCell,
             int majorStep, double minor, double minorInc, std::int64_t passes, ColorRef color) {
  if (checkRange) {
    WalkDDA<true, kTraced>(field, write, yMajor, majorCell, majorStep, minor, minorInc, passes,
                           color);
  } else {
    WalkDDA<false, kTraced>(field, write, yMajor, majorCell, majorStep, minor, minorInc, passes,
                            color);
  }
}

// The start cell is (x0, y0) itself: the point the trace gives for it.
void ReportStartCell(RasterField& field, int x0, int y0, double xInc, double yInc) {
  DdaLineStep step;
  step.xRun = x0;
  step.yRun = y0;
  step.xInc = xInc;
  step.yInc = yInc;
  ReportStep(*field.stepTraceObserver(), step);
}

}  // namespace

void RasterField::DrawLineDDA(int x0, int y0, int x1, int y1, ColorRef color) {
  // 64-bit differences: end points may lie anywhere in the int range.
  const std::int64_t dx = std::int64_t{x1} - x0;
  const std::int64_t dy = std::int64_t{y1} - y0;
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const std::int64_t steps = adx > ady ? adx : ady;
  if (steps == 0) {
    if (stepTrace_ != nullptr) ReportStartCell(*this, x0, y0, 0.0, 0.0);
    SetCell(x0, y0, color);
    return;
  }
  const double xInc = static_cast<double>(dx) / static_cast<double>(steps);
  const double yInc = static_cast<double>(dy) / static_cast<double>(steps);
  if (stepTrace_ != nullptr) ReportStartCell(*this, x0, y0, xInc, yInc);
  SetCell(x0, y0, color);
  const int sx = xInc > 0.0 ? 1 : (xInc < 0.0 ? -1 : 0);
  const int sy = yInc > 0.0 ? 1 : (yInc < 0.0 ? -1 : 0);
  // Start half a cell along the direction of travel.
  const double x = sx * 0.5 + x0;
  const double y = sy * 0.5 + y0;

  // The floored points stay within a cell of the end points, give or take
  // the rounding drift of very long lines; far from the int limits no point
  // can leave the int range and the range test is not needed.
  constexpr std::int64_t kSafeLimit = std::int64_t{1} << 30;
  const auto nearLimit = [](int a, int b) {
    return a <= -kSafeLimit || a >= kSafeLimit || b <= -kSafeLimit || b >= kSafeLimit;
  };
  const std::int64_t passes = steps + 1;
  // y is the major axis only when strictly longer; on a tie both increments
  // are +1 or -1 and x serves.
  const bool yMajor = ady > adx;
  const int majorStep = yMajor ? sy : sx;
  // The floor of the major start, v0 + 1/2 or v0 - 1/2.
  const std::int64_t majorCell = std::int64_t{yMajor ? y0 : x0} - (majorStep < 0 ? 1 : 0);
  const double minor = yMajor ? x : y;
  const double minorInc = yMajor ? xInc : yInc;
  const bool checkRange = nearLimit(x0, x1) || nearLimit(y0, y1);
  WithCellWriter(*this, static_cast<std::uint64_t>(passes), [&](auto& write, auto traced) {
    WalkDDA<decltype(traced)::value>(*this, write, checkRange, yMajor, majorCell, majorStep, minor,
                                     minorInc, passes, color);
  });
}
