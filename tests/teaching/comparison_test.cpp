// Comparison of a line or circle with a sibling algorithm on the same input.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "recording_observer.h"
#include "teaching/teaching.h"
#include "teaching_rig.h"

namespace velnor {
namespace {

using testing::TeachingRig;
using Cells = std::vector<Cell>;

constexpr ColorRef kRed = 0x0000FF;

TEST(ComparisonTest, SiblingsPairLinesWithLinesAndCirclesWithCircles) {
  using A = Algorithm;
  EXPECT_EQ(SiblingsOf(A::kDdaLine), (std::vector{A::kBresenhamLine}));
  EXPECT_EQ(SiblingsOf(A::kBresenhamLine), (std::vector{A::kDdaLine, A::kIntensityLine}));
  EXPECT_EQ(SiblingsOf(A::kIntensityLine), (std::vector{A::kBresenhamLine, A::kDdaLine}));
  EXPECT_EQ(SiblingsOf(A::kBresenhamCircle), (std::vector{A::kMichenerCircle}));
  EXPECT_EQ(SiblingsOf(A::kMichenerCircle), (std::vector{A::kBresenhamCircle}));
  EXPECT_TRUE(SiblingsOf(A::kNone).empty());
}

TEST(ComparisonTest, DdaAndBresenhamSplitTiesDifferently) {
  // (0, 0) to (4, -2), slope -1/2: at x = 1 and x = 3 the exact line runs
  // half-way between two cells, and the two algorithms settle it apart.
  //
  // The DDA paints the start, then walks from (0.5, -0.5) in steps of
  // (1, -0.5) and floors: y = -0.5, -1.0, -1.5, -2.0, -2.5 at x = 0 .. 4
  // gives -1, -1, -2, -2, -3 (and so one cell beyond the end).
  //   cells (0, 0), (0, -1), (1, -1), (2, -2), (3, -2), (4, -3)
  // Bresenham's error starts at 2 * 2 - 4 = 0 and steps y on every tie:
  //   cells (0, 0), (1, -1), (2, -1), (3, -2), (4, -2)
  const Operation line{Algorithm::kDdaLine, Line{0, 0, 4, -2}, kRed};
  EXPECT_EQ(CellsPainted(Algorithm::kDdaLine, line, 21),
            (Cells{{0, -1}, {0, 0}, {1, -1}, {2, -2}, {3, -2}, {4, -3}}));
  EXPECT_EQ(CellsPainted(Algorithm::kBresenhamLine, line, 21),
            (Cells{{0, 0}, {1, -1}, {2, -1}, {3, -2}, {4, -2}}));

  const Comparison comparison = Compare(line, Algorithm::kBresenhamLine, 21);
  EXPECT_EQ(comparison.first, Algorithm::kDdaLine);
  EXPECT_EQ(comparison.second, Algorithm::kBresenhamLine);
  EXPECT_EQ(comparison.onlyFirst, (Cells{{0, -1}, {2, -2}, {4, -3}}));
  EXPECT_EQ(comparison.onlySecond, (Cells{{2, -1}, {4, -2}}));
  EXPECT_EQ(comparison.both, 3);
}

TEST(ComparisonTest, BresenhamAndMichenerCirclesAgreeUpToRadius50) {
  for (const Cell centre : {Cell{0, 0}, Cell{40, -45}}) {  // the second runs off the grid
    for (int r = 0; r <= 50; ++r) {
      SCOPED_TRACE(::testing::Message() << "centre " << centre << ", r = " << r);
      const Operation circle{Algorithm::kBresenhamCircle, Circle{centre.x, centre.y, r}, kRed};
      const Comparison comparison = Compare(circle, Algorithm::kMichenerCircle, 121);
      EXPECT_EQ(comparison.onlyFirst, Cells{});
      EXPECT_EQ(comparison.onlySecond, Cells{});
      EXPECT_EQ(
          comparison.both,
          static_cast<std::int64_t>(CellsPainted(Algorithm::kBresenhamCircle, circle, 121).size()));
      EXPECT_GT(comparison.both, 0);
    }
  }
}

TEST(ComparisonTest, TheIntensityLinePaintsBresenhamsCells) {
  const struct {
    int x0, y0, x1, y1;
    std::int64_t inGrid;
  } lines[] = {
      {0, 0, 0, 0, 1},    {-7, 2, 9, 6, 17}, {3, 8, -1, -9, 18},
      {5, 5, -5, -5, 11}, {8, 0, 14, 0, 3},  // the grid ends at x = 10
  };
  for (const auto& l : lines) {
    SCOPED_TRACE(::testing::Message() << l.x0 << ", " << l.y0 << " to " << l.x1 << ", " << l.y1);
    const Comparison comparison = Compare({Algorithm::kIntensityLine, Line{l.x0, l.y0, l.x1, l.y1}},
                                          Algorithm::kBresenhamLine, 21);
    EXPECT_EQ(comparison.onlyFirst, Cells{});
    EXPECT_EQ(comparison.onlySecond, Cells{});
    EXPECT_EQ(comparison.both, l.inGrid);
  }
}

TEST(ComparisonTest, NoGridNoCells) {
  const Operation line{Algorithm::kBresenhamLine, Line{0, 0, 3, 3}, kRed};
  EXPECT_EQ(CellsPainted(Algorithm::kBresenhamLine, line, 0), Cells{});
  EXPECT_EQ(CellsPainted(Algorithm::kBresenhamLine, line, -4), Cells{});
  EXPECT_EQ(CellsPainted(Algorithm::kNone, line, 21), Cells{});
}

TEST(TeachingComparisonTest, ComparesTheLastLineOnItsGridAndPaintsNothing) {
  TeachingRig rig(11);  // x and y from -5 to 5
  Teaching& t = rig.teaching;
  EXPECT_FALSE(t.StartComparison(Algorithm::kBresenhamLine));  // no record
  EXPECT_EQ(t.ComparisonLegend(), "");

  t.field().Run({Algorithm::kDdaLine, Line{0, 0, 4, -2}, kRed});
  EXPECT_EQ(t.CompareChoices(), (std::vector{Algorithm::kBresenhamLine}));
  const std::vector<ColorRef> cells = CellsOf(rig.field);
  const std::int64_t writes = t.lastRecord()->totalWrites();
  const unsigned revision = t.revision();

  ASSERT_TRUE(t.StartComparison(Algorithm::kBresenhamLine));
  EXPECT_GT(t.revision(), revision);
  ASSERT_NE(t.comparison(), nullptr);
  EXPECT_EQ(t.comparison()->onlyFirst, (Cells{{0, -1}, {2, -2}, {4, -3}}));
  EXPECT_EQ(t.ComparisonLegend(), "DDA Line only: 3   BRE Line only: 2   both: 3");
  EXPECT_EQ(CellsOf(rig.field), cells);
  EXPECT_EQ(t.lastRecord()->totalWrites(), writes);

  // A choice that is no sibling shows nothing, not even the last comparison.
  EXPECT_FALSE(t.StartComparison(Algorithm::kMichenerCircle));
  EXPECT_EQ(t.comparison(), nullptr);
  EXPECT_EQ(t.ComparisonLegend(), "");

  // The record's grid bounds the cells: on 11 x 11 the line is cut at x = 5.
  t.field().Run({Algorithm::kBresenhamLine, Line{-3, 0, 9, 0}, kRed});
  ASSERT_TRUE(t.StartComparison(Algorithm::kIntensityLine));
  EXPECT_EQ(t.ComparisonLegend(), "BRE Line only: 0   Modified BRE Line only: 0   both: 9");
  t.EndComparison();
  EXPECT_EQ(t.comparison(), nullptr);

  t.field().Run({Algorithm::kFill4, Seed{-5, 5, kNoCell}, kRed});
  EXPECT_TRUE(t.CompareChoices().empty());
  EXPECT_FALSE(t.StartComparison(Algorithm::kNone));
}

}  // namespace
}  // namespace velnor
