/*
 * Explains each write of the Bresenham circle from the BresenhamCircleStep reported before it.
 * WriteStepKind binds Lit and Describe to that step type: Lit picks the lines of kSteps that
 * apply, Describe words the decision with its numbers. Values reads the same step for the CSV
 * columns, and the row at the end ties all of this to the operation.
 */
#include "raster/bresenham_circle.h"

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
    "x = 0, y = r, Δ = 2 - 2r",
    "plot (x, y) in all eight octants",
    "Δ < 0: δ = 2Δ + 2y - 1; δ ≤ 0 moves H, else D",
    "Δ > 0: δ′ = 2Δ - 2x - 1; δ′ ≤ 0 moves D, else V",
    "Δ = 0: move D",
    "H: x + 1; D: x + 1, y - 1; V: y - 1; then update Δ; go on while x < y",
    "after the loop, if x = y: plot the diagonal point",
};

// The numbers are indexes into kSteps, counted from 0. A delta of -3 lights 1 and 2, a delta of 4
// lights 1 and 3, and 0 lights 1 and 4; the diagonal point has no move and lights 6 alone.
std::vector<int> Lit(const BresenhamCircleStep& s) {
  if (s.move == CircleMove::kNone) return {6};
  return {1, s.delta < 0 ? 2 : (s.delta > 0 ? 3 : 4)};
}

std::string Describe(const BresenhamCircleStep& s, const CellWrite&) {
  std::string text = OctantText(s.a, s.b, s.octant) + "; ";
  const std::string delta = "Δ = " + Int(s.delta);
  if (s.move == CircleMove::kNone) return text + "the diagonal point, after the loop; " + delta;
  // The move's value is itself a character code, so the cast gives the letter to print. kNone has
  // been dealt with above and never gets here.
  const std::string move(1, static_cast<char>(s.move));
  if (s.delta < 0) {
    return text + delta + " < 0, δ = 2Δ + 2y - 1 = " + Int(s.decision) +
           (s.decision <= 0 ? " ≤ 0" : " > 0") + ": move " + move + " next";
  }
  if (s.delta > 0) {
    return text + delta + " > 0, δ′ = 2Δ - 2x - 1 = " + Int(s.decision) +
           (s.decision <= 0 ? " ≤ 0" : " > 0") + ": move " + move + " next";
  }
  return text + delta + ": move D next";
}

constinit const StepKind kKind =
    WriteStepKind<BresenhamCircleStep, Lit, Describe>("Bresenham circle", kSteps);

constexpr std::string_view kColumns[] = {"a", "b", "octant", "Delta", "move"};

std::vector<std::string> Values(const TracedWrite& write) {
  const BresenhamCircleStep* s = write.state.As<BresenhamCircleStep>();
  // A write without this step still gets one empty text per column, which keeps its CSV line
  // aligned with the header.
  if (s == nullptr) return std::vector<std::string>(std::size(kColumns));
  return {
      Int(s->a), Int(s->b), Int(s->octant), Int(s->delta),
      s->move == CircleMove::kNone ? std::string() : std::string(1, static_cast<char>(s->move))};
}

constexpr const StepKind* kKinds[] = {&kKind};

}  // namespace

// A const object at namespace scope has internal linkage by default; this declaration makes it
// external, so that the table of rows can link to it.
extern const AlgorithmTeaching kBresenhamCircleTeaching;
constinit const AlgorithmTeaching kBresenhamCircleTeaching{
    .algorithm = Algorithm::kBresenhamCircle,
    .commandName = "bresenham-circle",
    .title = "Bresenham circle",
    .columns = kColumns,
    .values = Values,
    .kinds = kKinds,
};

}  // namespace velnor
