// The algorithm table's runs: each operation must make exactly the writes,
// cells and clip rectangle of the field call a hand-written line names.
#include "shell/algorithms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "field_cells.h"
#include "polygon/polygon_input.h"
#include "recording_observer.h"
#include "shell/commands.h"

namespace velnor {
namespace {

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kBlue = 0xFF0000;

// A field with something on it for the fills, the filter and the clipping
// to work on, and two vertices in each polygon list, so that a further
// vertex draws an edge and a closing fills.
struct Scene {
  Scene() {
    field.Resize(21);
    field.SetSpanPause(std::chrono::milliseconds(0));
    field.DrawLineBresenham(-10, -3, 10, 4, kGreen);
    field.SetClipRect(-4, -4, 4, 4);
    for (const PolygonVertex v : {PolygonVertex{-8, -8}, PolygonVertex{8, -8}}) {
      polygons.AddFilledPolygonVertex(v.x, v.y, kBlue, 0);
      polygons.AddClippedPolygonVertex(v.x, v.y, kBlue, 0);
    }
  }
  RasterField field;
  PolygonInput polygons{field};
};

TEST(AlgorithmTableTest, EachOperationRunsItsOwnFieldCall) {
  using Direct = std::function<void(RasterField&, PolygonInput&)>;
  const struct {
    Operation operation;
    Direct direct;
  } cases[] = {
      // (0, 0) to (4, -2): a tie at every other column, which DDA and
      // Bresenham settle apart, so a swapped row shows.
      {{Algorithm::kDdaLine, Line{0, 0, 4, -2}, kRed},
       [](RasterField& f, PolygonInput&) { f.DrawLineDDA(0, 0, 4, -2, kRed); }},
      {{Algorithm::kBresenhamLine, Line{0, 0, 4, -2}, kRed},
       [](RasterField& f, PolygonInput&) { f.DrawLineBresenham(0, 0, 4, -2, kRed); }},
      {{Algorithm::kIntensityLine, Line{-6, 1, 7, 5}},
       [](RasterField& f, PolygonInput&) { f.DrawLineIntensity(-6, 1, 7, 5); }},
      // The two circles make the same writes: these only tell a circle from the rest.
      {{Algorithm::kBresenhamCircle, Circle{1, -2, 6}, kRed},
       [](RasterField& f, PolygonInput&) { f.DrawCircleBresenham(1, -2, 6, kRed); }},
      {{Algorithm::kMichenerCircle, Circle{1, -2, 6}, kRed},
       [](RasterField& f, PolygonInput&) { f.DrawCircleMichener(1, -2, 6, kRed); }},
      {{Algorithm::kClippedLine, Line{-9, -7, 8, 6}, kRed},
       [](RasterField& f, PolygonInput&) { f.DrawClippedLine(-9, -7, 8, 6, kRed); }},
      {{Algorithm::kFill4, Seed{0, 8, kNoCell}, kRed},
       [](RasterField& f, PolygonInput&) { f.FloodFill4(0, 8, kRed, kNoCell); }},
      {{Algorithm::kFill4, Seed{0, 8, kGreen}, kRed},  // a target that is not the seed's
       [](RasterField& f, PolygonInput&) { f.FloodFill4(0, 8, kRed, kGreen); }},
      {{Algorithm::kFilledPolygonVertex, Vertex{0, 9}, kRed},
       [](RasterField&, PolygonInput& p) { p.AddFilledPolygonVertex(0, 9, kRed, 0); }},
      {{Algorithm::kFilledPolygonClosing, Vertex{0, 9}, kRed},
       [](RasterField&, PolygonInput& p) { p.AddFilledPolygonVertex(0, 9, kRed, 1); }},
      {{Algorithm::kClippedPolygonVertex, Vertex{0, 9}, kRed},
       [](RasterField&, PolygonInput& p) { p.AddClippedPolygonVertex(0, 9, kRed, 0); }},
      {{Algorithm::kClippedPolygonClosing, Vertex{0, 9}, kRed},
       [](RasterField&, PolygonInput& p) { p.AddClippedPolygonVertex(0, 9, kRed, 1); }},
      {{Algorithm::kFilter3x3, Mask{0}}, [](RasterField& f, PolygonInput&) { f.ApplyFilter(0); }},
      {{Algorithm::kFilter3x3, Mask{2}}, [](RasterField& f, PolygonInput&) { f.ApplyFilter(2); }},
      {{Algorithm::kClipRect, Corners{3, -1, -2, 5}},
       [](RasterField& f, PolygonInput&) { f.SetClipRect(3, -1, -2, 5); }},
      // An input of another kind than the row's, and no operation: nothing.
      {{Algorithm::kDdaLine, Circle{0, 0, 5}, kRed}, [](RasterField&, PolygonInput&) {}},
      {{Algorithm::kBresenhamCircle, Line{0, 0, 5, 5}, kRed}, [](RasterField&, PolygonInput&) {}},
      {Operation{}, [](RasterField&, PolygonInput&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "algorithm " << static_cast<int>(c.operation.algorithm));
    Scene viaTable;
    Scene direct;
    std::vector<ObservedWrite> tableWrites;
    std::vector<ObservedWrite> directWrites;
    {
      RecordingObserver observer(viaTable.field);
      RunOperation(viaTable.field, viaTable.polygons, c.operation);
      tableWrites = observer.writes;
    }
    {
      RecordingObserver observer(direct.field);
      c.direct(direct.field, direct.polygons);
      directWrites = observer.writes;
    }
    EXPECT_EQ(tableWrites, directWrites);
    EXPECT_EQ(CellsOf(viaTable.field), CellsOf(direct.field));
    const RasterField& a = viaTable.field;
    const RasterField& b = direct.field;
    EXPECT_EQ((std::vector{a.clipLeft, a.clipTop, a.clipRight, a.clipBottom}),
              (std::vector{b.clipLeft, b.clipTop, b.clipRight, b.clipBottom}));
    EXPECT_EQ(viaTable.polygons.filledPolygonCount(), direct.polygons.filledPolygonCount());
    EXPECT_EQ(viaTable.polygons.clippedPolygonCount(), direct.polygons.clippedPolygonCount());
  }
}

TEST(AlgorithmTableTest, ToolsTakeTheirColourOrNone) {
  // The operations that make their own colours, or none, drop the tool's.
  const struct {
    int tool;
    ColorRef color;
  } cases[] = {
      {kToolDdaLine, kRed}, {kToolIntensityLine, 0}, {kToolClipRect, 0},
      {kToolFill, kRed},    {kToolMiCircle, kRed},
  };
  for (const auto& c : cases) {
    const std::optional<Operation> operation = ToolOperation(c.tool, 1, 2, 3, 4, kRed);
    ASSERT_TRUE(operation.has_value()) << c.tool;
    EXPECT_EQ(operation->color, c.color) << c.tool;
  }
  EXPECT_EQ(ToolOperation(0, 1, 2, 3, 4, kRed), std::nullopt);
}

TEST(AlgorithmTableTest, EachToolEntersItsOperationAsItsRowSays) {
  // Written out by hand: the stroke from (1, 2) to (4, 6), five cells long.
  const struct {
    int tool;
    Operation operation;
    bool polygon;
  } cases[] = {
      {kToolDdaLine, {Algorithm::kDdaLine, Line{1, 2, 4, 6}, kRed}, false},
      {kToolBreLine, {Algorithm::kBresenhamLine, Line{1, 2, 4, 6}, kRed}, false},
      {kToolIntensityLine, {Algorithm::kIntensityLine, Line{1, 2, 4, 6}, 0}, false},
      {kToolBreCircle, {Algorithm::kBresenhamCircle, Circle{1, 2, 5}, kRed}, false},
      {kToolMiCircle, {Algorithm::kMichenerCircle, Circle{1, 2, 5}, kRed}, false},
      {kToolClippedLine, {Algorithm::kClippedLine, Line{1, 2, 4, 6}, kRed}, false},
      // A vertex is where the button comes up.
      {kToolFilledPolygon, {Algorithm::kFilledPolygonVertex, Vertex{4, 6}, kRed}, true},
      {kToolClippedPolygon, {Algorithm::kClippedPolygonVertex, Vertex{4, 6}, kRed}, true},
      {kToolFill, {Algorithm::kFill4, Seed{1, 2, kNoCell}, kRed}, false},
      {kToolClipRect, {Algorithm::kClipRect, Corners{1, 2, 4, 6}, 0}, false},
  };
  ASSERT_EQ(Tools().size(), std::size(cases));
  for (const auto& c : cases) {
    EXPECT_EQ(ToolOperation(c.tool, 1, 2, 4, 6, kRed), c.operation) << c.tool;
    EXPECT_EQ(IsPolygonTool(c.tool), c.polygon) << c.tool;
    ASSERT_NE(FindTool(c.tool), nullptr) << c.tool;
    EXPECT_EQ(FindTool(c.tool)->asksColor, c.operation.color != 0) << c.tool;
    EXPECT_EQ(FindTool(c.tool)->clearsHelpLine, c.polygon) << c.tool;
  }
  // The right button closes the list the tool's vertices went to.
  EXPECT_EQ(ToolAlgorithm(kToolFilledPolygon)->closing, Algorithm::kFilledPolygonClosing);
  EXPECT_EQ(ToolAlgorithm(kToolClippedPolygon)->closing, Algorithm::kClippedPolygonClosing);
  EXPECT_EQ(PolygonVertexAlgorithm(PolygonList::kClipped), Algorithm::kClippedPolygonVertex);
  EXPECT_EQ(FindTool(kCmdDrawBreLine), nullptr);  // a dialog's command is no tool
  EXPECT_FALSE(IsPolygonTool(kCmdDrawBreLine));
}

TEST(AlgorithmTableTest, TypedNumbersMakeTheInputOfTheirEntry) {
  const struct {
    Entry entry;
    std::vector<int> numbers;
    OperationInput input;
  } cases[] = {
      {Entry::kStroke, {1, 2, 3, 4}, Line{1, 2, 3, 4}},
      {Entry::kCircle, {1, 2, 3}, Circle{1, 2, 3}},
      {Entry::kSeed, {1, 2}, Seed{1, 2, kNoCell}},
      {Entry::kMask, {2}, Mask{2}},
      {Entry::kCorners, {1, 2, 3, 4}, Corners{1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    const EntryInfo& entry = EntryOf(c.entry);
    ASSERT_EQ(entry.numbers, static_cast<int>(c.numbers.size()));
    ASSERT_NE(entry.fromNumbers, nullptr);
    EXPECT_EQ(entry.fromNumbers(c.numbers), c.input);
    // The command line names as many numbers as the entry takes.
    std::istringstream names{std::string(entry.numberNames)};
    int named = 0;
    for (std::string name; names >> name;) ++named;
    EXPECT_EQ(named, entry.numbers) << entry.numberNames;
  }
  for (const Entry vertices : {Entry::kVertex, Entry::kClosingVertex}) {
    EXPECT_EQ(EntryOf(vertices).numbers, 0);
    EXPECT_EQ(EntryOf(vertices).numberNames, "X,Y X,Y ...");
  }
}

}  // namespace
}  // namespace velnor
