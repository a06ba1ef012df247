// The teaching features' row of each traced operation, keyed by the Algorithm
// of the shell's table (shell/algorithms.h): its command-line name and title,
// its CSV columns and how a write's values fill them, the kinds of step its
// reports make (with their plain-words steps), and how its structures are
// drawn over the field during a replay. Each row is defined in the
// operation's own file under teaching/algorithms/, next to the kinds of step
// it brings; the list of rows (algorithm_teaching.cpp) is all that names
// them together. The CSV export, the Algorithm panel, the structure
// overlays, the record's trace and velnor-cli read nothing else to know an
// operation.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/algorithms.h"
#include "teaching/step_state.h"
#include "teaching/step_trace.h"

namespace velnor {

struct Overlay;       // teaching/teaching_controller.h
struct OverlayScene;  // teaching/structure_overlays.h

struct AlgorithmTeaching {
  // Its row of the shell's table; a polygon's is the vertex row, and the
  // polygon's closing is traced as the polygon (TeachingOf).
  Algorithm algorithm = Algorithm::kNone;
  std::string_view commandName{};  // velnor-cli's name, e.g. "bresenham-line"
  std::string_view title{};        // e.g. "Bresenham line"
  // The CSV columns after "number,x,y,colour,inside".
  std::span<const std::string_view> columns{};
  // The values of those columns for one write, as text, as many as there are
  // columns: empty where the write has no such value.
  std::vector<std::string> (*values)(const TracedWrite& write) = nullptr;
  // The kinds of step its reports make: at least one that explains writes.
  std::span<const StepKind* const> kinds{};
  // Its structures over the field during a replay; nullptr: none.
  void (*overlays)(const OverlayScene& scene, std::vector<Overlay>& overlays) = nullptr;
};

// The teaching row of algorithm: its own, or for a polygon's closing the
// polygon's; nullptr for an operation without values (the clip rectangle,
// none).
const AlgorithmTeaching* TeachingOf(Algorithm algorithm);
// Every traced operation, in the order of the shell's table.
std::span<const AlgorithmTeaching* const> TracedAlgorithms();
// The row whose command-line name is name; nullptr for none.
const AlgorithmTeaching* TracedAlgorithmNamed(std::string_view name);
// The kind of step that reads reports of type report; nullptr for a report
// nothing reads.
const StepKind* KindReporting(const StepType& report);

// --- Building kinds ------------------------------------------------------------

// collect: the report's copy explains the next write.
template <class Value>
void ExplainsNextWrite(const StepKind& kind, StepTraceCollector& collector, const void* report) {
  collector.Explain(StepState(kind, *static_cast<const Value*>(report)));
}
// collect: the report's copy is a step of the context.
template <class Value>
void JoinsContext(const StepKind& kind, StepTraceCollector& collector, const void* report) {
  collector.AddContext(StepState(kind, *static_cast<const Value*>(report)));
}

// lit and describe from functions of the kind's own value.
template <class Value, std::vector<int> (*lit)(const Value&)>
std::vector<int> LitAs(const StepState& state) {
  const Value* value = state.As<Value>();
  return value != nullptr ? lit(*value) : std::vector<int>{};
}
template <class Value, std::string (*describe)(const Value&, const CellWrite&)>
std::string DescribeAs(const StepState& state, const CellWrite& write) {
  const Value* value = state.As<Value>();
  return value != nullptr ? describe(*value, write) : std::string();
}

// The kind of a report that explains the write after it, kept as it came.
template <class Step, std::vector<int> (*lit)(const Step&),
          std::string (*describe)(const Step&, const CellWrite&)>
constexpr StepKind WriteStepKind(std::string_view title, std::span<const std::string_view> steps) {
  StepKind kind;
  kind.reports = &stepTypeOf<Step>;
  kind.value = StepValueOpsOf<Step>();
  kind.collect = ExplainsNextWrite<Step>;
  kind.title = title;
  kind.steps = steps;
  kind.lit = LitAs<Step, lit>;
  kind.describe = DescribeAs<Step, describe>;
  return kind;
}

// The kind of a report of a step that writes nothing, kept as it came.
template <class Step, std::string (*describe)(const Step&, const CellWrite&)>
constexpr StepKind ContextStepKind() {
  StepKind kind;
  kind.reports = &stepTypeOf<Step>;
  kind.value = StepValueOpsOf<Step>();
  kind.collect = JoinsContext<Step>;
  kind.describe = DescribeAs<Step, describe>;
  return kind;
}

}  // namespace velnor
