// Watches a field's writes and its step reports together, so that tests can
// check the working values each write was made with and that the reports
// pair with the writes one to one.
#pragma once

#include <cstdint>
#include <vector>

#include "field/raster_field.h"
#include "field/step_trace.h"
#include "polygon/clipped_line.h"
#include "polygon/polygon_clip.h"
#include "polygon/scan_fill.h"
#include "raster/bresenham_circle.h"
#include "raster/bresenham_line.h"
#include "raster/dda_line.h"
#include "raster/intensity_line.h"
#include "raster/michener_circle.h"
#include "recording_observer.h"
#include "region/averaging_filter.h"
#include "region/flood_fill.h"

// A scan-fill report with copies of what its spans point at.
struct ScanFillRecord {
  int row = 0;
  int spanFirst = 0;
  int spanLast = 0;
  bool horizontalEdge = false;
  std::vector<ActiveEdge> activeEdges;
  std::vector<int> crossings;
};

// A join report with its vertices and active edges copied, so that a test can read them after the
// operation that reported them has ended.
struct ScanFillJoinRecord {
  int row = 0;
  std::vector<int> vertices;
  std::vector<ActiveEdge> activeEdges;
};

// A polygon clipping pass with its vertices kept as parallel vectors: inX[k] and inY[k] make one
// input vertex, and outX and outY pair the same way.
struct PolygonClipRecord {
  int edge = 0;
  std::vector<float> inX, inY, outX, outY;
  std::vector<VertexSide> inSide;
};

// Registers itself with the field on construction, and the destructor calls the field again, so
// the field must outlive the recorder. Writes and reports made before it exists are not seen.
class StepTraceRecorder final : public CellWriteObserver, public StepTraceObserver {
 public:
  explicit StepTraceRecorder(RasterField& field) : field_(field) {
    field_.SetWriteObserver(this);
    field_.SetStepTraceObserver(this);
  }
  // Takes both pointers back out of the field, which would otherwise call a destroyed recorder on
  // its next write. An observer set before this one is not put back.
  ~StepTraceRecorder() override {
    field_.SetWriteObserver(nullptr);
    field_.SetStepTraceObserver(nullptr);
  }

  void OnCellWrite(int x, int y, ColorRef color) override {
    // A write with no kept report before it finds 0 here and a write after two finds 2; either
    // adds one to unpairedWrites. Clearing the count afterwards keeps one mismatch from spilling
    // over into the next write.
    if (pendingSteps_ != 1) ++unpairedWrites;
    pendingSteps_ = 0;
    writes.push_back({x, y, color});
  }

  // Each report by its struct; the writes' own reports count toward the
  // pairing, the others (clipping, joins, the filter's cells) do not.
  void OnStep(const StepType& type, const void* values) override {
    // StepAs gives a null pointer unless the type matches, so the chain falls through to the
    // struct that fits and returns there.
    if (const auto* s = StepAs<BresenhamLineStep>(type, values)) return Keep(bresenhamLine, *s);
    if (const auto* s = StepAs<DdaLineStep>(type, values)) return Keep(ddaLine, *s);
    if (const auto* s = StepAs<IntensityLineStep>(type, values)) return Keep(intensityLine, *s);
    if (const auto* s = StepAs<BresenhamCircleStep>(type, values)) {
      return Keep(bresenhamCircle, *s);
    }
    if (const auto* s = StepAs<MichenerCircleStep>(type, values)) return Keep(michenerCircle, *s);
    if (const auto* s = StepAs<FloodFillStep>(type, values)) return Keep(floodFill, *s);
    if (const auto* s = StepAs<ScanFillStep>(type, values)) {
      return Keep(scanFill, ScanFillRecord{s->row,
                                           s->spanFirst,
                                           s->spanLast,
                                           s->horizontalEdge,
                                           {s->activeEdges.begin(), s->activeEdges.end()},
                                           {s->crossings.begin(), s->crossings.end()}});
    }
    if (const auto* s = StepAs<ClipLinePass>(type, values)) return clipPasses.push_back(*s);
    if (const auto* s = StepAs<ClipLineResult>(type, values)) return clipResults.push_back(*s);
    if (const auto* s = StepAs<ScanFillJoin>(type, values)) {
      return joins.push_back({s->row,
                              {s->vertices.begin(), s->vertices.end()},
                              {s->activeEdges.begin(), s->activeEdges.end()}});
    }
    if (const auto* s = StepAs<PolygonClipPass>(type, values)) {
      return polygonClipPasses.push_back({s->edge,
                                          {s->inX.begin(), s->inX.end()},
                                          {s->inY.begin(), s->inY.end()},
                                          {s->outX.begin(), s->outX.end()},
                                          {s->outY.begin(), s->outY.end()},
                                          {s->inSide.begin(), s->inSide.end()}});
    }
    if (const auto* s = StepAs<FilterCellStep>(type, values)) return filterCells.push_back(*s);
    // Leaves pendingSteps_ as it is, so a write preceded by nothing but an unknown report counts
    // as unpaired too.
    ++unknownReports;
  }

  // In the order the field made them. While unpairedWrites is 0 and only one kind of step has been
  // kept, element k here was made with the values in element k of that step's list.
  std::vector<ObservedWrite> writes;
  // Writes that did not follow exactly one step report.
  int unpairedWrites = 0;
  // Reports of a struct none of the lists below takes.
  int unknownReports = 0;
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
  template <typename Step>
  void Keep(std::vector<Step>& into, const Step& step) {
    ++pendingSteps_;
    into.push_back(step);
  }

  RasterField& field_;
  // Reports kept since the last write: Keep raises it, OnCellWrite checks and clears it.
  int pendingSteps_ = 0;
};
