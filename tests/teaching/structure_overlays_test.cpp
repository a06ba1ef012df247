// Where the structures of a replay are drawn: cell boxes and centres by the
// view's geometry, the clip window's nine regions with their outcodes, the
// scan-line fill's span and edges, and the flood fill's stack, worked by hand.
#include "teaching/structure_overlays.h"

#include <gtest/gtest.h>

#include <vector>

#include "region/flood_fill.h"
#include "teaching_rig.h"

namespace velnor {
namespace {

using testing::TeachingRig;

constexpr ColorRef kBlack = 0x000000;
// A 21 x 21 grid of 18-pixel cells: column i's interior runs from
// 18 (i + 1) + 21 up to, not including, 18 (i + 2) + 20; rows likewise.
constexpr FieldLayout kLayout{21, 18};

PixelBox InteriorOf(int x, int y) {
  const int column = x + 10;
  const int row = 10 - y;
  return {18 * (column + 1) + 21, 18 * (row + 1) + 21, 18 * (column + 2) + 20, 18 * (row + 2) + 20};
}

TEST(StructureGeometryTest, BoxesAndCentresFollowTheViewsCells) {
  EXPECT_EQ(CellRangeBox(kLayout, 3, -2, 3, -2), InteriorOf(3, -2));
  // A range in any order, cut to the grid (x and y run -10 .. 10).
  const PixelBox wide{InteriorOf(-10, 2).left, InteriorOf(-10, 2).top, InteriorOf(4, 2).right,
                      InteriorOf(4, 2).bottom};
  EXPECT_EQ(CellRangeBox(kLayout, 4, 2, -40, 2), wide);
  EXPECT_EQ(CellRangeBox(kLayout, 11, 0, 30, 0), std::nullopt);
  EXPECT_EQ(CellRangeBox(FieldLayout{21, 1}, 0, 0, 0, 0), std::nullopt);  // no interior shows

  // A cell's centre is the middle of its interior; halves fall between cells.
  const PixelBox box = InteriorOf(2, 1);
  EXPECT_EQ(CellCentre(kLayout, 2, 1),
            (PixelPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2}));
  EXPECT_EQ(CellCentre(kLayout, 2.5, 1).x - CellCentre(kLayout, 2, 1).x, 9);
}

TEST(StructureGeometryTest, NineRegionsCarryTheirOutcodes) {
  TeachingRig rig(21);
  rig.teaching.field().Run({Algorithm::kClipRect, Corners{-2, -1, 3, 4}, 0});
  rig.teaching.field().Run({Algorithm::kClippedLine, Line{-8, 0, 8, 6}, kBlack});
  RecordTracer tracer(rig.teaching.liveField(), rig.teaching.polygons());
  const RecordTrace& trace = tracer.TraceOf(*rig.teaching.lastRecord(), 0);
  ASSERT_EQ(trace.status, TraceStatus::kTraced);
  const std::vector<Overlay> overlays =
      StructureOverlays(*rig.teaching.lastRecord(), trace, 1, kLayout);

  std::vector<std::string> codes;
  for (const Overlay& o : overlays) {
    if (o.kind == OverlayKind::kClipRegion) codes.push_back(o.text);
  }
  // Top row first, left to right: above-left, above, above-right, ...
  EXPECT_EQ(codes, (std::vector<std::string>{"1001", "1000", "1010", "0001", "0000", "0010", "0101",
                                             "0100", "0110"}));
  // The middle region is the rectangle itself; the corner one reaches the grid's corner.
  EXPECT_EQ(overlays[4].box, (PixelBox{InteriorOf(-2, 4).left, InteriorOf(-2, 4).top,
                                       InteriorOf(3, -1).right, InteriorOf(3, -1).bottom}));
  EXPECT_EQ(overlays[0].box, (PixelBox{InteriorOf(-10, 10).left, InteriorOf(-10, 10).top,
                                       InteriorOf(-3, 5).right, InteriorOf(-3, 5).bottom}));
  // Both ends, at their cells: (-8, 0) left, (8, 6) right and above.
  ASSERT_EQ(overlays.size(), 11u);
  EXPECT_EQ(overlays[9].kind, OverlayKind::kOutcode);
  EXPECT_EQ(overlays[9].text, "0001");
  EXPECT_EQ(overlays[9].box, InteriorOf(-8, 0));
  EXPECT_EQ(overlays[10].text, "1010");
  EXPECT_EQ(OutcodeOf(3, 4, ClipRectangle{-2, 4, 3, -1}), 0);  // the border is inside
}

TEST(StructureGeometryTest, ClippedPolygonsLabelsStandClearOfEachOther) {
  TeachingRig rig(21);
  rig.teaching.field().Run({Algorithm::kClipRect, Corners{-5, -5, 5, 5}, 0});
  rig.teaching.field().Run({Algorithm::kClippedPolygonVertex, Vertex{0, 0}, kBlack});
  rig.teaching.field().Run({Algorithm::kClippedPolygonVertex, Vertex{10, 0}, kBlack});
  RecordTracer tracer(rig.teaching.liveField(), rig.teaching.polygons());
  tracer.NoteInputs();
  rig.teaching.field().Run({Algorithm::kClippedPolygonClosing, Vertex{0, 4}, kBlack});
  const RecordTrace& trace = tracer.TraceOf(*rig.teaching.lastRecord(), 1);
  ASSERT_EQ(trace.status, TraceStatus::kTraced);
  const std::vector<Overlay> overlays =
      StructureOverlays(*rig.teaching.lastRecord(), trace, 1, FieldLayout{21, 6});

  std::vector<const Overlay*> polygons;
  for (const Overlay& o : overlays) {
    if (o.kind == OverlayKind::kClipPolygon) polygons.push_back(&o);
  }
  ASSERT_EQ(polygons.size(), 4u);
  EXPECT_EQ(polygons[2]->text, "after right");
  EXPECT_EQ(polygons[3]->text, "after bottom");
  // At the start window's 6-pixel cells their first vertices, (0, 0) and
  // (5, 0), lie 30 pixels apart: labels set there stood on one another.
  EXPECT_EQ(polygons[3]->points.front().x - polygons[2]->points.front().x, 30);
  EXPECT_EQ(polygons[3]->points.front().y, polygons[2]->points.front().y);
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const PixelBox& a = polygons[i]->box;
    EXPECT_EQ(a.right - a.left, kClipPolygonLabelWidth) << polygons[i]->text;
    EXPECT_EQ(a.bottom - a.top, kClipPolygonLabelHeight) << polygons[i]->text;
    for (std::size_t j = 0; j < i; ++j) {
      const PixelBox& b = polygons[j]->box;
      const bool overlap =
          a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      EXPECT_FALSE(overlap) << polygons[i]->text << " over " << polygons[j]->text;
    }
  }
}

TEST(StructureGeometryTest, ScanFillRowShowsItsSpanAndItsActiveEdges) {
  TeachingRig rig(21);
  for (const Vertex v : {Vertex{0, 0}, Vertex{4, 0}, Vertex{4, 3}}) {
    rig.teaching.field().Run({Algorithm::kFilledPolygonVertex, v, kBlack});
  }
  RecordTracer tracer(rig.teaching.liveField(), rig.teaching.polygons());
  tracer.NoteInputs();
  rig.teaching.field().Run({Algorithm::kFilledPolygonClosing, Vertex{0, 3}, kBlack});
  const RecordTrace& trace = tracer.TraceOf(*rig.teaching.lastRecord(), 1);
  ASSERT_EQ(trace.status, TraceStatus::kTraced);
  // Nine outline writes, five of row 0's bottom edge, then row 1's span.
  const std::vector<Overlay> overlays =
      StructureOverlays(*rig.teaching.lastRecord(), trace, 9 + 5 + 2, kLayout);
  ASSERT_EQ(overlays.size(), 3u);
  EXPECT_EQ(overlays[0].kind, OverlayKind::kSpan);
  EXPECT_EQ(overlays[0].box, (PixelBox{InteriorOf(0, 1).left, InteriorOf(0, 1).top,
                                       InteriorOf(4, 1).right, InteriorOf(4, 1).bottom}));
  // The two sides, from row 1 up to row 3, through the cells' centres.
  EXPECT_EQ(overlays[1].kind, OverlayKind::kActiveEdge);
  EXPECT_EQ(overlays[1].points,
            (std::vector<PixelPoint>{CellCentre(kLayout, 0, 1), CellCentre(kLayout, 0, 3)}));
  EXPECT_EQ(overlays[1].box, InteriorOf(0, 1));
  EXPECT_EQ(overlays[2].points,
            (std::vector<PixelPoint>{CellCentre(kLayout, 4, 1), CellCentre(kLayout, 4, 3)}));
  // The outline's writes have no fill structures.
  EXPECT_TRUE(StructureOverlays(*rig.teaching.lastRecord(), trace, 3, kLayout).empty());
}

TEST(StructureGeometryTest, FloodFrontierIsTheStackOfWaitingInvocations) {
  TeachingRig rig(5);
  rig.teaching.field().Run({Algorithm::kFill4, Seed{0, 0, kNoCell}, kBlack});
  RecordTracer tracer(rig.teaching.liveField(), rig.teaching.polygons());
  const RecordTrace& trace = tracer.TraceOf(*rig.teaching.lastRecord(), 0);
  ASSERT_EQ(trace.status, TraceStatus::kTraced);
  const OperationRecord& record = *rig.teaching.lastRecord();
  // (0, 0), (1, 0), (2, 0), then up to (2, 1), left to (1, 1), (0, 1): each
  // nests one deeper and leaves the cell it came from waiting.
  EXPECT_TRUE(FloodFrontier(record, trace, 1).empty());
  EXPECT_EQ(FloodFrontier(record, trace, 4), (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(FloodFrontier(record, trace, 6),
            (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}}));
  // Later writes come back down the stack: the frontier is always the
  // invocations below the painting one.
  const StepState state = trace.StateOf(14);
  const auto* step = state.As<FloodFillStep>();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(FloodFrontier(record, trace, 14).size(), static_cast<std::size_t>(step->depth - 1));
  const std::vector<Overlay> overlays = StructureOverlays(record, trace, 4, FieldLayout{5, 18});
  ASSERT_EQ(overlays.size(), 3u);
  EXPECT_EQ(overlays[0].kind, OverlayKind::kFloodFrontier);
}

// A replay's frames ask for the frontier position after position, forward
// and back; the kept walk must answer as a walk from the first write.
TEST(StructureGeometryTest, KeptFloodFrontierWalkAnswersAsAFreshOne) {
  TeachingRig rig(9);
  rig.teaching.field().Run({Algorithm::kBresenhamCircle, Circle{0, 0, 3}, kBlack});
  rig.teaching.field().Run({Algorithm::kFill4, Seed{0, 0, kNoCell}, kBlack});
  RecordTracer tracer(rig.teaching.liveField(), rig.teaching.polygons());
  const OperationRecord& record = *rig.teaching.lastRecord();
  const RecordTrace& trace = tracer.TraceOf(record, 0);
  ASSERT_EQ(trace.status, TraceStatus::kTraced);
  const std::int64_t total = record.totalWrites();
  FloodFrontierWalk walk;
  for (const std::int64_t k : {std::int64_t{0}, std::int64_t{5}, std::int64_t{6}, total / 2,
                               std::int64_t{2}, total, total - 1, total, std::int64_t{1}}) {
    EXPECT_EQ(walk.At(record, trace, k), FloodFrontier(record, trace, k)) << "at write " << k;
  }
  // Another record starts the walk again.
  rig.teaching.field().Run({Algorithm::kFill4, Seed{0, 0, kNoCell}, 0x0000FF});
  const OperationRecord& next = *rig.teaching.lastRecord();
  RecordTracer nextTracer(rig.teaching.liveField(), rig.teaching.polygons());
  const RecordTrace& nextTrace = nextTracer.TraceOf(next, 0);
  EXPECT_EQ(walk.At(next, nextTrace, 7), FloodFrontier(next, nextTrace, 7));
}

}  // namespace
}  // namespace velnor
