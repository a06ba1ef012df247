// The algorithms' working values at each write, as the teaching features
// show them: the operations that can be traced, their CSV columns (after
// "number,x,y,colour,inside"), each write's values as text, and a short
// description of the step in plain words. The CSV export, the algorithm
// panels and velnor-cli all read these, so that a value reads the same
// everywhere.
//
//   std::string csv = velnor::TraceCsvHeader(operation);
//   velnor::StepTraceCollector collector(field, [&](const velnor::TracedWrite& w) {
//     csv += velnor::TraceCsvLine(operation, w);
//   });
//   velnor::RunRequest(field, request);   // or any call of the field's operations
//
// Nothing here changes which cells an operation paints: the collector only
// watches the field's write observer and step-trace observer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "field/raster_field.h"
#include "shell/algorithms.h"
#include "teaching/operation_record.h"
#include "teaching/shortest_text.h"

namespace velnor {

enum class TracedOperation {
  kDdaLine,
  kBresenhamLine,
  kIntensityLine,
  kBresenhamCircle,
  kMichenerCircle,
  kClippedLine,
  kFilledPolygon,
  kClippedPolygon,
  kFloodFill,
  kFilter,
};

// One table for every reader: the command-line name, the title, and the
// operation's own CSV columns.
struct TracedOperationInfo {
  TracedOperation operation;
  std::string_view name;   // e.g. "bresenham-line"
  std::string_view title;  // e.g. "Bresenham line"
  std::span<const std::string_view> columns;
  // The row of the shell's table it runs (shell/algorithms.h); a polygon
  // runs it once per vertex and closes with closes (kNone for the others).
  Algorithm runs;
  Algorithm closes;
  // Its numbers as the command line names them, e.g. "X0 Y0 X1 Y1"; a
  // polygon takes "X,Y X,Y ..." vertices instead.
  std::string_view arguments;
};

std::span<const TracedOperationInfo> TracedOperations();
const TracedOperationInfo& TracedInfoOf(TracedOperation operation);
std::optional<TracedOperation> TracedOperationNamed(std::string_view name);
// The traced operation a record's algorithm belongs to, for the CSV export of
// the last operation: a polygon's vertex and closing both belong to their
// polygon. None for the clip rectangle, which writes no cell.
std::optional<TracedOperation> TracedOperationOf(Algorithm algorithm);

// A scan-fill report with its own copies of the tables it points at.
struct ScanFillRow {
  int row = 0;
  int spanFirst = 0;
  int spanLast = 0;
  bool horizontalEdge = false;
  std::vector<ActiveEdge> activeEdges;
  std::vector<int> crossings;
  std::vector<int> joined;  // vertices handed to the table at this row, if any
};

struct PolygonClipStep {
  int edge = 0;
  std::vector<float> inX, inY;
  std::vector<VertexSide> inSide;
  std::vector<float> outX, outY;
};

// The working values of one write: the state of the algorithm that made it.
using StepState = std::variant<std::monostate, BresenhamLineStep, DdaLineStep, IntensityLineStep,
                               BresenhamCircleStep, MichenerCircleStep, ScanFillRow, FloodFillStep,
                               FilterCellStep>;

// Steps before the writes that shaped them: the clipped line's passes and
// the polygon clipper's boundaries.
struct TraceContext {
  std::vector<ClipLinePass> clipPasses;
  std::optional<ClipLineResult> clipResult;
  std::vector<PolygonClipStep> polygonClip;
};

struct TracedWrite {
  std::int64_t number = 0;  // 1-based, in call order
  CellWrite write;
  StepState state;
  const TraceContext* context = nullptr;  // valid during the sink call
};

// The header line: "number,x,y,colour,inside," and the operation's columns.
std::string TraceCsvHeader(TracedOperation operation);
// The values of the operation's own columns for one write, as text; empty
// where the write's algorithm has no such value (a polygon's outline has no
// row, its fill no error term).
std::vector<std::string> TraceValues(TracedOperation operation, const TracedWrite& write);
// One CSV line, ending in "\n"; fields with a comma or a quote are quoted.
std::string TraceCsvLine(TracedOperation operation, const TracedWrite& write);
// The step that chose this write's cell, in plain words, e.g.
// "e = -6 < 0: keep y; e becomes -6 + 2·minor = 0".
std::string DescribeStep(const TracedWrite& write);
// The clipped line's passes in plain words, one line each, then its outcome.
std::vector<std::string> DescribeClipPasses(const TraceContext& context);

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
// write with its state to the sink, in call order. The filter writes no
// cells: each computed cell is handed over as a write of its new colour.
// It owns both observer slots of the field.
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
  void OnBresenhamLineStep(const BresenhamLineStep& step) override { Keep(step); }
  void OnDdaLineStep(const DdaLineStep& step) override { Keep(step); }
  void OnIntensityLineStep(const IntensityLineStep& step) override { Keep(step); }
  void OnBresenhamCircleStep(const BresenhamCircleStep& step) override { Keep(step); }
  void OnMichenerCircleStep(const MichenerCircleStep& step) override { Keep(step); }
  void OnFloodFillStep(const FloodFillStep& step) override { Keep(step); }
  void OnScanFillStep(const ScanFillStep& step) override;
  void OnClipLinePass(const ClipLinePass& pass) override;
  void OnClipLineResult(const ClipLineResult& result) override;
  void OnScanFillJoin(const ScanFillJoin& join) override;
  void OnPolygonClipPass(const PolygonClipPass& pass) override;
  void OnFilterCell(const FilterCellStep& step) override;

 private:
  template <typename Step>
  void Keep(const Step& step) {
    state_ = step;
    reported_ = true;
  }
  void Emit(int x, int y, ColorRef color, const StepState& state);

  RasterField& field_;
  Sink sink_;
  StepState state_;
  bool reported_ = false;  // a report came since the last write
  TraceContext context_;
  std::int64_t number_ = 0;
  int joinRow_ = 0;
  std::vector<int> joined_;
};

// "0101": the four outcode bits, above, below, right, left.
std::string OutcodeText(int code);
std::string_view BoundaryName(ClipBoundary boundary);
std::string_view DirectionName(FloodDirection direction);

}  // namespace velnor
