// Lines: each case lists the cells an operation writes, in write order.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "field/raster_field.h"
#include "line_reference.h"
#include "recording_observer.h"

namespace {

constexpr ColorRef kBlue = 0xFF0000;

// One table row holds the end points and the full write sequence. Order and duplicates count, so a
// comparison checks when and how often a cell is written, not just which cells end up painted.
struct LineCase {
  int x0, y0, x1, y1;
  std::vector<Cell> cells;
};

// Ties decide whether a line and its reverse share cells. For (0, 0) -> (5, 2) the error starts at
// 2 x 2 - 5 = -1 and changes by even amounts, so it never reaches 0 and both directions list the
// same cells. (0, 0) -> (6, 3) starts at 0 and meets a tie on every other pass.
TEST(BresenhamLineTest, WritesTheCellsOfEachOctantInOrder) {
  const std::vector<LineCase> cases = {
      {0, 0, 0, 0, {{0, 0}}},
      // The error term starts at 0, so the first pass already steps y.
      {0, 0, 6, 3, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}},
      // Reversed, the ties step the other way: not the same cells.
      {6, 3, 0, 0, {{6, 3}, {5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {0, 0, 3, 6, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {3, 6}}},
      {0, 0, -4, 2, {{0, 0}, {-1, 1}, {-2, 1}, {-3, 2}, {-4, 2}}},
      {0, 0, 3, -3, {{0, 0}, {1, -1}, {2, -2}, {3, -3}}},
      {2, -1, -2, -1, {{2, -1}, {1, -1}, {0, -1}, {-1, -1}, {-2, -1}}},
      {0, 2, 0, -1, {{0, 2}, {0, 1}, {0, 0}, {0, -1}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    EXPECT_EQ(BresenhamCells(c.x0, c.y0, c.x1, c.y1), c.cells);
  }
}

TEST(BresenhamLineTest, DropsTheCellsBeyondTheGridEdge) {
  RasterField field;
  // Cells 31 to 40 lie beyond the grid. The loop below also reads the left half, so a write that
  // wrapped around to the other side would show up.
  field.DrawLineBresenham(20, 0, 40, 0, kBlue);
  for (int x = -30; x <= 30; ++x) {
    EXPECT_EQ(field.GetCell(x, 0), x >= 20 ? kBlue : kEmptyCell) << x;
  }
}

// The cells after the start fit the floor of a running point that begins half a cell towards the
// end point. For (0, 0) -> (6, -3) it starts at (0.5, -0.5) and adds (1, -0.5) per pass: (0, -1),
// (1, -1), (2, -2), until (6.5, -3.5) gives (6, -4). Floor rounds down on both sides of zero,
// hence the extra cell towards smaller coordinates.
TEST(DdaLineTest, WritesTheStartCellThenOneCellPerPass) {
  const std::vector<LineCase> cases = {
      {0, 0, 0, 0, {{0, 0}}},
      {3, 2, 3, 2, {{3, 2}}},
      {0, 0, 6, 0, {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}},
      // Toward smaller x the run is shifted and ends one cell beyond the end.
      {0, 0, -6, 0, {{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}, {-5, 0}, {-6, 0}, {-7, 0}}},
      {0, 0, 0, -6, {{0, 0}, {0, -1}, {0, -2}, {0, -3}, {0, -4}, {0, -5}, {0, -6}, {0, -7}}},
      {0, 0, 6, 6, {{0, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
      {0,
       0,
       -6,
       -6,
       {{0, 0}, {-1, -1}, {-2, -2}, {-3, -3}, {-4, -4}, {-5, -5}, {-6, -6}, {-7, -7}}},
      // The end cell (6, -3) is not painted.
      {0, 0, 6, -3, {{0, 0}, {0, -1}, {1, -1}, {2, -2}, {3, -2}, {4, -3}, {5, -3}, {6, -4}}},
      {0, 0, -6, 3, {{0, 0}, {-1, 0}, {-2, 1}, {-3, 1}, {-4, 2}, {-5, 2}, {-6, 3}, {-7, 3}}},
      {0, 0, -5, -2, {{0, 0}, {-1, -1}, {-2, -1}, {-3, -2}, {-4, -2}, {-5, -3}, {-6, -3}}},
      // Three additions of 1/6 stay just below 1.0: the fourth pass paints (3, 0).
      {0, 0, 6, 1, {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}}},
      {0, 0, 1, 6, {{0, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}}},
      {0,
       0,
       -1,
       -6,
       {{0, 0}, {-1, -1}, {-1, -2}, {-1, -3}, {-1, -4}, {-2, -5}, {-2, -6}, {-2, -7}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    EXPECT_EQ(DdaCells(c.x0, c.y0, c.x1, c.y1), c.cells);
  }
}

TEST(DdaLineTest, AccumulatedSumsDecideHalfwayPoints) {
  // Nine additions of 1/18 land just above 1.0, so the tenth pass already
  // paints row 1; a recomputed start + k * inc would give exactly 1.5 - 0.5.
  std::vector<Cell> expected = {{0, 0}};
  for (int x = 0; x <= 8; ++x) expected.push_back({x, 0});
  for (int x = 9; x <= 18; ++x) expected.push_back({x, 1});
  EXPECT_EQ(DdaCells(0, 0, 18, 1), expected);
}

TEST(DdaLineTest, DropsTheCellsBeyondTheGridEdge) {
  RasterField field;
  RecordingObserver observer(field);
  // Ten steps write x = 25 twice and then 26 to 35, of which 31 to 35 fall off the grid. The
  // observer is told of those too, while GetCell below sees just the stored cells.
  field.DrawLineDDA(25, 0, 35, 0, kBlue);
  EXPECT_EQ(observer.writes.size(), 12u);  // steps + 2, the hidden ones included
  for (int x = -30; x <= 30; ++x) {
    EXPECT_EQ(field.GetCell(x, 0), x >= 25 ? kBlue : kEmptyCell) << x;
  }
}

struct LevelCase {
  int x0, y0, x1, y1;
  std::vector<std::pair<Cell, int>> cells;  // cell and grey level
};

// The start cell has its own rule: 200 for a single point, otherwise half of 200 x minor / major.
// So a horizontal line starts at 0 and a diagonal at 100.
TEST(IntensityLineTest, PaintsBresenhamCellsInGreyLevels) {
  const std::vector<LevelCase> cases = {
      {0, 0, 0, 0, {{{0, 0}, 200}}},
      {0, 0, 3, 0, {{{0, 0}, 0}, {{1, 0}, 100}, {{2, 0}, 100}, {{3, 0}, 100}}},
      {0, 0, 0, 2, {{{0, 0}, 0}, {{0, 1}, 100}, {{0, 2}, 100}}},
      {0, 0, 2, 2, {{{0, 0}, 100}, {{1, 1}, 100}, {{2, 2}, 100}}},
      {0,
       0,
       6,
       3,
       {{{0, 0}, 50},
        {{1, 1}, 0},
        {{2, 1}, 100},
        {{3, 2}, 0},
        {{4, 2}, 100},
        {{5, 3}, 0},
        {{6, 3}, 100}}},
      {0,
       0,
       6,
       2,
       {{{0, 0}, 33},
        {{1, 0}, 166},
        {{2, 1}, 33},
        {{3, 1}, 100},
        {{4, 1}, 166},
        {{5, 2}, 33},
        {{6, 2}, 100}}},
      {0,
       0,
       -6,
       -2,
       {{{0, 0}, 33},
        {{-1, 0}, 166},
        {{-2, -1}, 33},
        {{-3, -1}, 100},
        {{-4, -1}, 166},
        {{-5, -2}, 33},
        {{-6, -2}, 100}}},
      {0,
       0,
       5,
       1,
       {{{0, 0}, 20}, {{1, 0}, 140}, {{2, 0}, 180}, {{3, 1}, 20}, {{4, 1}, 60}, {{5, 1}, 100}}},
      {0,
       0,
       3,
       5,
       {{{0, 0}, 60}, {{1, 1}, 20}, {{1, 2}, 140}, {{2, 3}, 60}, {{2, 4}, 180}, {{3, 5}, 100}}},
      {1,
       1,
       7,
       4,
       {{{1, 1}, 50},
        {{2, 2}, 0},
        {{3, 2}, 100},
        {{4, 3}, 0},
        {{5, 3}, 100},
        {{6, 4}, 0},
        {{7, 4}, 100}}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    RasterField field;
    RecordingObserver observer(field);
    field.DrawLineIntensity(c.x0, c.y0, c.x1, c.y1);
    std::vector<ObservedWrite> expected;
    for (const auto& [cell, level] : c.cells) {
      // Multiplying by 0x010101 copies the level into all three channels, so 100 becomes 0x646464.
      // This holds while the level fits in one byte.
      expected.push_back({cell.x, cell.y, static_cast<ColorRef>(level) * 0x010101u});
    }
    EXPECT_EQ(observer.writes, expected);
  }
}

// The intensity line as its steps read, dividing on every pass; the real one
// carries the quotient along instead and must give the same levels.
std::vector<ObservedWrite> ReferenceIntensity(int x0, int y0, int x1, int y1) {
  // Widened before subtracting, so end points far apart cannot overflow the difference.
  std::int64_t dx = std::int64_t{x1} - x0, dy = std::int64_t{y1} - y0;
  const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
  dx = dx < 0 ? -dx : dx;
  dy = dy < 0 ? -dy : dy;
  const bool swapped = dx < dy;
  const std::int64_t major = swapped ? dy : dx, minor = swapped ? dx : dy;
  // With major above 0, e stays in [0, 400 x major): below the threshold a pass adds 400 x minor
  // and remains under 400 x major; at or above it, the subtraction leaves at least 0 once the
  // addition is done. Levels after the start cell are therefore 0 to 199.
  std::int64_t e = 200 * major;
  const std::int64_t threshold = 400 * major - 400 * minor;
  int x = x0, y = y0;
  std::vector<ObservedWrite> writes;
  const auto grey = [](std::int64_t level) { return static_cast<ColorRef>(level * 0x010101); };
  // A zero-length line has major 0: the fixed level 200 avoids dividing by it, and the loop below
  // does not run.
  writes.push_back({x, y, grey(major == 0 ? 200 : (200 * minor / major) / 2)});
  for (std::int64_t i = 0; i < major; ++i) {
    // The test uses e as the previous pass left it. For (0, 0) -> (6, 2) the threshold is 1600: e
    // = 1200 keeps y and rises to 2000, level 166; the next pass steps y, and e becomes 2000 -
    // 2400 + 800 = 400, level 33.
    if (e >= threshold) {
      (swapped ? x : y) += swapped ? sx : sy;
      e -= 400 * major;
    }
    (swapped ? y : x) += swapped ? sy : sx;
    e += 400 * minor;
    writes.push_back({x, y, grey((e / major) / 2)});
  }
  return writes;
}

TEST(LinePropertiesTest, RandomLinesKeepTheirInvariants) {
  // The standard fixes the engine's sequence but not the distribution's, so another library may
  // draw other lines from this seed. The end points in the trace are what reproduces a failure.
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> coordinate(-80, 80);
  for (int i = 0; i < 3000; ++i) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    SCOPED_TRACE(testing::Message()
                 << "reproduce with (" << x0 << ", " << y0 << ") -> (" << x1 << ", " << y1 << ")");
    const std::vector<Cell> bresenham = BresenhamCells(x0, y0, x1, y1);
    const std::size_t major = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    ASSERT_EQ(bresenham.size(), major + 1);
    ASSERT_EQ(bresenham.back(), (Cell{x1, y1}));
    for (std::size_t k = 1; k < bresenham.size(); ++k) {
      // One step per pass: a neighbour, never the same cell twice.
      ASSERT_LE(std::abs(bresenham[k].x - bresenham[k - 1].x), 1);
      ASSERT_LE(std::abs(bresenham[k].y - bresenham[k - 1].y), 1);
      ASSERT_NE(bresenham[k], bresenham[k - 1]);
    }

    RasterField field;
    RecordingObserver observer(field);
    field.DrawLineIntensity(x0, y0, x1, y1);
    const std::vector<ObservedWrite> reference = ReferenceIntensity(x0, y0, x1, y1);
    ASSERT_EQ(observer.writes, reference);
    // Both operations break ties the same way, so the grey line visits exactly the Bresenham
    // cells, in the same order.
    ASSERT_EQ(observer.cells(), bresenham);

    // A zero-length line is the start cell alone; otherwise major + 1 passes follow the start
    // cell.
    ASSERT_EQ(DdaCells(x0, y0, x1, y1).size(), major == 0 ? 1 : major + 2);
  }
}

// The longest lines the dialogs can type: 10^8 passes, almost all outside.
// One operation per test keeps each short in the sanitizer build.
void ExpectVisibleDiagonal(int operation) {
  RasterField field;
  if (operation == 0) field.DrawLineBresenham(-9999999, -9999999, 99999999, 99999999, kBlue);
  if (operation == 1) field.DrawLineDDA(-9999999, -9999999, 99999999, 99999999, kBlue);
  if (operation == 2) field.DrawLineIntensity(-9999999, -9999999, 99999999, 99999999);
  // On a diagonal minor equals major, so the threshold is 0 and e returns to 200 x major after
  // each pass. That gives level 200 / 2 = 100, which is 0x64 in each channel.
  const ColorRef expected = operation == 2 ? 0x646464 : kBlue;
  for (int x = -30; x <= 30; ++x) {
    for (int y = -30; y <= 30; ++y) {
      ASSERT_EQ(field.GetCell(x, y), x == y ? expected : kEmptyCell) << x << ", " << y;
    }
  }
}

TEST(LineExtremesTest, TypedRangeBresenhamDrawsTheVisibleDiagonal) { ExpectVisibleDiagonal(0); }

TEST(LineExtremesTest, TypedRangeDdaDrawsTheVisibleDiagonal) { ExpectVisibleDiagonal(1); }

TEST(LineExtremesTest, TypedRangeIntensityDrawsTheVisibleDiagonal) { ExpectVisibleDiagonal(2); }

TEST(LineExtremesTest, IntensityLevelsStaySoundPastThe32BitLimit) {
  // A major of 6 000 000 overflows 400 x major in 32 bits.
  const int x0 = -3000000, x1 = 3000000, y1 = 7;
  RasterField field;
  RecordingObserver observer(field);
  field.DrawLineIntensity(x0, 0, x1, y1);
  // The reference multiplies in 64 bits, so a wrapped product in the real line would show up as a
  // different level or cell.
  EXPECT_EQ(observer.writes, ReferenceIntensity(x0, 0, x1, y1));
}

TEST(LineExtremesTest, EndPointsAtTheIntLimitsAreFreeOfOverflow) {
  {
    RasterField field;
    RecordingObserver observer(field);
    // Only the coordinates are extreme: the deltas are -4 and 2, with a tie at the start, so y
    // steps on the first and third pass.
    field.DrawLineBresenham(INT_MAX, INT_MIN, INT_MAX - 4, INT_MIN + 2, kBlue);
    EXPECT_EQ(observer.cells(), (std::vector<Cell>{{INT_MAX, INT_MIN},
                                                   {INT_MAX - 1, INT_MIN + 1},
                                                   {INT_MAX - 2, INT_MIN + 1},
                                                   {INT_MAX - 3, INT_MIN + 2},
                                                   {INT_MAX - 4, INT_MIN + 2}}));
  }
  {
    // Toward smaller x the DDA ends one cell beyond the end point, which at
    // INT_MIN is no int any more: that write is skipped.
    RasterField field;
    RecordingObserver observer(field);
    // Three steps would give 3 + 2 = 5 writes; with the last one skipped, four remain.
    field.DrawLineDDA(INT_MIN + 3, 0, INT_MIN, 0, kBlue);
    EXPECT_EQ(
        observer.cells(),
        (std::vector<Cell>{{INT_MIN + 3, 0}, {INT_MIN + 2, 0}, {INT_MIN + 1, 0}, {INT_MIN, 0}}));
  }
  {
    RasterField field;
    RecordingObserver observer(field);
    field.DrawLineDDA(INT_MAX - 2, INT_MAX, INT_MAX, INT_MAX - 1, kBlue);
    EXPECT_EQ(observer.writes.size(), 4u);
    // The same observer keeps counting: the DDA line gave 2 + 2 = 4 writes, and two intensity
    // steps add 3.
    field.DrawLineIntensity(INT_MIN, INT_MAX, INT_MIN + 2, INT_MAX);
    EXPECT_EQ(observer.writes.size(), 7u);
  }
}

}  // namespace
