#include "raster/bresenham_line.h"

#include "field/cell_writers.h"
#include "field/raster_field.h"
#include "field/step_trace.h"
#include "raster/line_setup.h"

namespace {

// One loop per major axis keeps the inner loop free of the axis test.
// kTraced: a step-trace observer is told e before each write; the untraced
// instantiation is the plain loop.
template <bool kYMajor, bool kTraced, typename Write>
void WalkBresenham(RasterField& field, Write& write, int x, int y, const LineSetup& line,
                   ColorRef color) {
  const std::int64_t twoMajor = 2 * line.major;
  const std::int64_t twoMinor = 2 * line.minor;
  std::int64_t e = twoMinor - line.major;
  // Read once: an observer that unsets itself mid-line is still told the rest.
  [[maybe_unused]] StepTraceObserver* const trace = field.stepTraceObserver();
  [[maybe_unused]] BresenhamLineStep step;
  if constexpr (kTraced) {
    step.major = line.major;
    step.minor = line.minor;
    step.swapped = kYMajor;
    step.e = e;
    ReportStep(*trace, step);
  }
  write(x, y, color);
  for (std::int64_t pass = 0; pass < line.major; ++pass) {
    [[maybe_unused]] bool minorStep = false;
    // A tie (e == 0) steps the minor axis, whichever way the line runs.
    if (e >= 0) {
      if constexpr (kYMajor) {
        x += line.sx;
      } else {
        y += line.sy;
      }
      e -= twoMajor;
      if constexpr (kTraced) minorStep = true;
    }
    if constexpr (kYMajor) {
      y += line.sy;
    } else {
      x += line.sx;
    }
    e += twoMinor;
    if constexpr (kTraced) {
      step.pass = pass + 1;
      step.e = e;
      step.minorStep = minorStep;
      ReportStep(*trace, step);
    }
    write(x, y, color);
  }
}

}  // namespace

void RasterField::DrawLineBresenham(int x0, int y0, int x1, int y1, ColorRef color) {
  const LineSetup line = MakeLineSetup(x0, y0, x1, y1);
  WithCellWriter(*this, static_cast<std::uint64_t>(line.major) + 1, [&](auto& write, auto traced) {
    constexpr bool kTraced = decltype(traced)::value;
    if (line.swapped) {
      WalkBresenham<true, kTraced>(*this, write, x0, y0, line, color);
    } else {
      WalkBresenham<false, kTraced>(*this, write, x0, y0, line, color);
    }
  });
}
