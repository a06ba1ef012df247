// The algorithms' working values at each write, as the teaching features
// show them: each write's values as text in the traced operation's CSV
// columns (after "number,x,y,colour,inside"), and the step that made it in
// plain words. The CSV export, the algorithm panels and velnor-cli all read
// these, so that a value reads the same everywhere. What each operation
// shows is its teaching row's (teaching/algorithm_teaching.h).
//
//   std::string csv = velnor::TraceCsvHeader(algorithm);
//   velnor::StepTraceCollector collector(field, [&](const velnor::TracedWrite& w) {
//     csv += velnor::TraceCsvLine(algorithm, w);
//   });
//   velnor::RunRequest(field, request);   // or any call of the field's operations
//
// Nothing here changes which cells an operation paints: the collector only
// watches the field's write observer and step-trace observer.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field/raster_field.h"
#include "field/step_trace.h"
#include "shell/algorithms.h"
#include "teaching/operation_record.h"
#include "teaching/step_state.h"

namespace velnor {

struct TracedWrite {
  std::int64_t number = 0;  // 1-based, in call order
  CellWrite write;
  StepState state;
  const TraceContext* context = nullptr;  // valid during the sink call
};

// The header line: "number,x,y,colour,inside," and the columns of the
// algorithm's teaching row; none beyond the five for an untraced algorithm.
std::string TraceCsvHeader(Algorithm algorithm);
// The values of the algorithm's own columns for one write, as text; empty
// where the write has no such value (a polygon's outline has no row, its
// fill no error term).
std::vector<std::string> TraceValues(Algorithm algorithm, const TracedWrite& write);
// One CSV line, ending in "\n"; fields with a comma or a quote are quoted.
std::string TraceCsvLine(Algorithm algorithm, const TracedWrite& write);
// The step that chose this write's cell, in plain words, e.g.
// "e = -6 < 0: keep y; e becomes -6 + 2·minor = 0".
std::string DescribeStep(const TracedWrite& write);
// The steps of the context that shaped the writes (the clipped line's
// passes and outcome, the polygon clipper's boundaries), one line each.
std::vector<std::string> DescribeContext(const TraceContext& context);

// The steps of the algorithm that made a write, in plain words, as a panel
// lists them, and the ones that made this write (lit for the current write).
// A write without a state has no steps.
struct AlgorithmSteps {
  std::string_view title;  // e.g. "Bresenham line"
  std::span<const std::string_view> steps;
};
AlgorithmSteps StepsOf(const StepState& state);
std::vector<int> LitSteps(const StepState& state);  // indices into StepsOf(state).steps

// Watches a field's writes and step reports while it is alive and hands each
// write with its state to the sink, in call order. Each report goes to the
// kind of step that reads it (StepKind::collect), which makes it the next
// write's values, a step of the context, or a write of its own (the
// filter's computed cells, which it makes without SetCell). It owns both
// observer slots of the field.
class StepTraceCollector final : public CellWriteObserver, public StepTraceObserver {
 public:
  using Sink = std::function<void(const TracedWrite&)>;
  StepTraceCollector(RasterField& field, Sink sink);
  ~StepTraceCollector() override;
  StepTraceCollector(const StepTraceCollector&) = delete;
  StepTraceCollector& operator=(const StepTraceCollector&) = delete;

  const TraceContext& context() const { return context_; }
  std::int64_t writes() const { return number_; }

  void OnCellWrite(int x, int y, ColorRef color) override;
  void OnStep(const StepType& type, const void* values) override;

  // For the kinds' collect: the values of the next write; the next write
  // shares the values of the last one explained; a step of the context; a
  // write of its own.
  void Explain(StepState state);
  void ExplainAgain() { reported_ = true; }
  const StepState& lastExplained() const { return state_; }
  void AddContext(StepState state) { context_.steps.push_back(std::move(state)); }
  void EmitWrite(int x, int y, ColorRef color, const StepState& state);

 private:
  RasterField& field_;
  Sink sink_;
  StepState state_;
  bool reported_ = false;  // a report came since the last write
  TraceContext context_;
  std::int64_t number_ = 0;
  // The kind of the last report, looked up once for a run of its reports.
  const StepType* lastType_ = nullptr;
  const StepKind* lastKind_ = nullptr;
};

}  // namespace velnor
