// What the flood fill and the filter report as they run.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "field/raster_field.h"
#include "step_trace_recorder.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;

TEST(FloodFillTraceTest, DepthAndDirectionFollowTheRecursion) {
  // The recursion on an empty 3 x 3 field from its centre: right, then up
  // from there, left twice along the top row, two loop steps down the left
  // column (no nesting), then right twice along the bottom row.
  RasterField field;
  ASSERT_TRUE(field.Resize(3));
  StepTraceRecorder trace(field);
  field.FloodFill4(0, 0, kRed, kNoCell);
  struct Row {
    int x, y;
    std::int64_t depth;
    FloodDirection direction;
  };
  using enum FloodDirection;
  const Row expected[] = {{0, 0, 1, kSeed},   {1, 0, 2, kRight},  {1, 1, 3, kUp},
                          {0, 1, 4, kLeft},   {-1, 1, 5, kLeft},  {-1, 0, 5, kDown},
                          {-1, -1, 5, kDown}, {0, -1, 6, kRight}, {1, -1, 7, kRight}};
  EXPECT_EQ(trace.unpairedWrites, 0);
  ASSERT_EQ(trace.writes.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(trace.writes[i].x, expected[i].x);
    EXPECT_EQ(trace.writes[i].y, expected[i].y);
    EXPECT_EQ(trace.floodFill[i].depth, expected[i].depth);
    EXPECT_EQ(trace.floodFill[i].direction, expected[i].direction);
  }
}

// Against a plain recursive fill that counts its own depth, on fields with
// random walls: the runs of suspended invocations must count the same.
void ReferenceFill(RasterField& field, int x, int y, ColorRef target, std::int64_t depth,
                   FloodDirection from, std::vector<FloodFillStep>& out) {
  for (;;) {
    if (field.GetCell(x, y) != target) return;
    out.push_back({depth, from});
    field.SetCell(x, y, kRed);
    ReferenceFill(field, x + 1, y, target, depth + 1, FloodDirection::kRight, out);
    ReferenceFill(field, x - 1, y, target, depth + 1, FloodDirection::kLeft, out);
    ReferenceFill(field, x, y + 1, target, depth + 1, FloodDirection::kUp, out);
    --y;
    from = FloodDirection::kDown;
  }
}

TEST(FloodFillTraceTest, DepthMatchesTheRecursionOnRandomWalls) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    RasterField field;
    ASSERT_TRUE(field.Resize(9 + static_cast<int>(seed % 6)));
    const int h = field.size / 2;
    for (int i = 0; i < field.size * field.size / 3; ++i) {
      field.SetCell(static_cast<int>(rng() % field.size) - h,
                    static_cast<int>(rng() % field.size) - h, 0x000000);
    }
    field.SetCell(0, 0, kEmptyCell);
    RasterField reference;
    ASSERT_TRUE(reference.Resize(field.size));
    for (int x = -h; x <= h; ++x) {
      for (int y = -h; y <= h; ++y) reference.SetCell(x, y, field.GetCell(x, y));
    }
    std::vector<FloodFillStep> expected;
    ReferenceFill(reference, 0, 0, kEmptyCell, 1, FloodDirection::kSeed, expected);
    StepTraceRecorder trace(field);
    field.FloodFill4(0, 0, kRed, kNoCell);
    ASSERT_EQ(trace.floodFill.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(trace.floodFill[i].depth, expected[i].depth) << "write " << i + 1;
      ASSERT_EQ(trace.floodFill[i].direction, expected[i].direction) << "write " << i + 1;
    }
  }
}

TEST(FilterTraceTest, AnEdgeNeighbourOfARedCellSumsItsNeighbourhood) {
  RasterField field;
  ASSERT_TRUE(field.Resize(5));
  field.SetCell(0, 0, kRed);
  const auto step = field.InspectFilterCell(2, 1, 0);
  ASSERT_TRUE(step.has_value());
  // Entry a * 3 + b: a columns right of x = 0, b rows down from y = 1; the
  // red cell (0, 0) is entry 1, weight 2 of mask 2.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(step->neighbourhood[i], i == 1 ? kRed : kEmptyCell);
  EXPECT_EQ(std::vector<int>(step->mask.begin(), step->mask.end()),
            (std::vector<int>{1, 2, 1, 2, 4, 2, 1, 2, 1}));
  EXPECT_EQ(step->divisor, 16);
  EXPECT_EQ(step->sumRed, 16 * 255);
  EXPECT_EQ(step->sumGreen, 14 * 255);
  EXPECT_EQ(step->sumBlue, 14 * 255);
  EXPECT_EQ(step->result, 0xDFDFFFu);
  // The outer ring has no full neighbourhood; there are only three masks.
  EXPECT_FALSE(field.InspectFilterCell(2, 2, 0).has_value());
  EXPECT_FALSE(field.InspectFilterCell(3, 0, 0).has_value());
}

TEST(FilterTraceTest, TheTracedFilterComputesTheSameGridCellByCell) {
  for (int mask = 0; mask < 3; ++mask) {
    SCOPED_TRACE(mask);
    std::mt19937 rng(static_cast<std::uint32_t>(mask) + 7);
    RasterField plain, traced;
    ASSERT_TRUE(plain.Resize(13));
    ASSERT_TRUE(traced.Resize(13));
    for (int x = -6; x <= 6; ++x) {
      for (int y = -6; y <= 6; ++y) {
        const ColorRef c = rng() & 0xFFFFFF;
        plain.SetCell(x, y, c);
        traced.SetCell(x, y, c);
      }
    }
    std::vector<FilterCellStep> inspected;
    for (int x = -5; x <= 5; ++x) {
      for (int y = 5; y >= -5; --y) inspected.push_back(*traced.InspectFilterCell(mask, x, y));
    }
    plain.ApplyFilter(mask);
    {
      StepTraceRecorder trace(traced);
      traced.ApplyFilter(mask);
      // Column by column, each from its top row: what inspection said before.
      ASSERT_EQ(trace.filterCells.size(), inspected.size());
      for (std::size_t i = 0; i < inspected.size(); ++i) {
        EXPECT_EQ(trace.filterCells[i].x, inspected[i].x);
        EXPECT_EQ(trace.filterCells[i].y, inspected[i].y);
        EXPECT_EQ(trace.filterCells[i].result, inspected[i].result);
      }
      EXPECT_TRUE(trace.writes.empty());
    }
    for (int x = -6; x <= 6; ++x) {
      for (int y = -6; y <= 6; ++y) ASSERT_EQ(traced.GetCell(x, y), plain.GetCell(x, y));
    }
  }
}

}  // namespace
