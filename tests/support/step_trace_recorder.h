// Watches a field's writes and its step reports together, so that tests can
// check the working values each write was made with and that the reports
// pair with the writes one to one.
#pragma once

#include <cstdint>
#include <vector>

#include "field/raster_field.h"
#include "recording_observer.h"

// A scan-fill report with copies of what its spans point at.
struct ScanFillRecord {
  int row = 0;
  int spanFirst = 0;
  int spanLast = 0;
  bool horizontalEdge = false;
  std::vector<ActiveEdge> activeEdges;
  std::vector<int> crossings;
};

// Join reports are kept apart from the scan-fill steps and do not count as the step that a write
// is paired with.
struct ScanFillJoinRecord {
  int row = 0;
  std::vector<int> vertices;
  std::vector<ActiveEdge> activeEdges;
};

// The coordinates and side marks are copied out of the report's ranges, so a test can still read
// them after the pass is over.
struct PolygonClipRecord {
  int edge = 0;
  std::vector<float> inX, inY, outX, outY;
  std::vector<VertexSide> inSide;
};

class StepTraceRecorder final : public CellWriteObserver, public StepTraceObserver {
 public:
  // The recorder takes both observer slots, and the destructor sets them to null rather than to
  // what they held before, so an observer registered earlier is not put back. The field must
  // outlive the recorder.
  explicit StepTraceRecorder(RasterField& field) : field_(field) {
    field_.SetWriteObserver(this);
    field_.SetStepTraceObserver(this);
  }
  ~StepTraceRecorder() override {
    field_.SetWriteObserver(nullptr);
    field_.SetStepTraceObserver(nullptr);
  }

  void OnCellWrite(int x, int y, ColorRef color) override {
    // Exactly one step must have come since the last write. No step leaves 0 and two steps leave
    // 2, and either case adds one unpaired write. Setting the count back to 0 keeps a mismatch
    // from spilling over to the next write. Steps after the last write go unnoticed here; only the
    // sizes of the vectors show them.
    if (pendingSteps_ != 1) ++unpairedWrites;
    pendingSteps_ = 0;
    writes.push_back({x, y, color});
  }

  void OnBresenhamLineStep(const BresenhamLineStep& s) override { Keep(bresenhamLine, s); }
  void OnDdaLineStep(const DdaLineStep& s) override { Keep(ddaLine, s); }
  void OnIntensityLineStep(const IntensityLineStep& s) override { Keep(intensityLine, s); }
  void OnBresenhamCircleStep(const BresenhamCircleStep& s) override { Keep(bresenhamCircle, s); }
  void OnMichenerCircleStep(const MichenerCircleStep& s) override { Keep(michenerCircle, s); }
  void OnFloodFillStep(const FloodFillStep& s) override { Keep(floodFill, s); }
  void OnScanFillStep(const ScanFillStep& s) override {
    Keep(scanFill, ScanFillRecord{s.row,
                                  s.spanFirst,
                                  s.spanLast,
                                  s.horizontalEdge,
                                  {s.activeEdges.begin(), s.activeEdges.end()},
                                  {s.crossings.begin(), s.crossings.end()}});
  }
  // Clip passes and results are stored without Keep, since counting them as steps would make the
  // next write look unpaired.
  void OnClipLinePass(const ClipLinePass& s) override { clipPasses.push_back(s); }
  void OnClipLineResult(const ClipLineResult& s) override { clipResults.push_back(s); }
  void OnScanFillJoin(const ScanFillJoin& s) override {
    joins.push_back({s.row,
                     {s.vertices.begin(), s.vertices.end()},
                     {s.activeEdges.begin(), s.activeEdges.end()}});
  }
  void OnPolygonClipPass(const PolygonClipPass& s) override {
    polygonClipPasses.push_back({s.edge,
                                 {s.inX.begin(), s.inX.end()},
                                 {s.inY.begin(), s.inY.end()},
                                 {s.outX.begin(), s.outX.end()},
                                 {s.outY.begin(), s.outY.end()},
                                 {s.inSide.begin(), s.inSide.end()}});
  }
  // This report stays outside the count too, so a write that follows nothing else adds to
  // unpairedWrites.
  void OnFilterCell(const FilterCellStep& s) override { filterCells.push_back(s); }

  std::vector<ObservedWrite> writes;
  // Writes that did not follow exactly one step report.
  int unpairedWrites = 0;
  std::vector<BresenhamLineStep> bresenhamLine;
  std::vector<DdaLineStep> ddaLine;
  std::vector<IntensityLineStep> intensityLine;
  std::vector<BresenhamCircleStep> bresenhamCircle;
  std::vector<MichenerCircleStep> michenerCircle;
  std::vector<FloodFillStep> floodFill;
  std::vector<ScanFillRecord> scanFill;
  std::vector<ClipLinePass> clipPasses;
  std::vector<ClipLineResult> clipResults;
  std::vector<ScanFillJoinRecord> joins;
  std::vector<PolygonClipRecord> polygonClipPasses;
  std::vector<FilterCellStep> filterCells;

 private:
  // Both arguments must agree on Step, which is why the scan fill turns its report into a
  // ScanFillRecord before calling this.
  template <typename Step>
  void Keep(std::vector<Step>& into, const Step& step) {
    ++pendingSteps_;
    into.push_back(step);
  }

  RasterField& field_;
  // Step reports since the last write; a write accepts only the value 1.
  int pendingSteps_ = 0;
};
