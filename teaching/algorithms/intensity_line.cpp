/*
 * Puts each write of an anti-aliased line into words, highlighted steps and two table columns. The
 * recorded e is the value after the pass, so Describe works backwards to the one that was compared
 * with the threshold. Lit and Describe both branch on pass and minorStep and must agree on what
 * those mean.
 */
#include "raster/intensity_line.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "teaching/algorithm_teaching.h"
#include "teaching/algorithms/step_text.h"

namespace velnor {

namespace {

using step_text::Int;

constexpr std::string_view kSteps[] = {
    "e = 200·major, threshold = 400·major - 400·minor; paint the start cell at level "
    "(200·minor / major) / 2, 100 times the slope",
    "if e ≥ threshold: step the minor axis, e = e - 400·major",
    "step the major axis, e = e + 400·minor",
    "level = (e / major) / 2: 200 times the part of the cell's middle that lies behind the "
    "exact line, on the side the line steps away from (below a rising line), 100 where the line "
    "meets the centre; paint the cell in that grey",
};

// The minor step (1) is lit only when the pass took it; moving along the major axis and painting
// (2, 3) belong to each pass after the start cell.
std::vector<int> Lit(const IntensityLineStep& s) {
  if (s.pass == 0) return {0};
  return s.minorStep ? std::vector<int>{1, 2, 3} : std::vector<int>{2, 3};
}

std::string Describe(const IntensityLineStep& s, const CellWrite&) {
  // Tested before the pass, since the formulas below divide by major.
  if (s.major == 0) return "a single cell, at the lightest level 200";
  if (s.pass == 0) {
    return "start cell; e = 200·major = " + Int(s.e) +
           "; level = (200·minor / major) / 2 = " + Int(s.level);
  }
  // Undoes the pass's updates to e. With major 5 and minor 2 the threshold is 1200 and e starts at
  // 1000. Pass 1 keeps the axis and records 1800, and 1800 - 800 gives back 1000; pass 2 steps and
  // records 600, and 600 - 800 + 2000 gives back 1800.
  const std::int64_t tested = s.e - 400 * s.minor + (s.minorStep ? 400 * s.major : 0);
  const std::string axis(step_text::MinorAxis(s.swapped));
  std::string text = "e = " + Int(tested);
  if (s.minorStep) {
    text += " ≥ threshold " + Int(s.threshold) + ": step " + axis + "; e becomes " + Int(tested) +
            " - 400·major + 400·minor = " + Int(s.e);
  } else {
    text += " < threshold " + Int(s.threshold) + ": keep " + axis + "; e becomes " + Int(tested) +
            " + 400·minor = " + Int(s.e);
  }
  return text + "; level = (e / major) / 2 = " + Int(s.level);
}

constinit const StepKind kKind =
    WriteStepKind<IntensityLineStep, Lit, Describe>("Intensity line", kSteps);

constexpr std::string_view kColumns[] = {"e", "level"};

std::vector<std::string> Values(const TracedWrite& write) {
  const IntensityLineStep* s = write.state.As<IntensityLineStep>();
  if (s == nullptr) return {std::string(), std::string()};
  return {Int(s->e), Int(s->level)};
}

constexpr const StepKind* kKinds[] = {&kKind};

}  // namespace

extern const AlgorithmTeaching kIntensityLineTeaching;
constinit const AlgorithmTeaching kIntensityLineTeaching{
    .algorithm = Algorithm::kIntensityLine,
    .commandName = "intensity-line",
    .title = "Intensity line",
    .columns = kColumns,
    .values = Values,
    .kinds = kKinds,
};

}  // namespace velnor
