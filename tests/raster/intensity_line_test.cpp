/*
 * Checks that DrawLineIntensity writes the same cells, in the same order, as DrawLineBresenham,
 * each in a grey that follows the line's error term. Short lines are compared with hand-written
 * tables, and seeded random lines with both the Bresenham run and the closed form in
 * LineReference. Lines of millions of passes are checked while they stream through an observer,
 * and the longest only by the picture they leave on the grid.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "field/raster_field.h"
#include "raster/cell_write_recorder.h"
#include "raster/line_reference.h"

namespace {

struct LevelCell {
  int x, y, level;
};

std::vector<CellWrite> IntensityWrites(int x0, int y0, int x1, int y1) {
  RasterField field;
  CellWriteRecorder recorder(field);
  field.DrawLineIntensity(x0, y0, x1, y1);
  return recorder.writes;
}

// Levels reach at most 200 and so fit one byte: the multiplication copies the level into all three
// colour bytes without a carry, as 33 (0x21) becomes 0x212121.
std::vector<CellWrite> Grey(const std::vector<LevelCell>& cells) {
  std::vector<CellWrite> writes;
  for (const LevelCell& c : cells) {
    writes.push_back({c.x, c.y, static_cast<ColorRef>(c.level) * 0x010101u});
  }
  return writes;
}

struct IntensityCase {
  int x0, y0, x1, y1;
  std::vector<LevelCell> writes;
};

TEST(IntensityLineTest, WritesBresenhamCellsInGreysFollowingTheErrorTerm) {
  // Pass 0 has level floor(100 x minor / major); a later pass k has 100 + floor(200 x k x minor /
  // major) - 200 x its minor offset. For (0, 0) -> (6, 2), pass 1 gives 100 + 66 = 166, and pass
  // 2, one row up, 100 + 133 - 200 = 33.
  const IntensityCase cases[] = {
      {0, 0, 0, 0, {{0, 0, 200}}},
      {0,
       0,
       6,
       0,
       {{0, 0, 0}, {1, 0, 100}, {2, 0, 100}, {3, 0, 100}, {4, 0, 100}, {5, 0, 100}, {6, 0, 100}}},
      {0,
       0,
       0,
       6,
       {{0, 0, 0}, {0, 1, 100}, {0, 2, 100}, {0, 3, 100}, {0, 4, 100}, {0, 5, 100}, {0, 6, 100}}},
      {0, 0, 4, 4, {{0, 0, 100}, {1, 1, 100}, {2, 2, 100}, {3, 3, 100}, {4, 4, 100}}},
      {0,
       0,
       6,
       3,
       {{0, 0, 50}, {1, 1, 0}, {2, 1, 100}, {3, 2, 0}, {4, 2, 100}, {5, 3, 0}, {6, 3, 100}}},
      {0,
       0,
       6,
       2,
       {{0, 0, 33}, {1, 0, 166}, {2, 1, 33}, {3, 1, 100}, {4, 1, 166}, {5, 2, 33}, {6, 2, 100}}},
      {0,
       0,
       -6,
       -2,
       {{0, 0, 33},
        {-1, 0, 166},
        {-2, -1, 33},
        {-3, -1, 100},
        {-4, -1, 166},
        {-5, -2, 33},
        {-6, -2, 100}}},
      {0, 0, 5, 1, {{0, 0, 20}, {1, 0, 140}, {2, 0, 180}, {3, 1, 20}, {4, 1, 60}, {5, 1, 100}}},
      {0, 0, 3, 5, {{0, 0, 60}, {1, 1, 20}, {1, 2, 140}, {2, 3, 60}, {2, 4, 180}, {3, 5, 100}}},
      {1,
       1,
       7,
       4,
       {{1, 1, 50}, {2, 2, 0}, {3, 2, 100}, {4, 3, 0}, {5, 3, 100}, {6, 4, 0}, {7, 4, 100}}},
  };
  for (const IntensityCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    EXPECT_EQ(IntensityWrites(c.x0, c.y0, c.x1, c.y1), Grey(c.writes));
  }
}

TEST(IntensityLineTest, RandomLinesPaintTheBresenhamCellsAtTheClosedFormLevels) {
  std::mt19937 random(4004);
  std::uniform_int_distribution<int> coordinate(-120, 120);
  for (int i = 0; i < 20000; ++i) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    const auto reproduce = [&] {
      return testing::Message() << "(" << x0 << ", " << y0 << ") -> (" << x1 << ", " << y1 << ")";
    };
    RasterField field;
    CellWriteRecorder recorder(field);
    field.DrawLineBresenham(x0, y0, x1, y1, 0);
    const std::vector<Cell> bresenham = recorder.Cells();
    // The recorder stays attached for both lines, and the loop below uses the index of a write as
    // its pass number, so the first run has to go.
    recorder.writes.clear();
    field.DrawLineIntensity(x0, y0, x1, y1);
    ASSERT_EQ(recorder.Cells(), bresenham) << reproduce();

    const LineReference line(x0, y0, x1, y1);
    for (std::size_t k = 0; k < recorder.writes.size(); ++k) {
      const std::int64_t level = line.Level(static_cast<std::int64_t>(k));
      ASSERT_EQ(recorder.writes[k].color, static_cast<ColorRef>(level) * 0x010101u)
          << reproduce() << ", pass " << k;
      // An exact half already rounds to the next minor cell, so the remainder stays below 100 and
      // the level below 200; only a single-cell line gets 200.
      ASSERT_LE(level, line.major == 0 ? 200 : 199);
    }
    // At k = major the two minor terms cancel, which leaves level 100 (0x64) whatever the slope.
    if (line.major > 0) {
      ASSERT_EQ(recorder.writes.back().color, 0x646464u) << reproduce();
    }
  }
}

// Beyond a major of 5 368 709, 400 x major no longer fits 32 bits.
TEST(IntensityLineTest, LinesPastTheThirtyTwoBitRangeKeepTheirCellsAndLevels) {
  struct Extreme {
    int x0, y0, x1, y1;
  };
  // The first two exceed the 32-bit product, as 400 x 5368710 = 2147484000; the last two are short
  // but start at the int limits.
  const Extreme cases[] = {
      {0, 0, 5368710, 1234567},
      {-3000000, 2000000, 2400000, -3500000},
      {INT_MIN, 0, INT_MIN + 5, 3},
      {INT_MAX, INT_MIN, INT_MAX - 4, INT_MIN + 9},
  };
  for (const Extreme& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    RasterField field;
    const LineReference line(c.x0, c.y0, c.x1, c.y1);
    // Each step is checked, but cell and grey meet the closed form only at every 4099th pass and
    // the last. The checker keeps a reference to line, which must outlive it.
    LineStreamChecker checker(line, true, 4099);
    field.SetWriteObserver(&checker);
    field.DrawLineIntensity(c.x0, c.y0, c.x1, c.y1);
    field.SetWriteObserver(nullptr);
    EXPECT_EQ(checker.count, line.major + 1);
    EXPECT_EQ(checker.mismatches, 0) << "first at pass " << checker.firstMismatch;
    EXPECT_EQ(checker.last, (Cell{c.x1, c.y1}));
  }
}

// A hundred million passes, too many to check write by write: the grid's
// picture is checked instead.
TEST(IntensityLineTest, LongestTypedLinesPaintTheirCellsThatCrossTheGrid) {
  struct Extreme {
    int x0, y0, x1, y1;
  };
  for (const Extreme& c :
       std::vector<Extreme>{{-9999999, 0, 99999999, 1}, {-5, 99999999, 4, -9999999}}) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    RasterField field;
    field.DrawLineIntensity(c.x0, c.y0, c.x1, c.y1);
    const std::vector<CellWrite> picture = PaintedCells(field);
    EXPECT_EQ(picture, ReferencePicture(LineReference(c.x0, c.y0, c.x1, c.y1), 61, true, 0));
    // Both lines cross the grid from side to side, one cell per column or row; the count also
    // rules out two empty pictures comparing equal.
    EXPECT_EQ(picture.size(), 61u);
  }
}

}  // namespace
