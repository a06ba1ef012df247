/*
 * Draws lines with DrawLineBresenham on a new RasterField and compares the result with hand-worked
 * tables and with the closed form in LineReference. How a line is checked depends on its length:
 * short ones are recorded in full and compared write by write, long ones are checked by an
 * observer while they are drawn, and the longest are judged only by the cells left painted. An
 * observer has to be attached before the draw call, since it sees only the writes made after that.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "field/raster_field.h"
#include "raster/cell_write_recorder.h"
#include "raster/line_reference.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;

struct LineCase {
  int x0, y0, x1, y1;
  std::vector<Cell> writes;
};

// Returns the written cells in order, including those outside the grid, because the observer is
// told of them too. The recorder is declared after the field, so it is destroyed first and can
// still detach itself.
std::vector<Cell> BresenhamWrites(int x0, int y0, int x1, int y1) {
  RasterField field;
  CellWriteRecorder recorder(field);
  field.DrawLineBresenham(x0, y0, x1, y1, kRed);
  // Cells() drops the colour, so it is checked here.
  for (const CellWrite& w : recorder.writes) EXPECT_EQ(w.color, kRed);
  return recorder.Cells();
}

TEST(BresenhamLineTest, WritesTheCellsOfEveryOctantInOrder) {
  // Slope 2/5 never falls halfway between two cells, so (0, 0) -> (5, 2) and its reverse visit the
  // same cells. Slope 1/2 does: at x = 5 the exact y is 2.5, which becomes 3 going up and 2 coming
  // back.
  const LineCase cases[] = {
      {0, 0, 0, 0, {{0, 0}}},
      // The error term starts at 0, so the first pass already steps y.
      {0, 0, 6, 3, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}},
      // Ties step the minor axis whichever way the line runs: not the same
      // cells as (0, 0) -> (6, 3).
      {6, 3, 0, 0, {{6, 3}, {5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {0, 0, 3, 6, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {3, 6}}},
      {0, 0, -3, -6, {{0, 0}, {-1, -1}, {-1, -2}, {-2, -3}, {-2, -4}, {-3, -5}, {-3, -6}}},
      {0, 0, -4, 2, {{0, 0}, {-1, 1}, {-2, 1}, {-3, 2}, {-4, 2}}},
      {0, 0, 2, -4, {{0, 0}, {1, -1}, {1, -2}, {2, -3}, {2, -4}}},
      // Equal differences: x is the major axis and both step every pass.
      {0, 0, 3, -3, {{0, 0}, {1, -1}, {2, -2}, {3, -3}}},
      {2, 5, -2, 5, {{2, 5}, {1, 5}, {0, 5}, {-1, 5}, {-2, 5}}},
      {1, -1, 1, 2, {{1, -1}, {1, 0}, {1, 1}, {1, 2}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    EXPECT_EQ(BresenhamWrites(c.x0, c.y0, c.x1, c.y1), c.writes);
  }
}

TEST(BresenhamLineTest, RandomLinesMatchTheClosedFormAndEndAtTheEndPoint) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> coordinate(-120, 120);
  for (int i = 0; i < 20000; ++i) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    const LineReference line(x0, y0, x1, y1);
    const std::vector<Cell> writes = BresenhamWrites(x0, y0, x1, y1);
    // One write per pass, both ends included: (0, 0) -> (6, 3) makes 7. This must hold before
    // back() below, which needs at least one write.
    ASSERT_EQ(static_cast<std::int64_t>(writes.size()), line.major + 1)
        << "DrawLineBresenham(" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ")";
    for (std::size_t k = 0; k < writes.size(); ++k) {
      ASSERT_EQ(writes[k], line.At(static_cast<std::int64_t>(k)))
          << "pass " << k << " of DrawLineBresenham(" << x0 << ", " << y0 << ", " << x1 << ", "
          << y1 << ")";
    }
    // Checks the end point without relying on the reference.
    ASSERT_EQ(writes.back(), (Cell{x1, y1}));
  }
}

TEST(BresenhamLineTest, LinesCrossingTheBorderLoseOnlyTheirOutsideCells) {
  RasterField field;
  CellWriteRecorder recorder(field);
  field.DrawLineBresenham(20, 0, 40, 0, kRed);
  EXPECT_EQ(recorder.writes.size(), 21u);
  std::vector<CellWrite> expected;
  // The grid ends at x = 30, so 11 of the 21 writes land. Ascending x matches the column order of
  // PaintedCells.
  for (int x = 20; x <= 30; ++x) expected.push_back({x, 0, kRed});
  EXPECT_EQ(PaintedCells(field), expected);

  // Wholly outside: every pass still runs, nothing lands.
  recorder.writes.clear();
  // Without this the row painted above would still be found below.
  field.Clear();
  field.DrawLineBresenham(-100, 40, 100, 50, kRed);
  EXPECT_EQ(recorder.writes.size(), 201u);
  EXPECT_TRUE(PaintedCells(field).empty());
}

struct ExtremeLine {
  int x0, y0, x1, y1;
};

// The mouse can produce any cell; differences then pass 2^31.
const ExtremeLine kExtremeLines[] = {
    {-2000000, 1, 2000000, -3},
    {INT_MIN, 0, INT_MIN + 5, 3},
    {INT_MAX, INT_MAX, INT_MAX - 6, INT_MAX - 2},
    {INT_MIN, INT_MAX, INT_MIN + 3, INT_MAX - 7},
};

TEST(BresenhamLineTest, LinesAtTheIntLimitsRunTheirWholeLengthWithoutOverflow) {
  for (const ExtremeLine& c : kExtremeLines) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    RasterField field;
    const LineReference line(c.x0, c.y0, c.x1, c.y1);
    // Compares during the drawing instead of storing the writes; the first case alone makes
    // 4000001.
    LineStreamChecker checker(line, false, 4099);
    field.SetWriteObserver(&checker);
    field.DrawLineBresenham(c.x0, c.y0, c.x1, c.y1, kRed);
    field.SetWriteObserver(nullptr);
    EXPECT_EQ(checker.count, line.major + 1);
    EXPECT_EQ(checker.mismatches, 0) << "first at pass " << checker.firstMismatch;
    EXPECT_EQ(checker.last, (Cell{c.x1, c.y1}));
  }
}

// Typed coordinates reach -9999999 ... 99999999: a hundred million passes,
// too many to record, so the grid's picture is checked.
TEST(BresenhamLineTest, LongestTypedLinesPaintTheirCellsThatCrossTheGrid) {
  for (const ExtremeLine& c : std::vector<ExtremeLine>{{-9999999, -9999999, 99999999, 99999999},
                                                       {99999999, 7, -9999999, -2},
                                                       {5, -9999999, -4, 99999999}}) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    RasterField field;
    field.DrawLineBresenham(c.x0, c.y0, c.x1, c.y1, kRed);
    const std::vector<CellWrite> picture = PaintedCells(field);
    EXPECT_EQ(picture, ReferencePicture(LineReference(c.x0, c.y0, c.x1, c.y1), 61, false, kRed));
    // One cell for each column, or each row for the steep line, from -30 to 30. This also rules
    // out two empty pictures that merely agree.
    EXPECT_EQ(picture.size(), 61u);
  }
}

}  // namespace
