/*
 * Explains each write of the DDA line from the DdaLineStep reported before it, which holds the
 * running position and the increments. Lit and Describe treat pass 0 apart, as the start cell is
 * told without floors, and Values gives the running position to the CSV.
 */
#include "raster/dda_line.h"

#include <string>
#include <string_view>
#include <vector>

#include "teaching/algorithm_teaching.h"
#include "teaching/algorithms/step_text.h"
#include "teaching/shortest_text.h"

namespace velnor {

namespace {

using step_text::Point;

constexpr std::string_view kSteps[] = {
    "steps = max(|dx|, |dy|); paint the start cell",
    "xInc = dx / steps, yInc = dy / steps; start half a cell along the direction of travel",
    "paint (floor(x), floor(y))",
    "x = x + xInc, y = y + yInc",
};

std::vector<int> Lit(const DdaLineStep& s) {
  return s.pass == 0 ? std::vector<int>{0} : std::vector<int>{2};
}

std::string Describe(const DdaLineStep& s, const CellWrite& w) {
  if (s.pass == 0) return "start cell " + Point(w.x, w.y);
  // The cell is taken from the write, not floored again here, so the text names the cell really
  // painted: with x = 3.5 and y = 2.25 that is (3, 2). The increments come last because they apply
  // after the painting.
  return "x = " + ShortestText(s.xRun) + ", y = " + ShortestText(s.yRun) + ": floors give " +
         Point(w.x, w.y) + "; then x += " + ShortestText(s.xInc) + ", y += " + ShortestText(s.yInc);
}

constinit const StepKind kKind = WriteStepKind<DdaLineStep, Lit, Describe>("DDA line", kSteps);

constexpr std::string_view kColumns[] = {"xRun", "yRun"};

std::vector<std::string> Values(const TracedWrite& write) {
  const DdaLineStep* s = write.state.As<DdaLineStep>();
  if (s == nullptr) return {std::string(), std::string()};
  // Pass 0 is no exception here: its running values go into the CSV although Describe leaves them
  // out.
  return {ShortestText(s->xRun), ShortestText(s->yRun)};
}

constexpr const StepKind* kKinds[] = {&kKind};

}  // namespace

extern const AlgorithmTeaching kDdaLineTeaching;
constinit const AlgorithmTeaching kDdaLineTeaching{
    .algorithm = Algorithm::kDdaLine,
    .commandName = "dda-line",
    .title = "DDA line",
    .columns = kColumns,
    .values = Values,
    .kinds = kKinds,
};

}  // namespace velnor
