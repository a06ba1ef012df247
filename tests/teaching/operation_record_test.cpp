// Operation records: what Teaching's field keeps of each operation, checked
// against a write observer on an unrecorded field that runs the same calls.
#include "teaching/operation_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_observer.h"
#include "teaching_rig.h"

namespace velnor {
namespace {

using testing::TeachingRig;

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kBlue = 0xFF0000;

// An even size puts the centre off the middle: x runs from -10 to 9, y from
// -9 to 10, so a test that mirrors the wrong way shows.
constexpr int kEvenSize = 20;
bool InEvenGrid(int x, int y) { return x >= -10 && x <= 9 && y >= -9 && y <= 10; }

TEST(OperationRecordTest, KeepsWhatTheObserverSawAndPaintsWhatTheFieldAlonePaints) {
  const struct {
    const char* name;
    Operation operation;
    Operation before{};  // run first when it is one, unrecorded
  } operations[] = {
      {"DDA Line", {Algorithm::kDdaLine, Line{-12, 3, 8, -5}, kRed}},
      {"BRE Line", {Algorithm::kBresenhamLine, Line{0, 12, 4, -3}, kGreen}},
      {"Modified BRE Line", {Algorithm::kIntensityLine, Line{-3, -9, 11, 0}}},
      {"BRE Circle", {Algorithm::kBresenhamCircle, Circle{5, 5, 6}, kBlue}},
      {"MI Circle", {Algorithm::kMichenerCircle, Circle{-9, -9, 3}, kRed}},
      {"Clipped line",
       {Algorithm::kClippedLine, Line{-10, 0, 10, 2}, kGreen},
       {Algorithm::kClipRect, Corners{4, -4, -4, 4}}},  // the clip rectangle itself writes no cell
      {"4x Fill", {Algorithm::kFill4, Seed{-8, 8, kNoCell}, kBlue}},
      {"Filled polygon vertex", {Algorithm::kFilledPolygonVertex, Vertex{-6, -6}, kRed}},
      {"Filled polygon vertex", {Algorithm::kFilledPolygonVertex, Vertex{2, -7}, kRed}},
      {"Filled polygon closing", {Algorithm::kFilledPolygonClosing, Vertex{-1, 3}, kRed}},
      {"Clipped polygon vertex", {Algorithm::kClippedPolygonVertex, Vertex{-8, 0}, kGreen}},
      {"Clipped polygon vertex", {Algorithm::kClippedPolygonVertex, Vertex{8, -2}, kGreen}},
      {"Clipped polygon closing", {Algorithm::kClippedPolygonClosing, Vertex{0, 9}, kGreen}},
      {"3x3 filter", {Algorithm::kFilter3x3, Mask{1}}},
  };

  TeachingRig rig(kEvenSize);
  for (const auto& operation : operations) {
    SCOPED_TRACE(operation.name);
    const std::vector<ColorRef> before = CellsOf(rig.reference);
    std::vector<ObservedWrite> seen;
    {
      RecordingObserver observer(rig.reference);
      if (operation.before.algorithm != Algorithm::kNone) rig.referenceCore.Run(operation.before);
      rig.referenceCore.Run(operation.operation);
      seen = observer.writes;
    }
    if (operation.before.algorithm != Algorithm::kNone) rig.teaching.field().Run(operation.before);
    rig.teaching.field().Run(operation.operation);

    const OperationRecord* record = rig.teaching.lastRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name(), operation.name);
    EXPECT_EQ(record->operation(), operation.operation);
    EXPECT_EQ(record->size(), kEvenSize);
    EXPECT_EQ(std::vector<ColorRef>(record->before().begin(), record->before().end()), before);
    EXPECT_EQ(CellsOf(rig.field), CellsOf(rig.reference));

    // The counts first: a line's or a circle's writes outside the grid are
    // counted as they happen and listed only when the list is read.
    std::int64_t outside = 0;
    for (const ObservedWrite& w : seen) outside += InEvenGrid(w.x, w.y) ? 0 : 1;
    EXPECT_EQ(record->totalWrites(), static_cast<std::int64_t>(seen.size()));
    EXPECT_EQ(record->listedWrites(), static_cast<std::int64_t>(seen.size()));
    EXPECT_EQ(record->outsideWrites(), outside);
    ASSERT_EQ(record->writes().size(), seen.size());
    for (std::size_t k = 0; k < seen.size(); ++k) {
      const CellWrite& w = record->writes()[k];
      const bool inside = InEvenGrid(seen[k].x, seen[k].y);
      EXPECT_EQ(w, (CellWrite{seen[k].x, seen[k].y, seen[k].color, inside})) << "write " << k + 1;
    }

    const bool filter = record->name() == "3x3 filter";
    EXPECT_EQ(record->changesWithoutWrites(), filter);
    EXPECT_EQ(record->replayable(), !filter);

    // The observer is gone once the operation is over: a write of a cell's
    // own colour straight into the field reaches no record.
    rig.field.SetCell(0, 0, rig.field.GetCell(0, 0));
    EXPECT_EQ(record->totalWrites(), static_cast<std::int64_t>(seen.size()));
  }
}

TEST(OperationRecordTest, IndexesEachCellsWritesInOrderUpToAGivenWrite) {
  RasterField field;
  field.Resize(5);
  OperationRecord record(Operation{}, field);
  // Write numbers:   1       2       3       4 (outside) 5       6
  const int cells[][2] = {{0, 0}, {1, 0}, {0, 0}, {3, 3}, {1, 0}, {0, 0}};
  for (const auto& cell : cells) record.Add(cell[0], cell[1], kRed);

  using Numbers = std::vector<std::int64_t>;
  const struct {
    int x, y;
    std::int64_t upTo;
    Numbers numbers;
  } cases[] = {
      {0, 0, 6, {1, 3, 6}}, {1, 0, 6, {2, 5}}, {0, 0, 5, {1, 3}}, {1, 0, 4, {2}},
      {0, 0, 0, {}},        {3, 3, 6, {}},     {-2, 2, 6, {}},    {2, -2, 6, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ") up to " << c.upTo);
    EXPECT_EQ(record.WritesAt(c.x, c.y, c.upTo), c.numbers);
    EXPECT_EQ(record.LastWriteAt(c.x, c.y, c.upTo), c.numbers.empty() ? 0 : c.numbers.back());
  }
  // A write after the index was built is found too.
  record.Add(1, 0, kRed);
  EXPECT_EQ(record.WritesAt(1, 0, 7), (Numbers{2, 5, 7}));
}

TEST(OperationRecordTest, ALineAtTheCapIsKeptWhole) {
  TeachingRig rig;
  // A Bresenham line makes one write per cell of its major axis, ends included.
  rig.teaching.field().Run(
      {Algorithm::kBresenhamLine, Line{0, 0, static_cast<int>(kMaxRecordedWrites) - 1, 0}, kRed});
  const OperationRecord* record = rig.teaching.lastRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->totalWrites(), kMaxRecordedWrites);
  EXPECT_EQ(static_cast<std::int64_t>(record->writes().size()), kMaxRecordedWrites);
  EXPECT_FALSE(record->tooLong());
  EXPECT_TRUE(rig.teaching.CanReplay());

  // The next record starts from an empty list, whatever memory it inherits.
  rig.teaching.field().Run({Algorithm::kBresenhamLine, Line{0, 0, 2, 0}, kGreen});
  ASSERT_EQ(rig.teaching.lastRecord()->writes().size(), 3u);
  EXPECT_EQ(rig.teaching.lastRecord()->writes()[2], (CellWrite{2, 0, kGreen, true}));
}

TEST(OperationRecordTest, HandsOnTheMemoryOfOrdinaryListsOnly) {
  RasterField field;
  const auto recordOf = [&field](std::size_t writes) {
    OperationRecord record({Algorithm::kFill4, Seed{}, kRed}, field);
    for (std::size_t k = 0; k < writes; ++k) record.Add(0, 0, kRed);
    return std::move(record).TakeBuffers();
  };
  OperationRecord::Buffers ordinary = recordOf(1000);
  EXPECT_GE(ordinary.writes.capacity(), 1000u);
  EXPECT_EQ(ordinary.before.size(), static_cast<std::size_t>(field.size * field.size));
  EXPECT_EQ(recordOf(OperationRecord::kMaxReusedWrites + 1).writes.capacity(), 0u);

  OperationRecord next({Algorithm::kDdaLine, Line{}, kRed}, field, std::move(ordinary));
  EXPECT_TRUE(next.writes().empty());
  EXPECT_EQ(next.before()[0], kEmptyCell);
}

TEST(OperationRecordTest, ALineBeyondTheCapIsCountedButNeitherKeptNorReplayable) {
  TeachingRig rig;  // 21 x 21: the cells x = 0 .. 10 of row 0 are inside
  rig.teaching.field().Run(
      {Algorithm::kBresenhamLine, Line{0, 0, static_cast<int>(kMaxRecordedWrites) + 9, 0}, kRed});
  const OperationRecord* record = rig.teaching.lastRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->totalWrites(), kMaxRecordedWrites + 10);
  EXPECT_EQ(record->outsideWrites(), kMaxRecordedWrites + 10 - 11);
  EXPECT_TRUE(record->tooLong());
  EXPECT_FALSE(record->replayable());
  // The list is given back, not merely emptied (an empty vector that never
  // held anything has no buffer in the standard libraries we build with).
  EXPECT_TRUE(record->writes().empty());
  EXPECT_EQ(record->writes().data(), nullptr);
  EXPECT_EQ(WritesCsv(*record), WritesCsvSource(*record) + "number,x,y,colour,inside\n");
  EXPECT_EQ(record->WritesAt(5, 0, record->totalWrites()), std::vector<std::int64_t>{});

  EXPECT_EQ(rig.field.GetCell(10, 0), kRed);  // the field was painted all the same
  EXPECT_FALSE(rig.teaching.CanReplay());
  rig.teaching.StartReplay();
  EXPECT_FALSE(rig.teaching.replaying());
}

TEST(ColourTextTest, HexColourAndGreyLevel) {
  const struct {
    ColorRef color;
    const char* hex;
    std::optional<int> grey;
  } cases[] = {
      {0x0000FF, "#FF0000", std::nullopt},  // red sits in the low byte
      {0x00FF00, "#00FF00", std::nullopt},
      {0xFF0000, "#0000FF", std::nullopt},
      {0x123456, "#563412", std::nullopt},
      {0x0A0B0C, "#0C0B0A", std::nullopt},
      {0x808080, "#808080", 128},
      {0x000000, "#000000", 0},
      {0xFEFEFE, "#FEFEFE", 254},
      {kEmptyCell, "#FFFFFF", std::nullopt},  // empty, not the lightest grey
      {0x80808080, "#808080", 128},           // the unused top byte plays no part
      {0x808081, "#818080", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexColor(c.color), c.hex) << std::hex << c.color;
    EXPECT_EQ(GreyLevelOf(c.color), c.grey) << std::hex << c.color;
  }
}

TEST(WritesCsvTest, FirstLineNamesTheOperationAndItsInputInFiveFields) {
  const struct {
    Operation operation;
    const char* line;
  } cases[] = {
      {{Algorithm::kMichenerCircle, Circle{1, -2, 3}, kRed},
       "# MI Circle,\"centre (1, -2), radius 3\",#FF0000,9 x 9 grid,\n"},
      {{Algorithm::kIntensityLine, Line{-3, 0, 2, 1}},
       "# Modified BRE Line,\"from (-3, 0) to (2, 1)\",grey levels,9 x 9 grid,\n"},
      {{Algorithm::kFill4, Seed{0, 0, kNoCell}, kGreen},
       "# 4x Fill,\"seed (0, 0)\",#00FF00,9 x 9 grid,\n"},
      {{Algorithm::kFilledPolygonVertex, Vertex{2, 2}, kRed},
       "# Filled polygon vertex,\"vertex (2, 2)\",#FF0000,9 x 9 grid,\n"},
  };
  for (const auto& c : cases) {
    TeachingRig rig(9);
    rig.teaching.field().Run(c.operation);
    ASSERT_NE(rig.teaching.lastRecord(), nullptr);
    const std::string csv = WritesCsv(*rig.teaching.lastRecord());
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), c.line);
    // The header a reader looks for is a line of its own, right after.
    EXPECT_EQ(csv.substr(csv.find('\n') + 1, 25), "number,x,y,colour,inside\n");
  }
}

TEST(WritesCsvTest, OneLinePerWriteWithItsPlace) {
  TeachingRig rig(5);  // x and y from -2 to 2
  rig.teaching.field().Run({Algorithm::kBresenhamLine, Line{-1, 1, 3, 1}, kRed});
  ASSERT_NE(rig.teaching.lastRecord(), nullptr);
  EXPECT_EQ(WritesCsv(*rig.teaching.lastRecord()),
            "# BRE Line,\"from (-1, 1) to (3, 1)\",#FF0000,5 x 5 grid,\n"
            "number,x,y,colour,inside\n"
            "1,-1,1,#FF0000,inside\n"
            "2,0,1,#FF0000,inside\n"
            "3,1,1,#FF0000,inside\n"
            "4,2,1,#FF0000,inside\n"
            "5,3,1,#FF0000,outside\n");
}

}  // namespace
}  // namespace velnor
