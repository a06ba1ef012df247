#include "teaching/structure_overlays.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "field/clamp_to_int.h"
#include "field/field_geometry.h"

namespace velnor {

namespace {

constexpr long long kFarAway = 1LL << 40;  // beyond any grid: an open side of a region

// The lowest and highest cell coordinate of the grid.
int LowestCell(int size) { return -(size / 2); }
int HighestCell(int size) { return size - 1 - size / 2; }

std::string BoundaryText(int edge) {
  constexpr const char* kNames[] = {"left", "top", "right", "bottom"};
  return edge >= 0 && edge < 4 ? std::string("after ") + kNames[edge] : std::string();
}

void AppendClipRegions(std::vector<Overlay>& overlays, const ClipRectangle& clip,
                       FieldLayout layout) {
  struct Band {
    long long low, high;
    int code;
  };
  const Band columns[] = {
      {-kFarAway, clip.left - 1LL, 1}, {clip.left, clip.right, 0}, {clip.right + 1LL, kFarAway, 2}};
  const Band rows[] = {
      {clip.top + 1LL, kFarAway, 8}, {clip.bottom, clip.top, 0}, {-kFarAway, clip.bottom - 1LL, 4}};
  for (const Band& row : rows) {
    for (const Band& column : columns) {
      const auto clampCell = [&](long long v) {
        return static_cast<int>(
            std::clamp<long long>(v, LowestCell(layout.size), HighestCell(layout.size)));
      };
      if (column.low > column.high || row.low > row.high) continue;
      if (column.high < LowestCell(layout.size) || column.low > HighestCell(layout.size) ||
          row.high < LowestCell(layout.size) || row.low > HighestCell(layout.size)) {
        continue;
      }
      const std::optional<PixelBox> box =
          CellRangeBox(layout, clampCell(column.low), clampCell(row.low), clampCell(column.high),
                       clampCell(row.high));
      if (!box) continue;
      Overlay region{OverlayKind::kClipRegion, *box, 0, kClipRegionColor, {}, {}};
      region.text = OutcodeText(column.code | row.code);
      overlays.push_back(std::move(region));
    }
  }
}

void AppendOutcodes(std::vector<Overlay>& overlays, const OperationRecord& record,
                    const ClipRectangle& clip, FieldLayout layout) {
  const auto* line = std::get_if<Line>(&record.operation().input);
  if (line == nullptr) return;
  for (const Cell end : {Cell{line->x0, line->y0}, Cell{line->x1, line->y1}}) {
    const std::optional<PixelBox> box = CellRangeBox(layout, end.x, end.y, end.x, end.y);
    if (!box) continue;
    Overlay code{OverlayKind::kOutcode, *box, 0, kOutcodeColor, {}, {}};
    code.text = OutcodeText(OutcodeOf(end.x, end.y, clip));
    overlays.push_back(std::move(code));
  }
}

// Where each pass's label stands ("after right"): by the first vertex of its
// polygon that keeps it clear of the labels before it, else below them. The
// passes' polygons share many vertices (the corners the clip window cut),
// and labels set at each first vertex stood on one another.
PixelBox PlaceClipPolygonLabel(const std::vector<PixelPoint>& points,
                               const std::vector<PixelBox>& placed) {
  const auto boxAt = [](PixelPoint point) {
    const int left = ClampToInt(point.x + 4LL);
    const int top = ClampToInt(point.y + 2LL);
    return PixelBox{left, top, ClampToInt(1LL * left + kClipPolygonLabelWidth),
                    ClampToInt(1LL * top + kClipPolygonLabelHeight)};
  };
  const auto clear = [&placed](const PixelBox& box) {
    return std::none_of(placed.begin(), placed.end(), [&box](const PixelBox& other) {
      return box.left < other.right && other.left < box.right && box.top < other.bottom &&
             other.top < box.bottom;
    });
  };
  for (const PixelPoint point : points) {
    if (const PixelBox box = boxAt(point); clear(box)) return box;
  }
  PixelBox box = boxAt(points.front());
  while (!clear(box)) {
    box.top = ClampToInt(1LL * box.top + kClipPolygonLabelHeight);
    box.bottom = ClampToInt(1LL * box.top + kClipPolygonLabelHeight);
  }
  return box;
}

void AppendClipPolygons(std::vector<Overlay>& overlays, const TraceContext& context,
                        FieldLayout layout) {
  constexpr double kOffset = kClipOffset;
  std::vector<PixelBox> labels;
  for (const PolygonClipStep& pass : context.polygonClip) {
    if (pass.outX.empty()) continue;
    Overlay polygon{OverlayKind::kClipPolygon, {}, 0, kClipPolygonColors[pass.edge & 3], {}, {}};
    polygon.text = BoundaryText(pass.edge);
    for (std::size_t i = 0; i < pass.outX.size() && i < pass.outY.size(); ++i) {
      polygon.points.push_back(CellCentre(layout, pass.outX[i] - kOffset, pass.outY[i] - kOffset));
    }
    if (polygon.points.empty()) continue;
    polygon.box = PlaceClipPolygonLabel(polygon.points, labels);
    labels.push_back(polygon.box);
    overlays.push_back(std::move(polygon));
  }
}

void AppendScanRow(std::vector<Overlay>& overlays, const ScanFillRow& row, FieldLayout layout) {
  if (const std::optional<PixelBox> span =
          CellRangeBox(layout, row.spanFirst, row.row, row.spanLast, row.row)) {
    overlays.push_back({OverlayKind::kSpan, *span, 0, kSpanColor, {}, {}});
  }
  for (const ActiveEdge& edge : row.activeEdges) {
    Overlay line{OverlayKind::kActiveEdge, {}, 0, kActiveEdgeColor, {}, {}};
    const double top = edge.x + static_cast<double>(edge.dx) * (edge.yMax - row.row);
    line.points = {CellCentre(layout, edge.x, row.row), CellCentre(layout, top, edge.yMax)};
    // The crossing is the edge's x truncated, as the fill takes it.
    const int crossing = ClampToInt(static_cast<long long>(std::trunc(edge.x)));
    if (const auto box = CellRangeBox(layout, crossing, row.row, crossing, row.row))
      line.box = *box;
    overlays.push_back(std::move(line));
  }
}

}  // namespace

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

std::vector<Cell> FloodFrontier(const OperationRecord& record, const RecordTrace& trace,
                                std::int64_t written) {
  FloodFrontierWalk walk;
  return walk.At(record, trace, written);
}

std::vector<Cell> FloodFrontierWalk::At(const OperationRecord& record, const RecordTrace& trace,
                                        std::int64_t written) {
  const std::int64_t last = std::min<std::int64_t>(written, trace.writes());
  if (record_ != record.id() || last < walked_) {
    record_ = record.id();
    walked_ = 0;
    broken_ = false;
    stack_.clear();
  }
  const auto writes = record.writes();
  for (; walked_ < last && !broken_; ++walked_) {
    const StepState state = trace.StateOf(walked_ + 1);
    const auto* step = std::get_if<FloodFillStep>(&state);
    if (step == nullptr || step->depth < 1) {
      broken_ = true;
      break;
    }
    // A step down goes on in the same invocation; the others nest one deeper.
    stack_.resize(static_cast<std::size_t>(step->depth));
    const CellWrite& w = writes[static_cast<std::size_t>(walked_)];
    stack_.back() = {w.x, w.y};
  }
  if (broken_ || stack_.empty()) return {};
  return {stack_.begin(), stack_.end() - 1};
}

std::vector<Overlay> StructureOverlays(const OperationRecord& record, const RecordTrace& trace,
                                       std::int64_t position, FieldLayout layout,
                                       FloodFrontierWalk* walk) {
  std::vector<Overlay> overlays;
  if (trace.status != TraceStatus::kTraced) return overlays;
  const StepState state = trace.StateOf(position);
  switch (trace.operation) {
    case TracedOperation::kClippedLine:
      AppendClipRegions(overlays, trace.inputs.clip, layout);
      AppendOutcodes(overlays, record, trace.inputs.clip, layout);
      break;
    case TracedOperation::kClippedPolygon:
      AppendClipPolygons(overlays, trace.context, layout);
      [[fallthrough]];
    case TracedOperation::kFilledPolygon:
      if (const auto* row = std::get_if<ScanFillRow>(&state)) {
        AppendScanRow(overlays, *row, layout);
      }
      break;
    case TracedOperation::kFloodFill: {
      FloodFrontierWalk once;
      for (const Cell cell : (walk != nullptr ? *walk : once).At(record, trace, position)) {
        if (const auto box = CellRangeBox(layout, cell.x, cell.y, cell.x, cell.y)) {
          overlays.push_back({OverlayKind::kFloodFrontier, *box, 0, kFloodFrontierColor, {}, {}});
        }
      }
      break;
    }
    default:
      break;
  }
  // Paint order is the order of the kinds; a fill's thousands of marks are
  // of one kind already.
  const auto byKind = [](const Overlay& a, const Overlay& b) { return a.kind < b.kind; };
  if (!std::is_sorted(overlays.begin(), overlays.end(), byKind)) {
    std::stable_sort(overlays.begin(), overlays.end(), byKind);
  }
  return overlays;
}

}  // namespace velnor
