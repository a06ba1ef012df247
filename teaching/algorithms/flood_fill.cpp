/*
 * Explains a 4-neighbour flood fill write by write, and works out which cells still wait on the
 * recursion stack at a given position. Lit, Describe and Values turn one recorded FloodFillStep
 * into highlighted steps, a sentence and table cells; the constant at the end ties them to the
 * algorithm. FloodFrontierWalk rebuilds the stack from the depths of the writes and keeps its
 * place between calls, so moving forward replays just the new writes, while a step back or another
 * record starts it over.
 */
#include "region/flood_fill.h"

#include <algorithm>
#include <string_view>

#include "teaching/algorithm_teaching.h"
#include "teaching/algorithms/step_text.h"
#include "teaching/flood_frontier.h"
#include "teaching/structure_overlays.h"

namespace velnor {

namespace {

using step_text::Int;
using step_text::Point;

constexpr std::string_view kSteps[] = {
    "if the cell does not hold the region's colour, return",
    "paint the cell",
    "fill from the right neighbour",
    "fill from the left neighbour",
    "fill from the neighbour above",
    "step down to the neighbour below and repeat",
};

// The numbers index kSteps: first the step that led to the cell, then 1, its painting.
std::vector<int> Lit(const FloodFillStep& s) {
  switch (s.direction) {
    case FloodDirection::kSeed:
      return {0, 1};
    case FloodDirection::kRight:
      return {2, 1};
    case FloodDirection::kLeft:
      return {3, 1};
    case FloodDirection::kUp:
      return {4, 1};
    case FloodDirection::kDown:
      break;
  }
  return {5, 1};
}

// The cell it came from is found by undoing the step: a write at (5, 3) made by a step right came
// from (4, 3). Coordinates are widened to 64 bits first, so that the - 1 or + 1 cannot overflow at
// the ends of int.
std::string Describe(const FloodFillStep& s, const CellWrite& w) {
  const std::string depth = "; depth " + Int(s.depth);
  switch (s.direction) {
    case FloodDirection::kSeed:
      return "the seed cell" + depth;
    case FloodDirection::kRight:
      return "a step right from " + Point(std::int64_t{w.x} - 1, w.y) + depth;
    case FloodDirection::kLeft:
      return "a step left from " + Point(std::int64_t{w.x} + 1, w.y) + depth;
    case FloodDirection::kUp:
      return "a step up from " + Point(w.x, std::int64_t{w.y} - 1) + depth;
    case FloodDirection::kDown:
      break;
  }
  return "the loop step down from " + Point(w.x, std::int64_t{w.y} + 1) +
         ", in the same invocation" + depth;
}

std::string_view DirectionName(FloodDirection direction) {
  switch (direction) {
    case FloodDirection::kSeed:
      return "seed";
    case FloodDirection::kRight:
      return "right";
    case FloodDirection::kLeft:
      return "left";
    case FloodDirection::kUp:
      return "up";
    case FloodDirection::kDown:
      break;
  }
  return "down";
}

// A fill of every cell of a large field has as many writes as cells: its
// trace keeps the small steps by themselves.
constexpr StepKind FillKind() {
  StepKind kind = WriteStepKind<FloodFillStep, Lit, Describe>("4x fill", kSteps);
  kind.compact = true;
  return kind;
}
constinit const StepKind kKind = FillKind();

constexpr std::string_view kColumns[] = {"depth", "direction"};

std::vector<std::string> Values(const TracedWrite& write) {
  const FloodFillStep* s = write.state.As<FloodFillStep>();
  if (s == nullptr) return {std::string(), std::string()};
  return {Int(s->depth), std::string(DirectionName(s->direction))};
}

// The cells whose invocations still wait on the stack.
void Overlays(const OverlayScene& scene, std::vector<Overlay>& overlays) {
  // Without a walk kept by the scene, this one replays the trace from its first write for this
  // call alone.
  FloodFrontierWalk once;
  FloodFrontierWalk& walk = scene.walk != nullptr ? *scene.walk : once;
  for (const Cell cell : walk.At(scene.record, scene.trace, scene.position)) {
    if (const auto box = CellRangeBox(scene.layout, cell.x, cell.y, cell.x, cell.y)) {
      overlays.push_back({OverlayKind::kFloodFrontier, *box, 0, kFloodFrontierColor, {}, {}});
    }
  }
}

constexpr const StepKind* kKinds[] = {&kKind};

}  // namespace

std::vector<Cell> FloodFrontier(const OperationRecord& record, const RecordTrace& trace,
                                std::int64_t written) {
  FloodFrontierWalk walk;
  return walk.At(record, trace, written);
}

// stack_[i] holds the cell last painted at depth i + 1. With depths 1, 2, 3, 2, the third write
// leaves three entries, two of them waiting; the fourth cuts the stack to two, replaces the second
// and leaves one waiting.
std::vector<Cell> FloodFrontierWalk::At(const OperationRecord& record, const RecordTrace& trace,
                                        std::int64_t written) {
  const std::int64_t last = std::min<std::int64_t>(written, trace.writes());
  // Entries cut off by resize cannot be brought back, so an earlier position needs a replay from
  // the start.
  if (record_ != record.id() || last < walked_) {
    record_ = record.id();
    walked_ = 0;
    broken_ = false;
    stack_.clear();
  }
  const auto writes = record.writes();
  for (; walked_ < last && !broken_; ++walked_) {
    // States are numbered from 1, the writes below from 0.
    const StepState state = trace.StateOf(walked_ + 1);
    const auto* step = state.As<FloodFillStep>();
    // Without a valid depth the stack is unknown; broken_ keeps the answer empty until the walk
    // starts over.
    if (step == nullptr || step->depth < 1) {
      broken_ = true;
      break;
    }
    // A step down goes on in the same invocation; the others nest one deeper.
    stack_.resize(static_cast<std::size_t>(step->depth));
    const CellWrite& w = writes[static_cast<std::size_t>(walked_)];
    stack_.back() = {w.x, w.y};
  }
  // The last entry is the running invocation, not a waiting one. The empty check also keeps end()
  // - 1 valid.
  if (broken_ || stack_.empty()) return {};
  return {stack_.begin(), stack_.end() - 1};
}

extern const AlgorithmTeaching kFloodFillTeaching;
constinit const AlgorithmTeaching kFloodFillTeaching{
    .algorithm = Algorithm::kFill4,
    .commandName = "flood-fill",
    .title = "4x fill",
    .columns = kColumns,
    .values = Values,
    .kinds = kKinds,
    .overlays = Overlays,
};

}  // namespace velnor
