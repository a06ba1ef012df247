#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "field/raster_field.h"
#include "raster/cell_write_recorder.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;

struct Point {
  int a, b;
  friend bool operator==(const Point&, const Point&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.a << ", " << p.b << ")";
  }
};

// The eight writes of one octant point, clockwise from the top; positions
// that no int can name are left out, as no grid holds them.
std::vector<Cell> Octants(int cx, int cy, std::int64_t a, std::int64_t b) {
  const std::int64_t x = cx, y = cy;
  const std::int64_t positions[8][2] = {{x + a, y + b}, {x + b, y + a}, {x + b, y - a},
                                        {x + a, y - b}, {x - a, y - b}, {x - b, y - a},
                                        {x - b, y + a}, {x - a, y + b}};
  std::vector<Cell> cells;
  for (const auto& p : positions) {
    if (p[0] >= INT_MIN && p[0] <= INT_MAX && p[1] >= INT_MIN && p[1] <= INT_MAX) {
      cells.push_back({static_cast<int>(p[0]), static_cast<int>(p[1])});
    }
  }
  return cells;
}

std::vector<Cell> CircleWrites(int cx, int cy, const std::vector<Point>& points) {
  std::vector<Cell> cells;
  for (const Point& p : points) {
    const std::vector<Cell> eight = Octants(cx, cy, p.a, p.b);
    cells.insert(cells.end(), eight.begin(), eight.end());
  }
  return cells;
}

using CircleDraw = void (RasterField::*)(int, int, int, ColorRef);

struct Algorithm {
  const char* name;
  CircleDraw draw;
};

const Algorithm kAlgorithms[] = {{"DrawCircleBresenham", &RasterField::DrawCircleBresenham},
                                 {"DrawCircleMichener", &RasterField::DrawCircleMichener}};

std::vector<Cell> Draw(const Algorithm& algorithm, int cx, int cy, int r) {
  RasterField field;
  CellWriteRecorder recorder(field);
  (field.*algorithm.draw)(cx, cy, r, kRed);
  for (const CellWrite& w : recorder.writes) EXPECT_EQ(w.color, kRed);
  return recorder.Cells();
}

// The octant points behind a circle's writes: each run of eight must be
// the eight positions of the (a, b) its first write names.
std::vector<Point> OctantPoints(int cx, int cy, const std::vector<Cell>& writes) {
  EXPECT_EQ(writes.size() % 8, 0u);
  std::vector<Point> points;
  for (std::size_t i = 0; i + 8 <= writes.size(); i += 8) {
    const Point p{writes[i].x - cx, writes[i].y - cy};
    EXPECT_EQ(std::vector<Cell>(writes.begin() + static_cast<std::ptrdiff_t>(i),
                                writes.begin() + static_cast<std::ptrdiff_t>(i + 8)),
              Octants(cx, cy, p.a, p.b))
        << "at octant point " << p;
    points.push_back(p);
  }
  return points;
}

TEST(PlotCircleOctantsTest, WritesTheEightPositionsClockwiseFromTheTop) {
  RasterField field;
  CellWriteRecorder recorder(field);
  field.PlotCircleOctants(10, -5, 1, 3, kRed);
  EXPECT_EQ(recorder.Cells(),
            (std::vector<Cell>{
                {11, -2}, {13, -4}, {13, -6}, {11, -8}, {9, -8}, {7, -6}, {7, -4}, {9, -2}}));
  // Coinciding positions are written again: a = 0 pairs 1-8, 2-3, 4-5, 6-7;
  // a = b pairs 1-2, 3-4, 5-6, 7-8; a = b = 0 is the centre eight times.
  recorder.writes.clear();
  field.PlotCircleOctants(0, 0, 0, 2, kRed);
  EXPECT_EQ(
      recorder.Cells(),
      (std::vector<Cell>{{0, 2}, {2, 0}, {2, 0}, {0, -2}, {0, -2}, {-2, 0}, {-2, 0}, {0, 2}}));
  recorder.writes.clear();
  field.PlotCircleOctants(0, 0, 2, 2, kRed);
  EXPECT_EQ(
      recorder.Cells(),
      (std::vector<Cell>{{2, 2}, {2, 2}, {2, -2}, {2, -2}, {-2, -2}, {-2, -2}, {-2, 2}, {-2, 2}}));
  recorder.writes.clear();
  field.PlotCircleOctants(4, 4, 0, 0, kRed);
  EXPECT_EQ(recorder.Cells(), std::vector<Cell>(8, Cell{4, 4}));
}

TEST(PlotCircleOctantsTest, SkipsPositionsBeyondTheIntRange) {
  RasterField field;
  CellWriteRecorder recorder(field);
  field.PlotCircleOctants(INT_MAX, INT_MIN, 1, 2, kRed);
  EXPECT_EQ(recorder.Cells(),
            (std::vector<Cell>{{INT_MAX - 2, INT_MIN + 1}, {INT_MAX - 1, INT_MIN + 2}}));
  recorder.writes.clear();
  field.PlotCircleOctants(0, 0, INT_MIN, INT_MAX, kRed);
  EXPECT_EQ(recorder.Cells(), Octants(0, 0, INT_MIN, INT_MAX));
  EXPECT_EQ(recorder.writes.size(), 4u);  // the four that negate INT_MIN
  EXPECT_TRUE(PaintedCells(field).empty());
}

TEST(CircleTest, BothAlgorithmsPlotTheKnownOctantPoints) {
  const struct {
    int r;
    std::vector<Point> points;
  } cases[] = {
      {-1, {}},
      {-99999999, {}},
      {INT_MIN, {}},
      {0, {{0, 0}}},
      {1, {{0, 1}}},
      {2, {{0, 2}, {1, 2}}},
      {3, {{0, 3}, {1, 3}, {2, 2}}},
      {4, {{0, 4}, {1, 4}, {2, 3}, {3, 3}}},
      // The loop ends with x > y: no diagonal point.
      {5, {{0, 5}, {1, 5}, {2, 5}, {3, 4}}},
      {7, {{0, 7}, {1, 7}, {2, 7}, {3, 6}, {4, 6}, {5, 5}}},
      {9, {{0, 9}, {1, 9}, {2, 9}, {3, 8}, {4, 8}, {5, 7}, {6, 7}}},
      {10, {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 9}, {5, 9}, {6, 8}, {7, 7}}},
      {12, {{0, 12}, {1, 12}, {2, 12}, {3, 12}, {4, 11}, {5, 11}, {6, 10}, {7, 10}, {8, 9}}},
  };
  for (const Algorithm& algorithm : kAlgorithms) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << algorithm.name << ", r = " << c.r);
      const std::vector<Cell> writes = Draw(algorithm, -3, 2, c.r);
      EXPECT_EQ(writes, CircleWrites(-3, 2, c.points));
      EXPECT_EQ(OctantPoints(-3, 2, writes), c.points);
    }
  }
}

TEST(CircleTest, SmallRadiiPaintTheirCells) {
  for (const Algorithm& algorithm : kAlgorithms) {
    SCOPED_TRACE(algorithm.name);
    EXPECT_EQ(
        Draw(algorithm, 0, 0, 1),
        (std::vector<Cell>{{0, 1}, {1, 0}, {1, 0}, {0, -1}, {0, -1}, {-1, 0}, {-1, 0}, {0, 1}}));
    RasterField field;
    (field.*algorithm.draw)(0, 0, 2, kRed);
    std::vector<CellWrite> twelve;
    for (const Cell& c : std::vector<Cell>{{-2, 1},
                                           {-2, 0},
                                           {-2, -1},
                                           {-1, 2},
                                           {-1, -2},
                                           {0, 2},
                                           {0, -2},
                                           {1, 2},
                                           {1, -2},
                                           {2, 1},
                                           {2, 0},
                                           {2, -1}}) {
      twelve.push_back({c.x, c.y, kRed});
    }
    EXPECT_EQ(PaintedCells(field), twelve);
    field.Clear();
    (field.*algorithm.draw)(0, 0, 3, kRed);
    EXPECT_EQ(PaintedCells(field).size(), 16u);
  }
}

TEST(CircleTest, BresenhamAndMichenerAgreeForEveryRadiusUpTo2000) {
  RasterField field;
  CellWriteRecorder recorder(field);
  std::vector<CellWrite> bresenham;
  for (int r = 0; r <= 2000; ++r) {
    recorder.writes.clear();
    field.DrawCircleBresenham(7, -4, r, kRed);
    bresenham.swap(recorder.writes);
    recorder.writes.clear();
    field.DrawCircleMichener(7, -4, r, kRed);
    ASSERT_EQ(bresenham, recorder.writes) << "r = " << r;
    // Every point keeps within half a cell of radius r, x advancing by one
    // and y falling by at most one from point to point.
    ASSERT_EQ(bresenham.size() % 8, 0u);
    int previousB = r;
    for (std::size_t i = 0; i < bresenham.size(); i += 8) {
      const Point p{bresenham[i].x - 7, bresenham[i].y + 4};
      const std::int64_t dd = std::int64_t{p.a} * p.a + std::int64_t{p.b} * p.b;
      // |sqrt(dd) - r| < 1/2 in integers: (2r - 1)^2 < 4dd < (2r + 1)^2.
      if (r > 0) {
        ASSERT_LT((2 * r - 1) * std::int64_t{2 * r - 1}, 4 * dd) << "r = " << r << " at " << p;
      }
      ASSERT_LT(4 * dd, (2 * r + 1) * std::int64_t{2 * r + 1}) << "r = " << r << " at " << p;
      ASSERT_EQ(p.a, static_cast<int>(i / 8)) << "r = " << r;
      ASSERT_LE(previousB - p.b, 1) << "r = " << r << " at " << p;
      ASSERT_LE(p.a, p.b) << "r = " << r;
      previousB = p.b;
    }
  }
}

TEST(CircleTest, CirclesCrossingTheBorderLoseOnlyTheirOutsideCells) {
  const std::vector<Cell> all = CircleWrites(28, 0, {{0, 5}, {1, 5}, {2, 5}, {3, 4}});
  for (const Algorithm& algorithm : kAlgorithms) {
    SCOPED_TRACE(algorithm.name);
    RasterField field;
    CellWriteRecorder recorder(field);
    (field.*algorithm.draw)(28, 0, 5, kRed);
    EXPECT_EQ(recorder.Cells(), all);
    for (const Cell& c : all) {
      EXPECT_EQ(field.GetCell(c.x, c.y), c.x <= 30 ? kRed : kNoCell) << c;
    }
    std::size_t inside = 0;
    for (const CellWrite& w : PaintedCells(field)) inside += w.x <= 30 && w.x >= 23 ? 1 : 0;
    EXPECT_EQ(inside, PaintedCells(field).size());
    EXPECT_GT(inside, 0u);
  }
}

TEST(CircleTest, CirclesAtTheIntLimitsSkipOnlyPositionsNoIntCanName) {
  const std::vector<Point> three = {{0, 3}, {1, 3}, {2, 2}};
  for (const Algorithm& algorithm : kAlgorithms) {
    for (const auto& [cx, cy] : std::vector<std::pair<int, int>>{
             {INT_MAX - 1, 0}, {INT_MIN, INT_MAX}, {INT_MIN + 2, INT_MIN + 1}}) {
      SCOPED_TRACE(testing::Message() << algorithm.name << ", centre " << cx << ", " << cy);
      EXPECT_EQ(Draw(algorithm, cx, cy, 3), CircleWrites(cx, cy, three));
    }
  }
}

// The typed range allows a radius of 99 999 999: about 70 million octant
// points, so the grid's picture is checked. Centred that far below the grid,
// only the top of the circle, a flat run of row 0, crosses it; centred that
// far to the left, only its right side, a straight run of column 0.
void ExpectLargestTypedRadiusPicture(const Algorithm& algorithm) {
  std::vector<CellWrite> row, column;
  for (int v = -30; v <= 30; ++v) row.push_back({v, 0, kRed});
  for (int v = 30; v >= -30; --v) column.push_back({0, v, kRed});
  RasterField field;
  (field.*algorithm.draw)(0, -99999999, 99999999, kRed);
  EXPECT_EQ(PaintedCells(field), row);
  field.Clear();
  (field.*algorithm.draw)(-99999999, 0, 99999999, kRed);
  EXPECT_EQ(PaintedCells(field), column);
}

TEST(CircleTest, LargestTypedRadiusBresenhamPaintsTheArcThatCrossesTheGrid) {
  ExpectLargestTypedRadiusPicture(kAlgorithms[0]);
}

TEST(CircleTest, LargestTypedRadiusMichenerPaintsTheArcThatCrossesTheGrid) {
  ExpectLargestTypedRadiusPicture(kAlgorithms[1]);
}

}  // namespace
