// Circles: the octant points each algorithm hands to the eight-way plot, and
// the cells that plot writes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "field/raster_field.h"
#include "recording_observer.h"

namespace {

constexpr ColorRef kGreen = 0x00FF00;

enum class CircleAlgorithm { kBresenham, kMichener };

std::vector<ObservedWrite> CircleWrites(CircleAlgorithm algorithm, int cx, int cy, int r) {
  RasterField field;
  RecordingObserver observer(field);
  if (algorithm == CircleAlgorithm::kBresenham) {
    field.DrawCircleBresenham(cx, cy, r, kGreen);
  } else {
    field.DrawCircleMichener(cx, cy, r, kGreen);
  }
  return observer.writes;
}

// Every plot writes (cx + a, cy + b) first, so every eighth write, less the
// centre, is an octant point.
std::vector<Cell> OctantPoints(const std::vector<ObservedWrite>& writes, int cx, int cy) {
  std::vector<Cell> points;
  for (std::size_t i = 0; i < writes.size(); i += 8) {
    points.push_back({writes[i].x - cx, writes[i].y - cy});
  }
  return points;
}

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

// The writes of a circle whose octant points are known.
std::vector<Cell> ExpandOctants(int cx, int cy, const std::vector<Cell>& points) {
  std::vector<Cell> cells;
  for (const Cell& p : points) {
    const std::vector<Cell> eight = Octants(cx, cy, p.x, p.y);
    cells.insert(cells.end(), eight.begin(), eight.end());
  }
  return cells;
}

std::vector<Cell> CellsOf(const std::vector<ObservedWrite>& writes) {
  std::vector<Cell> cells;
  for (const ObservedWrite& w : writes) cells.push_back({w.x, w.y});
  return cells;
}

TEST(CircleOctantsTest, WritesEightMirroredCellsClockwiseFromTheTop) {
  RasterField field;
  RecordingObserver observer(field);
  field.PlotCircleOctants(10, 20, 1, 3, kGreen);
  EXPECT_EQ(observer.cells(),
            (std::vector<Cell>{
                {11, 23}, {13, 21}, {13, 19}, {11, 17}, {9, 17}, {7, 19}, {7, 21}, {9, 23}}));
  // Coinciding positions are written again: a = 0 pairs writes 1-8, 2-3,
  // 4-5 and 6-7; a = b pairs 1-2, 3-4, 5-6 and 7-8.
  observer.writes.clear();
  field.PlotCircleOctants(0, 0, 0, 2, kGreen);
  EXPECT_EQ(
      observer.cells(),
      (std::vector<Cell>{{0, 2}, {2, 0}, {2, 0}, {0, -2}, {0, -2}, {-2, 0}, {-2, 0}, {0, 2}}));
  observer.writes.clear();
  field.PlotCircleOctants(0, 0, 2, 2, kGreen);
  EXPECT_EQ(
      observer.cells(),
      (std::vector<Cell>{{2, 2}, {2, 2}, {2, -2}, {2, -2}, {-2, -2}, {-2, -2}, {-2, 2}, {-2, 2}}));
}

struct OctantCase {
  int r;
  std::vector<Cell> points;
};

TEST(CircleTest, BothAlgorithmsVisitTheExpectedOctantPoints) {
  const std::vector<OctantCase> cases = {
      {0, {{0, 0}}},
      {1, {{0, 1}}},
      {2, {{0, 2}, {1, 2}}},
      {3, {{0, 3}, {1, 3}, {2, 2}}},
      {4, {{0, 4}, {1, 4}, {2, 3}, {3, 3}}},
      {5, {{0, 5}, {1, 5}, {2, 5}, {3, 4}}},  // ends with x > y: no diagonal plot
      {7, {{0, 7}, {1, 7}, {2, 7}, {3, 6}, {4, 6}, {5, 5}}},
      {9, {{0, 9}, {1, 9}, {2, 9}, {3, 8}, {4, 8}, {5, 7}, {6, 7}}},
      {10, {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 9}, {5, 9}, {6, 8}, {7, 7}}},
      {12, {{0, 12}, {1, 12}, {2, 12}, {3, 12}, {4, 11}, {5, 11}, {6, 10}, {7, 10}, {8, 9}}},
  };
  for (const OctantCase& c : cases) {
    for (const CircleAlgorithm algorithm :
         {CircleAlgorithm::kBresenham, CircleAlgorithm::kMichener}) {
      SCOPED_TRACE(testing::Message()
                   << "r = " << c.r << ", algorithm " << static_cast<int>(algorithm));
      const std::vector<ObservedWrite> writes = CircleWrites(algorithm, 2, -3, c.r);
      ASSERT_EQ(writes.size(), 8 * c.points.size());
      EXPECT_EQ(OctantPoints(writes, 2, -3), c.points);
      EXPECT_EQ(CellsOf(writes), ExpandOctants(2, -3, c.points));
    }
  }
}

TEST(CircleTest, SmallRadiiPaintTheirRings) {
  RasterField field;
  field.DrawCircleBresenham(0, 0, 2, kGreen);
  int painted = 0;
  for (int x = -3; x <= 3; ++x) {
    for (int y = -3; y <= 3; ++y) {
      const bool onRing =
          (std::abs(x) == 2 && std::abs(y) <= 1) || (std::abs(y) == 2 && std::abs(x) <= 1);
      EXPECT_EQ(field.GetCell(x, y), onRing ? kGreen : kEmptyCell) << x << ", " << y;
      painted += onRing;
    }
  }
  EXPECT_EQ(painted, 12);
}

TEST(CircleTest, NegativeRadiusPaintsNothingAndZeroPaintsTheCentreEightTimes) {
  for (const CircleAlgorithm algorithm :
       {CircleAlgorithm::kBresenham, CircleAlgorithm::kMichener}) {
    EXPECT_TRUE(CircleWrites(algorithm, 0, 0, -1).empty());
    EXPECT_TRUE(CircleWrites(algorithm, 0, 0, INT_MIN).empty());
    EXPECT_EQ(CircleWrites(algorithm, 4, 5, 0), std::vector<ObservedWrite>(8, {4, 5, kGreen}));
  }
}

TEST(CircleTest, BresenhamAndMichenerAgreeForEveryRadiusUpTo2000) {
  for (int r = 0; r <= 2000; ++r) {
    const std::vector<ObservedWrite> bresenham = CircleWrites(CircleAlgorithm::kBresenham, 0, 0, r);
    ASSERT_EQ(bresenham, CircleWrites(CircleAlgorithm::kMichener, 0, 0, r)) << "r = " << r;
    // Every point keeps within half a cell of radius r, x advancing by one
    // and y falling by at most one from point to point.
    ASSERT_EQ(bresenham.size() % 8, 0u) << "r = " << r;
    const std::vector<Cell> points = OctantPoints(bresenham, 0, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Cell& p = points[i];
      const std::int64_t dd = std::int64_t{p.x} * p.x + std::int64_t{p.y} * p.y;
      // |sqrt(dd) - r| < 1/2 in integers: (2r - 1)^2 < 4dd < (2r + 1)^2.
      if (r > 0) {
        ASSERT_LT((2 * r - 1) * std::int64_t{2 * r - 1}, 4 * dd) << "r = " << r << " at " << p;
      }
      ASSERT_LT(4 * dd, (2 * r + 1) * std::int64_t{2 * r + 1}) << "r = " << r << " at " << p;
      ASSERT_EQ(p.x, static_cast<int>(i)) << "r = " << r;
      ASSERT_LE(p.x, p.y) << "r = " << r;
      if (i > 0) {
        ASSERT_LE(points[i - 1].y - p.y, 1) << "r = " << r << " at " << p;
      }
    }
  }
}

TEST(CircleTest, ArcsBeyondTheGridLoseExactlyTheirOutsideCells) {
  const std::vector<ObservedWrite> writes = CircleWrites(CircleAlgorithm::kBresenham, 28, 0, 5);
  RasterField field;
  field.DrawCircleBresenham(28, 0, 5, kGreen);
  int visible = 0;
  for (const ObservedWrite& w : writes) {
    EXPECT_EQ(field.GetCell(w.x, w.y), w.x > 30 ? kNoCell : kGreen);
    visible += w.x <= 30;
  }
  EXPECT_GT(visible, 0);
  EXPECT_LT(visible, static_cast<int>(writes.size()));
}

// Radius 99 999 999 around a centre far above: near the bottom the circle is
// flat, so row -9 is painted across the whole grid and nothing else. About
// 70 million octant points: one algorithm per test keeps each short.
void ExpectFlatBottomRow(CircleAlgorithm algorithm) {
  RasterField field;
  if (algorithm == CircleAlgorithm::kBresenham) {
    field.DrawCircleBresenham(0, 99999990, 99999999, kGreen);
  } else {
    field.DrawCircleMichener(0, 99999990, 99999999, kGreen);
  }
  for (int x = -30; x <= 30; ++x) {
    for (int y = -30; y <= 30; ++y) {
      ASSERT_EQ(field.GetCell(x, y), y == -9 ? kGreen : kEmptyCell) << x << ", " << y;
    }
  }
}

TEST(CircleExtremesTest, LargestTypedRadiusBresenhamPaintsItsFlatBottomRow) {
  ExpectFlatBottomRow(CircleAlgorithm::kBresenham);
}

TEST(CircleExtremesTest, LargestTypedRadiusMichenerPaintsItsFlatBottomRow) {
  ExpectFlatBottomRow(CircleAlgorithm::kMichener);
}

TEST(CircleExtremesTest, CentresAtTheIntLimitsAreFreeOfOverflow) {
  // Mirrored cells beyond the int range cannot be cells of any grid and are
  // skipped; the rest are written as usual.
  RasterField field;
  RecordingObserver observer(field);
  field.PlotCircleOctants(INT_MAX, INT_MIN, 0, 1, kGreen);
  EXPECT_EQ(observer.cells(), (std::vector<Cell>{{INT_MAX, INT_MIN + 1},
                                                 {INT_MAX - 1, INT_MIN},
                                                 {INT_MAX - 1, INT_MIN},
                                                 {INT_MAX, INT_MIN + 1}}));
  observer.writes.clear();
  field.PlotCircleOctants(0, 0, INT_MIN, INT_MAX, kGreen);
  field.DrawCircleMichener(INT_MIN, INT_MAX, 3, kGreen);
  field.DrawCircleBresenham(INT_MAX, INT_MAX, 3, kGreen);
  for (const ObservedWrite& w : observer.writes) EXPECT_EQ(field.GetCell(w.x, w.y), kNoCell);

  // The exact writes: every position that fits an int, in the usual order.
  observer.writes.clear();
  field.PlotCircleOctants(0, 0, INT_MIN, INT_MAX, kGreen);
  EXPECT_EQ(observer.cells(), Octants(0, 0, INT_MIN, INT_MAX));
  EXPECT_EQ(observer.writes.size(), 4u);  // the four that negate INT_MIN are skipped
  const std::vector<Cell> three = {{0, 3}, {1, 3}, {2, 2}};
  for (const CircleAlgorithm algorithm :
       {CircleAlgorithm::kBresenham, CircleAlgorithm::kMichener}) {
    for (const auto& [cx, cy] : std::vector<std::pair<int, int>>{
             {INT_MAX - 1, 0}, {INT_MIN, INT_MAX}, {INT_MIN + 2, INT_MIN + 1}}) {
      SCOPED_TRACE(testing::Message() << "algorithm " << static_cast<int>(algorithm) << ", centre "
                                      << cx << ", " << cy);
      EXPECT_EQ(CellsOf(CircleWrites(algorithm, cx, cy, 3)), ExpandOctants(cx, cy, three));
    }
  }
}

}  // namespace
