/*
 * Explains the writes of a Bresenham line and lends that explanation to other operations, which
 * point to the same kind and append the same two columns. A step holds e as it stands after its
 * pass, so Describe works back to the value that was tested before it words the choice.
 */
#include "teaching/algorithms/bresenham_line.h"

#include <cstdint>
#include <string_view>

#include "teaching/algorithm_teaching.h"
#include "teaching/algorithms/step_text.h"

namespace velnor {

namespace {

using step_text::Int;

constexpr std::string_view kSteps[] = {
    "major = the longer of |dx| and |dy|, minor = the shorter; sx, sy: the step signs",
    "e = 2·minor - major; paint the start cell",
    "if e ≥ 0: step the minor axis, e = e - 2·major",
    "step the major axis, e = e + 2·minor; paint the cell",
};

std::vector<int> Lit(const BresenhamLineStep& s) {
  if (s.pass == 0) return {1};
  return s.minorStep ? std::vector<int>{2, 3} : std::vector<int>{3};
}

std::string Describe(const BresenhamLineStep& s, const CellWrite&) {
  if (s.pass == 0) {
    return "start cell; e = 2·minor - major = 2·" + Int(s.minor) + " - " + Int(s.major) + " = " +
           Int(s.e);
  }
  // Takes the pass's updates back to find the e that was tested. With major 5 and minor 3 the
  // start gives e = 1; the first pass steps the minor axis and ends at 1 - 10 + 6 = -3, and here
  // -3 - 6 + 10 is 1 again.
  const std::int64_t tested = s.e - 2 * s.minor + (s.minorStep ? 2 * s.major : 0);
  const std::string axis(step_text::MinorAxis(s.swapped));
  if (s.minorStep) {
    return "e = " + Int(tested) + " ≥ 0: step " + axis + "; e becomes " + Int(tested) +
           " - 2·major + 2·minor = " + Int(s.e);
  }
  return "e = " + Int(tested) + " < 0: keep " + axis + "; e becomes " + Int(tested) +
         " + 2·minor = " + Int(s.e);
}

constexpr std::string_view kColumns[] = {"e", "minorStep"};

std::vector<std::string> Values(const TracedWrite& write) {
  std::vector<std::string> values;
  AppendBresenhamLineValues(values, write.state.As<BresenhamLineStep>());
  return values;
}

// Only the kind's address is needed, which is a constant even before the definition below. The
// kind stands outside the unnamed namespace so that other rows can use it.
constexpr const StepKind* kKinds[] = {&kBresenhamLineKind};

}  // namespace

constinit const StepKind kBresenhamLineKind =
    WriteStepKind<BresenhamLineStep, Lit, Describe>("Bresenham line", kSteps);

// Pushes exactly two values with or without a step, so a caller that appends them after its own
// columns stays in line with its header.
void AppendBresenhamLineValues(std::vector<std::string>& values, const BresenhamLineStep* step) {
  values.push_back(step != nullptr ? Int(step->e) : std::string());
  values.push_back(step != nullptr ? std::string(step->minorStep ? "1" : "0") : std::string());
}

extern const AlgorithmTeaching kBresenhamLineTeaching;
constinit const AlgorithmTeaching kBresenhamLineTeaching{
    .algorithm = Algorithm::kBresenhamLine,
    .commandName = "bresenham-line",
    .title = "Bresenham line",
    .columns = kColumns,
    .values = Values,
    .kinds = kKinds,
};

}  // namespace velnor
