/*
 * Finds the teaching row, or the kind of step, for what a caller holds: an operation, a
 * command-line name or a report's type. The lookups walk one constant table of pointers from its
 * start and answer nullptr when nothing matches. The rows are objects of other source files,
 * reached here through their addresses alone.
 */
#include "teaching/algorithm_teaching.h"

#include <cstddef>

namespace velnor {

// Each row is defined in its operation's own file (teaching/algorithms/).
extern const AlgorithmTeaching kDdaLineTeaching;
extern const AlgorithmTeaching kBresenhamLineTeaching;
extern const AlgorithmTeaching kIntensityLineTeaching;
extern const AlgorithmTeaching kBresenhamCircleTeaching;
extern const AlgorithmTeaching kMichenerCircleTeaching;
extern const AlgorithmTeaching kClippedLineTeaching;
extern const AlgorithmTeaching kFilledPolygonTeaching;
extern const AlgorithmTeaching kClippedPolygonTeaching;
extern const AlgorithmTeaching kFloodFillTeaching;
extern const AlgorithmTeaching kFilterTeaching;

namespace {

// In the order of the shell's table, which the command line lists them in.
constexpr const AlgorithmTeaching* kRows[] = {
    &kDdaLineTeaching,         &kBresenhamLineTeaching,  &kIntensityLineTeaching,
    &kBresenhamCircleTeaching, &kMichenerCircleTeaching, &kClippedLineTeaching,
    &kFilledPolygonTeaching,   &kClippedPolygonTeaching, &kFloodFillTeaching,
    &kFilterTeaching,
};

}  // namespace

const AlgorithmTeaching* TeachingOf(Algorithm algorithm) {
  if (algorithm == Algorithm::kNone) return nullptr;
  for (const AlgorithmTeaching* row : kRows) {
    // A closing operation matches through the shell table's entry of its row. kNone has to be
    // turned away before the loop, since a closing field holding kNone would otherwise match it.
    if (row->algorithm == algorithm || InfoOf(row->algorithm).closing == algorithm) return row;
  }
  return nullptr;
}

std::span<const AlgorithmTeaching* const> TracedAlgorithms() { return kRows; }

const AlgorithmTeaching* TracedAlgorithmNamed(std::string_view name) {
  for (const AlgorithmTeaching* row : kRows) {
    if (row->commandName == name) return row;
  }
  return nullptr;
}

const StepKind* KindReporting(const StepType& report) {
  for (const AlgorithmTeaching* row : kRows) {
    for (const StepKind* kind : row->kinds) {
      // Report types are told apart by address, so report must be the very object the kind points
      // to, not a copy.
      if (kind->reports == &report) return kind;
    }
  }
  return nullptr;
}

}  // namespace velnor
