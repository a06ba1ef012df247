// The scan-line fill's teaching piece, which both polygons' fills share: the
// span a write belongs to, with copies of the tables it was filled from,
// its columns and its structures over the field.
#pragma once

#include <string>
#include <vector>

#include "polygon/scan_fill.h"
#include "teaching/step_state.h"

namespace velnor {

struct FieldLayout;  // teaching/structure_overlays.h
struct Overlay;      // teaching/teaching_controller.h

// A scan-fill report with its own copies of the tables it points at: the
// values of every write of one span.
struct ScanFillRow {
  int row = 0;
  int spanFirst = 0;
  int spanLast = 0;
  bool horizontalEdge = false;
  std::vector<ActiveEdge> activeEdges;
  std::vector<int> crossings;
  std::vector<int> joined;  // vertices handed to the table at this row, if any
};

// The kinds of the fill's spans and of the vertices joining its table (a
// step of the context).
extern const StepKind kScanFillKind;
extern const StepKind kScanFillJoinKind;

// The fill's columns row, activeEdges, span, crossings and joined for one
// write: empty for a write that is no fill's (row nullptr).
void AppendScanFillValues(std::vector<std::string>& values, const ScanFillRow* row);
// The span being filled and the active edges, from the current row to their last.
void AppendScanRowOverlays(std::vector<Overlay>& overlays, const ScanFillRow& row,
                           FieldLayout layout);

}  // namespace velnor
