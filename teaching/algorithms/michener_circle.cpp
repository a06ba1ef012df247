/*
 * Explains each plotted point of a circle drawn with an integer decision value. The recorded d is
 * the one before the update, so its sign picks the branch, and Describe computes the next value
 * itself. Lit and Describe must split on the same test, d < 0, or the highlighted step would
 * contradict the sentence.
 */
#include "raster/michener_circle.h"

#include <string>
#include <string_view>
#include <vector>

#include "teaching/algorithm_teaching.h"
#include "teaching/algorithms/circle_octants.h"
#include "teaching/algorithms/step_text.h"

namespace velnor {

namespace {

using step_text::Int;

constexpr std::string_view kSteps[] = {
    "x = 0, y = r, d = 3 - 2r",     "plot (x, y) in all eight octants",
    "d < 0: d = d + 4x + 6",        "d ≥ 0: d = d + 4(x - y) + 10, y = y - 1",
    "x = x + 1; go on while x < y", "after the loop, if x = y: plot the diagonal point",
};

// Steps 0 and 4 plot nothing, so no write lights them.
std::vector<int> Lit(const MichenerCircleStep& s) {
  if (s.final) return {5};
  return {1, s.d < 0 ? 2 : 3};
}

// With r = 10, d starts at 3 - 20 = -17 and becomes -11, -1 and 13 for x = 0, 1, 2. At x = 3, y =
// 10 it is not negative, so it becomes 13 - 28 + 10 = -5 and y drops to 9.
std::string Describe(const MichenerCircleStep& s, const CellWrite&) {
  std::string text = OctantText(s.a, s.b, s.octant) + "; ";
  if (s.final) return text + "the diagonal point, after the loop; d = " + Int(s.d);
  if (s.d < 0) {
    return text + "d = " + Int(s.d) +
           " < 0: keep y; d becomes d + 4x + 6 = " + Int(s.d + 4 * s.a + 6);
  }
  return text + "d = " + Int(s.d) +
         " ≥ 0: y - 1; d becomes d + 4(x - y) + 10 = " + Int(s.d + 4 * (s.a - s.b) + 10);
}

constinit const StepKind kKind =
    WriteStepKind<MichenerCircleStep, Lit, Describe>("Michener circle", kSteps);

constexpr std::string_view kColumns[] = {"a", "b", "octant", "d"};

std::vector<std::string> Values(const TracedWrite& write) {
  const MichenerCircleStep* s = write.state.As<MichenerCircleStep>();
  // Sized from kColumns, so the blanks follow when a column is added.
  if (s == nullptr) return std::vector<std::string>(std::size(kColumns));
  return {Int(s->a), Int(s->b), Int(s->octant), Int(s->d)};
}

constexpr const StepKind* kKinds[] = {&kKind};

}  // namespace

extern const AlgorithmTeaching kMichenerCircleTeaching;
constinit const AlgorithmTeaching kMichenerCircleTeaching{
    .algorithm = Algorithm::kMichenerCircle,
    .commandName = "michener-circle",
    .title = "Michener circle",
    .columns = kColumns,
    .values = Values,
    .kinds = kKinds,
};

}  // namespace velnor
