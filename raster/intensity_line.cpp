#include "raster/intensity_line.h"

#include "field/cell_writers.h"
#include "field/raster_field.h"
#include "field/step_trace.h"
#include "raster/line_setup.h"

namespace {

constexpr ColorRef GreyColor(std::int64_t level) {
  return static_cast<ColorRef>(level) * 0x010101u;
}

// The level of a cell is (e / major) / 2, that is e / (2 major) for the
// non-negative e this line keeps. Rather than divide on every pass, the
// quotient and remainder are carried along with e: adding 400 minor adds a
// fixed quotient and remainder, and subtracting 400 major = 200 (2 major)
// takes exactly 200 off the quotient.
// kTraced: a step-trace observer is told e and the level before each write.
template <bool kYMajor, bool kTraced, typename Write>
void WalkIntensity(RasterField& field, Write& write, int x, int y, const LineSetup& line) {
  const std::int64_t major = line.major;
  const std::int64_t minor = line.minor;
  // 64-bit: 400 x major overflows 32 bits beyond a major of 5 368 709.
  const std::int64_t fullStep = 400 * major;
  const std::int64_t minorStep = 400 * minor;
  const std::int64_t threshold = fullStep - minorStep;
  const std::int64_t levelDivisor = 2 * major;
  const std::int64_t quotientStep = minorStep / levelDivisor;
  const std::int64_t remainderStep = minorStep % levelDivisor;

  std::int64_t e = 200 * major;
  std::int64_t level = 100;  // e / (2 major) at the start
  std::int64_t remainder = 0;
  const std::int64_t startLevel = (200 * minor / major) / 2;
  [[maybe_unused]] StepTraceObserver* const trace = field.stepTraceObserver();
  [[maybe_unused]] IntensityLineStep step;
  if constexpr (kTraced) {
    step.major = major;
    step.minor = minor;
    step.threshold = threshold;
    step.swapped = kYMajor;
    step.e = e;
    step.level = static_cast<int>(startLevel);
    ReportStep(*trace, step);
  }
  write(x, y, GreyColor(startLevel));
  for (std::int64_t pass = 0; pass < major; ++pass) {
    [[maybe_unused]] bool steppedMinor = false;
    // e - threshold is 200 times the Bresenham error term: the same tie rule.
    if (e >= threshold) {
      if constexpr (kTraced) steppedMinor = true;
      if constexpr (kYMajor) {
        x += line.sx;
      } else {
        y += line.sy;
      }
      e -= fullStep;
      level -= 200;
    }
    if constexpr (kYMajor) {
      y += line.sy;
    } else {
      x += line.sx;
    }
    e += minorStep;
    level += quotientStep;
    remainder += remainderStep;
    if (remainder >= levelDivisor) {
      remainder -= levelDivisor;
      ++level;
    }
    if constexpr (kTraced) {
      step.pass = pass + 1;
      step.e = e;
      step.level = static_cast<int>(level);
      step.minorStep = steppedMinor;
      ReportStep(*trace, step);
    }
    write(x, y, GreyColor(level));
  }
}

}  // namespace

void RasterField::DrawLineIntensity(int x0, int y0, int x1, int y1) {
  const LineSetup line = MakeLineSetup(x0, y0, x1, y1);
  // Special case: a single cell, at the lightest level.
  if (line.major == 0) {
    if (stepTrace_ != nullptr) {
      IntensityLineStep step;
      step.level = 200;
      ReportStep(*stepTrace_, step);
    }
    SetCell(x0, y0, GreyColor(200));
    return;
  }
  WithCellWriter(*this, static_cast<std::uint64_t>(line.major) + 1, [&](auto& write, auto traced) {
    constexpr bool kTraced = decltype(traced)::value;
    if (line.swapped) {
      WalkIntensity<true, kTraced>(*this, write, x0, y0, line);
    } else {
      WalkIntensity<false, kTraced>(*this, write, x0, y0, line);
    }
  });
}
