// What an algorithm works with, drawn over the field during a replay: the
// clip window's nine regions and the ends' outcodes of a clipped line, the
// polygon after each clip boundary, the scan-line fill's active edges and
// the span of its current row, and the cells a flood fill still has to come
// back to. In pixels, laid out as the view lays out the cells. What each
// operation draws is its teaching row's (AlgorithmTeaching::overlays); the
// pieces here are the layout they share.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "field/cell.h"
#include "teaching/flood_frontier.h"
#include "teaching/operation_record.h"
#include "teaching/record_trace.h"
#include "teaching/teaching_controller.h"

namespace velnor {

// The grid as the last paint drew it.
struct FieldLayout {
  int size = 0;
  int cellSize = 0;  // pixels per cell side
};

// The lowest and highest cell coordinate of a grid of size cells a side.
int LowestCell(int size);
int HighestCell(int size);

// The outcode of (x, y) against clip: left 1, right 2, below 4, above 8.
int OutcodeOf(int x, int y, const ClipRectangle& clip);

// The pixel at a point in cell coordinates, whole numbers at cell centres.
PixelPoint CellCentre(FieldLayout layout, double x, double y);
// The interiors of the cells x0..x1 by y0..y1 (in any order) that lie in the
// grid, as one box from the first interior pixel to the last; none when no
// such cell lies in the grid or the cells are too small to show.
std::optional<PixelBox> CellRangeBox(FieldLayout layout, int x0, int y0, int x1, int y1);

// What an operation's overlays are drawn from: the record and its trace at
// replay position `position` (writes shown), with that write's values.
struct OverlayScene {
  const OperationRecord& record;
  const RecordTrace& trace;
  std::int64_t position = 0;
  const StepState& state;
  FieldLayout layout;
  FloodFrontierWalk* walk = nullptr;  // where a flood fill's frontier is kept between calls
};

// The structures at replay position `position` (writes shown), in paint
// order; walk: where a flood fill's frontier is kept between calls.
std::vector<Overlay> StructureOverlays(const OperationRecord& record, const RecordTrace& trace,
                                       std::int64_t position, FieldLayout layout,
                                       FloodFrontierWalk* walk = nullptr);

}  // namespace velnor
