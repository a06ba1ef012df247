/*
 * Turns a field's write and step-report callbacks into numbered writes carrying the values that
 * explain them, and renders such a write as CSV or plain words. A report comes before the write it
 * explains: OnStep passes it to its kind's collect, which may call Explain to store a state, and
 * the next OnCellWrite sends that state to the sink. The text functions ask the state's StepKind
 * or the algorithm's teaching row, and add nothing where there is none.
 */
#include "teaching/step_trace.h"

#include <string>
#include <utility>

#include "teaching/algorithm_teaching.h"
#include "teaching/cell_storage.h"

namespace velnor {

namespace {

// A quote inside a quoted field is doubled, so a"b becomes "a""b"; a value without comma, quote or
// newline passes unchanged.
std::string CsvField(const std::string& value) {
  if (value.find_first_of(",\"\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

AlgorithmSteps StepsOf(const StepState& state) {
  const StepKind* kind = state.kind();
  if (kind == nullptr) return {};
  return {kind->title, kind->steps};
}

std::vector<int> LitSteps(const StepState& state) {
  const StepKind* kind = state.kind();
  if (kind == nullptr || kind->lit == nullptr) return {};
  return kind->lit(state);
}

std::string TraceCsvHeader(Algorithm algorithm) {
  std::string header = "number,x,y,colour,inside";
  if (const AlgorithmTeaching* row = TeachingOf(algorithm)) {
    for (std::string_view column : row->columns) {
      header += ',';
      header += column;
    }
  }
  return header + '\n';
}

std::vector<std::string> TraceValues(Algorithm algorithm, const TracedWrite& write) {
  const AlgorithmTeaching* row = TeachingOf(algorithm);
  if (row == nullptr) return {};
  std::vector<std::string> values = row->values(write);
  // A write of another algorithm leaves the columns empty rather than short.
  values.resize(row->columns.size());
  return values;
}

std::string TraceCsvLine(Algorithm algorithm, const TracedWrite& write) {
  std::string line = std::to_string(write.number) + ',' + std::to_string(write.write.x) + ',' +
                     std::to_string(write.write.y) + ',' + HexColor(write.write.color) + ',' +
                     (write.write.inside ? "inside" : "outside");
  for (const std::string& value : TraceValues(algorithm, write)) line += ',' + CsvField(value);
  return line + '\n';
}

std::string DescribeStep(const TracedWrite& write) {
  const StepKind* kind = write.state.kind();
  if (kind == nullptr || kind->describe == nullptr) return {};
  return kind->describe(write.state, write.write);
}

std::vector<std::string> DescribeContext(const TraceContext& context) {
  std::vector<std::string> lines;
  for (const StepState& step : context.steps) {
    const StepKind* kind = step.kind();
    if (kind == nullptr || kind->describe == nullptr) continue;
    std::string line = kind->describe(step, CellWrite{});
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

StepTraceCollector::StepTraceCollector(RasterField& field, Sink sink)
    : field_(field), sink_(std::move(sink)) {
  field_.SetWriteObserver(this);
  field_.SetStepTraceObserver(this);
}

// The field is held by reference and used here, so it must outlive the collector. Both slots end
// up empty: an observer set earlier is not put back.
StepTraceCollector::~StepTraceCollector() {
  field_.SetWriteObserver(nullptr);
  field_.SetStepTraceObserver(nullptr);
}

void StepTraceCollector::OnCellWrite(int x, int y, ColorRef color) {
  // A write no report explains (an operation without a trace) has no state.
  static const StepState kNoState;
  EmitWrite(x, y, color, reported_ ? state_ : kNoState);
  // Only the flag is cleared; state_ stays, so that ExplainAgain can give the same values to the
  // next write.
  reported_ = false;
}

void StepTraceCollector::OnStep(const StepType& type, const void* values) {
  // Types are told apart by address. A lookup that finds no kind is kept too, so a run of such
  // reports costs one lookup.
  if (&type != lastType_) {
    lastType_ = &type;
    lastKind_ = KindReporting(type);
  }
  if (lastKind_ != nullptr) lastKind_->collect(*lastKind_, *this, values);
}

void StepTraceCollector::Explain(StepState state) {
  state_ = std::move(state);
  reported_ = true;
}

void StepTraceCollector::EmitWrite(int x, int y, ColorRef color, const StepState& state) {
  TracedWrite write;
  write.number = ++number_;
  write.write = {x, y, color, StorageIndexOf(field_.size, x, y).has_value()};
  write.state = state;
  // Points at the live context, which later reports may extend, so a sink that needs it after the
  // call must copy it.
  write.context = &context_;
  if (sink_) sink_(write);
}

}  // namespace velnor
