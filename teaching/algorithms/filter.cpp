/*
 * Turns each FilterCellStep into a traced write that carries its own explanation. Collect takes
 * the place, the colour and the state from that one report, Describe words the division of each
 * channel, and Values lists the mask, the neighbourhood, the sums and the divisor for the CSV.
 */
#include <string_view>

#include "region/averaging_filter.h"
#include "teaching/algorithm_teaching.h"
#include "teaching/algorithms/step_text.h"

namespace velnor {

namespace {

using step_text::Int;
using step_text::Joined;

constexpr std::string_view kSteps[] = {
    "for every cell with a full 3 x 3 neighbourhood in the grid",
    "weigh the nine cells with the mask; sum red, green and blue apart",
    "divide each sum by the divisor; the outer ring stays empty",
};

std::vector<int> Lit(const FilterCellStep&) { return {1, 2}; }

std::string Describe(const FilterCellStep& s, const CellWrite&) {
  const auto channel = [&](std::string_view name, int sum) {
    // Integer division drops the remainder: a sum of 1000 with divisor 9 reads "1000 / 9 = 111".
    // The divisor must not be 0.
    return std::string(name) + " " + Int(sum) + " / " + Int(s.divisor) + " = " +
           Int(sum / s.divisor);
  };
  return "mask " + Int(s.maskIndex) + ": " + channel("red", s.sumRed) + ", " +
         channel("green", s.sumGreen) + ", " + channel("blue", s.sumBlue);
}

// The filter writes its new grid without SetCell: each computed cell is
// handed on as a write of its new colour.
void Collect(const StepKind& kind, StepTraceCollector& collector, const void* report) {
  const auto& step = *static_cast<const FilterCellStep*>(report);
  // The write and its state are handed over together, since a state left waiting for the next
  // write would find none from the filter.
  collector.EmitWrite(step.x, step.y, step.result, StepState(kind, step));
}

constexpr StepKind CellKind() {
  StepKind kind = WriteStepKind<FilterCellStep, Lit, Describe>("3x3 filter", kSteps);
  // Replaces the collector function that WriteStepKind has just set, so it must follow that call.
  // Doing this in a constexpr function keeps the kind a constant, as constinit demands below.
  kind.collect = Collect;
  return kind;
}
constinit const StepKind kKind = CellKind();

constexpr std::string_view kColumns[] = {"mask",     "neighbourhood", "sumRed",
                                         "sumGreen", "sumBlue",       "divisor"};

std::vector<std::string> Values(const TracedWrite& write) {
  const FilterCellStep* s = write.state.As<FilterCellStep>();
  if (s == nullptr) return std::vector<std::string>(std::size(kColumns));
  std::string neighbourhood;
  for (ColorRef c : s->neighbourhood) {
    // The space goes before each colour but the first, so the whole neighbourhood fits one CSV
    // column with no space at either end.
    if (!neighbourhood.empty()) neighbourhood += ' ';
    neighbourhood += HexColor(c);
  }
  return {Joined(s->mask),  neighbourhood,   Int(s->sumRed),
          Int(s->sumGreen), Int(s->sumBlue), Int(s->divisor)};
}

constexpr const StepKind* kKinds[] = {&kKind};

}  // namespace

extern const AlgorithmTeaching kFilterTeaching;
constinit const AlgorithmTeaching kFilterTeaching{
    .algorithm = Algorithm::kFilter3x3,
    .commandName = "filter",
    .title = "3x3 filter",
    .columns = kColumns,
    .values = Values,
    .kinds = kKinds,
};

}  // namespace velnor
