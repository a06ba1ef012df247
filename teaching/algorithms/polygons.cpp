// The two polygons: an outline of Bresenham lines, edge by edge as the
// vertices come, then the scan-line fill, which the clipped polygon runs on
// the polygon its clipper made.
#include <string_view>

#include "raster/bresenham_line.h"
#include "teaching/algorithm_teaching.h"
#include "teaching/algorithms/bresenham_line.h"
#include "teaching/algorithms/polygon_clip.h"
#include "teaching/algorithms/scan_fill.h"
#include "teaching/structure_overlays.h"

namespace velnor {

namespace {

// The order must match the values: three from OutlineValues, then the five of
// AppendScanFillValues.
constexpr std::string_view kFilledColumns[] = {"part",        "e",    "minorStep", "row",
                                               "activeEdges", "span", "crossings", "joined"};
// The clipping column stands fourth because ClippedValues pushes it between the outline's values
// and the fill's.
constexpr std::string_view kClippedColumns[] = {
    "part", "e", "minorStep", "clipping", "row", "activeEdges", "span", "crossings", "joined"};

// part, e and minorStep: which part of the polygon made the write.
std::vector<std::string> OutlineValues(const TracedWrite& write) {
  const auto* line = write.state.As<BresenhamLineStep>();
  const auto* fill = write.state.As<ScanFillRow>();
  std::vector<std::string> values{line != nullptr ? "outline" : (fill != nullptr ? "fill" : "")};
  AppendBresenhamLineValues(values, line);
  return values;
}

std::vector<std::string> FilledValues(const TracedWrite& write) {
  std::vector<std::string> values = OutlineValues(write);
  AppendScanFillValues(values, write.state.As<ScanFillRow>());
  return values;
}

std::vector<std::string> ClippedValues(const TracedWrite& write) {
  // Stands in when a write carries no context, so that the reference is always valid; static, so
  // it is built once.
  static const TraceContext kNoContext;
  const TraceContext& context = write.context != nullptr ? *write.context : kNoContext;
  const auto* fill = write.state.As<ScanFillRow>();
  std::vector<std::string> values = OutlineValues(write);
  // Outline writes leave this blank but still push it, or the fill's columns would shift by one.
  values.push_back(fill != nullptr ? PolygonClipText(context) : std::string());
  AppendScanFillValues(values, fill);
  return values;
}

// A position whose state is not a ScanFillRow, such as one in the outline, gets no overlay here.
void FilledOverlays(const OverlayScene& scene, std::vector<Overlay>& overlays) {
  if (const auto* row = scene.state.As<ScanFillRow>()) {
    AppendScanRowOverlays(overlays, *row, scene.layout);
  }
}

// The clip polygons come from the context of the whole trace, not from the state at the scene's
// position, so they are added at any position. The span and edges follow only on a fill write.
void ClippedOverlays(const OverlayScene& scene, std::vector<Overlay>& overlays) {
  AppendClipPolygonOverlays(overlays, scene.trace.context, scene.layout);
  FilledOverlays(scene, overlays);
}

// Lists the kinds whose reports this algorithm's trace takes up; the join kind fills the context
// that the span kind reads.
constexpr const StepKind* kFilledKinds[] = {&kBresenhamLineKind, &kScanFillJoinKind,
                                            &kScanFillKind};
// The clip kind is needed here: the clipping column and the polygon overlays both read the passes
// it collects.
constexpr const StepKind* kClippedKinds[] = {&kBresenhamLineKind, &kPolygonClipKind,
                                             &kScanFillJoinKind, &kScanFillKind};

}  // namespace

extern const AlgorithmTeaching kFilledPolygonTeaching;
constinit const AlgorithmTeaching kFilledPolygonTeaching{
    .algorithm = Algorithm::kFilledPolygonVertex,
    .commandName = "filled-polygon",
    .title = "Filled polygon",
    .columns = kFilledColumns,
    .values = FilledValues,
    .kinds = kFilledKinds,
    .overlays = FilledOverlays,
};

extern const AlgorithmTeaching kClippedPolygonTeaching;
constinit const AlgorithmTeaching kClippedPolygonTeaching{
    .algorithm = Algorithm::kClippedPolygonVertex,
    .commandName = "clipped-polygon",
    .title = "Clipped polygon",
    .columns = kClippedColumns,
    .values = ClippedValues,
    .kinds = kClippedKinds,
    .overlays = ClippedOverlays,
};

}  // namespace velnor
