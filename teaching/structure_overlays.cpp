/*
 * Turns cell coordinates into pixels and gathers the marks drawn over the field at one replay
 * position. StructureOverlays lets the algorithm's teaching row append its marks to a list, then
 * puts them in paint order. CellRangeBox cuts its range to the grid, while CellCentre accepts
 * points outside it and only bounds the pixel to an int.
 */
#include "teaching/structure_overlays.h"

#include <algorithm>
#include <cmath>

#include "field/clamp_to_int.h"
#include "field/field_geometry.h"
#include "teaching/algorithm_teaching.h"

namespace velnor {

// With an even size the extra cell is on the negative side: size 10 runs from -5 to 4, size 9 from
// -4 to 4.
int LowestCell(int size) { return -(size / 2); }
int HighestCell(int size) { return size - 1 - size / 2; }

// The window's edges count as inside, so a point on one gets no bit for it; left of and above the
// window gives 1 | 8 = 9.
int OutcodeOf(int x, int y, const ClipRectangle& clip) {
  int code = 0;
  if (x < clip.left) {
    code |= 1;
  } else if (x > clip.right) {
    code |= 2;
  }
  if (y < clip.bottom) {
    code |= 4;
  } else if (y > clip.top) {
    code |= 8;
  }
  return code;
}

PixelPoint CellCentre(FieldLayout layout, double x, double y) {
  const double cell = layout.cellSize;
  const double column = x + layout.size / 2;
  const double row = layout.size / 2 - y;
  // A cell's interior runs from one pixel past its grid line up to the next
  // line: its middle pixel is half a cell past the line.
  const double px = field_geometry::kMargin + cell * (column + 1) + cell / 2;
  const double py = field_geometry::kMargin + cell * (row + 1) + cell / 2;
  // llround has no defined result beyond the range of long long, so the doubles are bounded before
  // rounding and narrowed to int after.
  return {ClampToInt(std::llround(std::clamp(px, -1e15, 1e15))),
          ClampToInt(std::llround(std::clamp(py, -1e15, 1e15)))};
}

std::optional<PixelBox> CellRangeBox(FieldLayout layout, int x0, int y0, int x1, int y1) {
  if (layout.cellSize < 2) return std::nullopt;
  const int low = LowestCell(layout.size);
  const int high = HighestCell(layout.size);
  const int left = std::max(std::min(x0, x1), low);
  const int right = std::min(std::max(x0, x1), high);
  const int bottom = std::max(std::min(y0, y1), low);
  const int top = std::min(std::max(y0, y1), high);
  // A range wholly off the grid ends up reversed by the cut: x 6..8 at size 10 gives left 6, right
  // 4.
  if (left > right || bottom > top) return std::nullopt;
  using field_geometry::CellInterior;
  using field_geometry::StorageColumnOf;
  using field_geometry::StorageRowOf;
  const auto first = CellInterior(layout.cellSize, StorageColumnOf(layout.size, left),
                                  StorageRowOf(layout.size, top));
  const auto last = CellInterior(layout.cellSize, StorageColumnOf(layout.size, right),
                                 StorageRowOf(layout.size, bottom));
  return PixelBox{ClampToInt(first.left), ClampToInt(first.top), ClampToInt(last.right),
                  ClampToInt(last.bottom)};
}

std::vector<Overlay> StructureOverlays(const OperationRecord& record, const RecordTrace& trace,
                                       std::int64_t position, FieldLayout layout,
                                       FloodFrontierWalk* walk) {
  std::vector<Overlay> overlays;
  if (trace.status != TraceStatus::kTraced) return overlays;
  const AlgorithmTeaching* teaching = TeachingOf(trace.algorithm);
  if (teaching == nullptr || teaching->overlays == nullptr) return overlays;
  // The scene refers to this state, the record and the trace without copying them, so it must not
  // be kept after the call.
  const StepState state = trace.StateOf(position);
  teaching->overlays({record, trace, position, state, layout, walk}, overlays);
  // Paint order is the order of the kinds; a fill's thousands of marks are
  // of one kind already.
  const auto byKind = [](const Overlay& a, const Overlay& b) { return a.kind < b.kind; };
  if (!std::is_sorted(overlays.begin(), overlays.end(), byKind)) {
    // Stable, so marks of one kind keep the order in which the row added them.
    std::stable_sort(overlays.begin(), overlays.end(), byKind);
  }
  return overlays;
}

}  // namespace velnor
