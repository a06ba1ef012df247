/*
 * Keeps a copy of each pass of the polygon clipper and shows it as text and as overlays. Collect
 * takes the clipper's report and stores it as a PolygonClipStep in the trace's context, not as the
 * state of a single write. PolygonClipText and AppendClipPolygonOverlays later read the passes
 * back in order and take the clipper's offset off the coordinates. The overlays also carry labels,
 * placed one after another so that each avoids those before it.
 */
#include "teaching/algorithms/polygon_clip.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "field/clamp_to_int.h"
#include "teaching/algorithm_teaching.h"
#include "teaching/shortest_text.h"
#include "teaching/structure_overlays.h"
#include "teaching/teaching_controller.h"

namespace velnor {

namespace {

std::string_view SideName(VertexSide side) {
  switch (side) {
    case VertexSide::kOutside:
      return "out";
    case VertexSide::kOn:
      return "on";
    case VertexSide::kInside:
      break;
  }
  return "in";
}

// The rectangle window's boundaries in the order the clipper takes them.
std::string_view WindowEdgeName(int edge) {
  constexpr std::string_view kNames[] = {"left", "top", "right", "bottom"};
  return edge >= 0 && edge < 4 ? kNames[edge] : "edge";
}

// The clipper works on coordinates shifted by kClipOffset; the trace shows
// them as cell coordinates again.
std::string ClipVertex(float x, float y) {
  constexpr auto kOffset = static_cast<float>(kClipOffset);
  return "(" + ShortestText(x - kOffset) + "," + ShortestText(y - kOffset) + ")";
}

std::string BoundaryText(int edge) {
  constexpr const char* kNames[] = {"left", "top", "right", "bottom"};
  return edge >= 0 && edge < 4 ? std::string("after ") + kNames[edge] : std::string();
}

// For the Algorithm panel: one line a boundary.
std::string Describe(const PolygonClipStep& pass, const CellWrite&) {
  // The mask keeps the index within the four names. Vertices lying on the boundary are not counted
  // as outside.
  constexpr const char* kBoundaries[] = {"left", "top", "right", "bottom"};
  std::size_t outside = 0;
  for (const VertexSide side : pass.inSide) outside += side == VertexSide::kOutside ? 1 : 0;
  return std::string("clip at the ") + kBoundaries[pass.edge & 3] +
         " boundary: " + std::to_string(pass.inX.size()) + " vertices, " + std::to_string(outside) +
         " outside; " + std::to_string(pass.outX.size()) + " vertices left";
}

// The report's arrays are views into the clipper's memory, so they are copied into vectors that
// the trace can own. The cast is right only while PassKind registers this function for
// PolygonClipPass.
void Collect(const StepKind& kind, StepTraceCollector& collector, const void* report) {
  const auto& pass = *static_cast<const PolygonClipPass*>(report);
  PolygonClipStep step;
  step.edge = pass.edge;
  step.inX.assign(pass.inX.begin(), pass.inX.end());
  step.inY.assign(pass.inY.begin(), pass.inY.end());
  step.inSide.assign(pass.inSide.begin(), pass.inSide.end());
  step.outX.assign(pass.outX.begin(), pass.outX.end());
  step.outY.assign(pass.outY.begin(), pass.outY.end());
  collector.AddContext(StepState(kind, std::move(step)));
}

// No title, steps or lit: a pass is part of the context and paints no cell of its own.
constexpr StepKind PassKind() {
  StepKind kind;
  kind.reports = &stepTypeOf<PolygonClipPass>;
  kind.value = StepValueOpsOf<PolygonClipStep>();
  kind.collect = Collect;
  kind.describe = DescribeAs<PolygonClipStep, Describe>;
  return kind;
}

// Where each pass's label stands ("after right"): by the first vertex of its
// polygon that keeps it clear of the labels before it, else below them. The
// passes' polygons share many vertices (the corners the clip window cut),
// and labels set at each first vertex stood on one another.
PixelBox PlaceClipPolygonLabel(const std::vector<PixelPoint>& points,
                               const std::vector<PixelBox>& placed) {
  const auto boxAt = [](PixelPoint point) {
    // The sums are done in 64 bits and clamped, so a point near the ends of int cannot overflow.
    const int left = ClampToInt(point.x + 4LL);
    const int top = ClampToInt(point.y + 2LL);
    return PixelBox{left, top, ClampToInt(1LL * left + kClipPolygonLabelWidth),
                    ClampToInt(1LL * top + kClipPolygonLabelHeight)};
  };
  const auto clear = [&placed](const PixelBox& box) {
    return std::none_of(placed.begin(), placed.end(), [&box](const PixelBox& other) {
      // Touching is allowed: a box whose top is 30 is clear of one whose bottom is 30.
      return box.left < other.right && other.left < box.right && box.top < other.bottom &&
             other.top < box.bottom;
    });
  };
  for (const PixelPoint point : points) {
    if (const PixelBox box = boxAt(point); clear(box)) return box;
  }
  PixelBox box = boxAt(points.front());
  // Every vertex was taken, so the label slides down from the first one, a label height at a time.
  // bottom is computed from the top just moved, which keeps the height.
  while (!clear(box)) {
    box.top = ClampToInt(1LL * box.top + kClipPolygonLabelHeight);
    box.bottom = ClampToInt(1LL * box.top + kClipPolygonLabelHeight);
  }
  return box;
}

}  // namespace

constinit const StepKind kPolygonClipKind = PassKind();

// One pass reads like "left: (0,0) out (4,0) in -> (1,0) (4,0)", and "; " parts the passes. A pass
// that leaves nothing ends at the arrow. inY and inSide must be as long as inX, which alone bounds
// the loop.
std::string PolygonClipText(const TraceContext& context) {
  std::string text;
  for (const PolygonClipStep* pass : context.All<PolygonClipStep>()) {
    if (!text.empty()) text += "; ";
    text += std::string(WindowEdgeName(pass->edge)) + ":";
    for (std::size_t i = 0; i < pass->inX.size(); ++i) {
      text += " " + ClipVertex(pass->inX[i], pass->inY[i]) + " " +
              std::string(SideName(pass->inSide[i]));
    }
    text += " ->";
    for (std::size_t i = 0; i < pass->outX.size(); ++i)
      text += " " + ClipVertex(pass->outX[i], pass->outY[i]);
  }
  return text;
}

void AppendClipPolygonOverlays(std::vector<Overlay>& overlays, const TraceContext& context,
                               FieldLayout layout) {
  constexpr double kOffset = kClipOffset;
  std::vector<PixelBox> labels;
  for (const PolygonClipStep* pass : context.All<PolygonClipStep>()) {
    // A pass that clipped everything away has no outline to draw and takes no label place.
    if (pass->outX.empty()) continue;
    Overlay polygon{OverlayKind::kClipPolygon, {}, 0, kClipPolygonColors[pass->edge & 3], {}, {}};
    polygon.text = BoundaryText(pass->edge);
    for (std::size_t i = 0; i < pass->outX.size() && i < pass->outY.size(); ++i) {
      polygon.points.push_back(
          CellCentre(layout, pass->outX[i] - kOffset, pass->outY[i] - kOffset));
    }
    // PlaceClipPolygonLabel reads the first point, so an empty list must not reach it.
    if (polygon.points.empty()) continue;
    polygon.box = PlaceClipPolygonLabel(polygon.points, labels);
    // Later passes see this box and keep clear of it. It is recorded before the overlay is moved
    // away.
    labels.push_back(polygon.box);
    overlays.push_back(std::move(polygon));
  }
}

}  // namespace velnor
