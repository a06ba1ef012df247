// Circles: the octant points each algorithm hands to the eight-way plot, and
// the cells that plot writes.
#include <gtest/gtest.h>

#include <climits>

#include "field/raster_field.h"
#include "recording_observer.h"

namespace {

constexpr ColorRef kGreen = 0x00FF00;

enum class Algorithm { kBresenham, kMichener };

std::vector<CellWrite> CircleWrites(Algorithm algorithm, int cx, int cy, int r) {
  RasterField field;
  RecordingObserver observer(field);
  if (algorithm == Algorithm::kBresenham) {
    field.DrawCircleBresenham(cx, cy, r, kGreen);
  } else {
    field.DrawCircleMichener(cx, cy, r, kGreen);
  }
  return observer.writes;
}

// Every plot writes (cx + a, cy + b) first, so every eighth write, less the
// centre, is an octant point.
std::vector<Cell> OctantPoints(const std::vector<CellWrite>& writes, int cx, int cy) {
  std::vector<Cell> points;
  for (std::size_t i = 0; i < writes.size(); i += 8) {
    points.push_back({writes[i].x - cx, writes[i].y - cy});
  }
  return points;
}

TEST(CircleOctantsTest, WritesEightMirroredCellsClockwiseFromTheTop) {
  RasterField field;
  RecordingObserver observer(field);
  field.PlotCircleOctants(10, 20, 1, 3, kGreen);
  EXPECT_EQ(observer.cells(),
            (std::vector<Cell>{
                {11, 23}, {13, 21}, {13, 19}, {11, 17}, {9, 17}, {7, 19}, {7, 21}, {9, 23}}));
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
    for (const Algorithm algorithm : {Algorithm::kBresenham, Algorithm::kMichener}) {
      SCOPED_TRACE(testing::Message()
                   << "r = " << c.r << ", algorithm " << static_cast<int>(algorithm));
      const std::vector<CellWrite> writes = CircleWrites(algorithm, 2, -3, c.r);
      ASSERT_EQ(writes.size(), 8 * c.points.size());
      EXPECT_EQ(OctantPoints(writes, 2, -3), c.points);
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
  for (const Algorithm algorithm : {Algorithm::kBresenham, Algorithm::kMichener}) {
    EXPECT_TRUE(CircleWrites(algorithm, 0, 0, -1).empty());
    EXPECT_TRUE(CircleWrites(algorithm, 0, 0, INT_MIN).empty());
    EXPECT_EQ(CircleWrites(algorithm, 4, 5, 0), std::vector<CellWrite>(8, {4, 5, kGreen}));
  }
}

TEST(CircleTest, BresenhamAndMichenerAgreeForEveryRadiusUpTo2000) {
  for (int r = 0; r <= 2000; ++r) {
    ASSERT_EQ(CircleWrites(Algorithm::kBresenham, 0, 0, r),
              CircleWrites(Algorithm::kMichener, 0, 0, r))
        << "r = " << r;
  }
}

TEST(CircleTest, ArcsBeyondTheGridLoseExactlyTheirOutsideCells) {
  const std::vector<CellWrite> writes = CircleWrites(Algorithm::kBresenham, 28, 0, 5);
  RasterField field;
  field.DrawCircleBresenham(28, 0, 5, kGreen);
  int visible = 0;
  for (const CellWrite& w : writes) {
    EXPECT_EQ(field.GetCell(w.x, w.y), w.x > 30 ? kNoCell : kGreen);
    visible += w.x <= 30;
  }
  EXPECT_GT(visible, 0);
  EXPECT_LT(visible, static_cast<int>(writes.size()));
}

TEST(CircleExtremesTest, LargestTypedRadiusPaintsItsFlatBottomRow) {
  // Radius 99 999 999 around a centre far above: near the bottom the circle
  // is flat, so row -9 is painted across the whole grid and nothing else.
  for (const Algorithm algorithm : {Algorithm::kBresenham, Algorithm::kMichener}) {
    RasterField field;
    if (algorithm == Algorithm::kBresenham) {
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
  for (const CellWrite& w : observer.writes) EXPECT_EQ(field.GetCell(w.x, w.y), kNoCell);
}

}  // namespace
