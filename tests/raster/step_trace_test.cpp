// The working values the lines and circles report with each write, against
// hand-worked tables, and the rules every report keeps on random input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "field/raster_field.h"
#include "step_trace_recorder.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;

struct LineRow {
  int x, y;
  std::int64_t e;
  bool minorStep;
};

TEST(BresenhamLineTraceTest, SixThreeStepsYAtTheTieOfTheFirstPass) {
  RasterField field;
  StepTraceRecorder trace(field);
  field.DrawLineBresenham(0, 0, 6, 3, kRed);
  // e starts at 2 minor - major = 0: the tie steps y at once; then every
  // pass adds 2 minor = 6 and each minor step takes 2 major = 12 off.
  const LineRow expected[] = {{0, 0, 0, false}, {1, 1, -6, true}, {2, 1, 0, false},
                              {3, 2, -6, true}, {4, 2, 0, false}, {5, 3, -6, true},
                              {6, 3, 0, false}};
  ASSERT_EQ(trace.writes.size(), std::size(expected));
  ASSERT_EQ(trace.bresenhamLine.size(), std::size(expected));
  EXPECT_EQ(trace.unpairedWrites, 0);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(trace.writes[i].x, expected[i].x);
    EXPECT_EQ(trace.writes[i].y, expected[i].y);
    EXPECT_EQ(trace.bresenhamLine[i].e, expected[i].e);
    EXPECT_EQ(trace.bresenhamLine[i].minorStep, expected[i].minorStep);
    EXPECT_EQ(trace.bresenhamLine[i].pass, static_cast<std::int64_t>(i));
    EXPECT_EQ(trace.bresenhamLine[i].major, 6);
    EXPECT_EQ(trace.bresenhamLine[i].minor, 3);
    EXPECT_FALSE(trace.bresenhamLine[i].swapped);
  }
}

TEST(IntensityLineTraceTest, SixThreeCarriesTheScaledErrorAndTheLevel) {
  RasterField field;
  StepTraceRecorder trace(field);
  field.DrawLineIntensity(0, 0, 6, 3);
  // e starts at 200 major = 1200, the threshold is 400 (major - minor) = 1200.
  const std::int64_t e[] = {1200, 0, 1200, 0, 1200, 0, 1200};
  const int level[] = {50, 0, 100, 0, 100, 0, 100};
  ASSERT_EQ(trace.intensityLine.size(), 7u);
  EXPECT_EQ(trace.unpairedWrites, 0);
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(trace.intensityLine[i].e, e[i]);
    EXPECT_EQ(trace.intensityLine[i].level, level[i]);
    EXPECT_EQ(trace.intensityLine[i].threshold, 1200);
    EXPECT_EQ(trace.writes[i].color, static_cast<ColorRef>(level[i]) * 0x010101u);
  }
}

TEST(DdaLineTraceTest, TheRunningPointIsTheAccumulatedSum) {
  RasterField field;
  StepTraceRecorder trace(field);
  field.DrawLineDDA(0, 0, 6, 1, kRed);
  ASSERT_EQ(trace.ddaLine.size(), 8u);
  EXPECT_EQ(trace.unpairedWrites, 0);
  // The start cell is the end point itself.
  EXPECT_EQ(trace.ddaLine[0].xRun, 0.0);
  EXPECT_EQ(trace.ddaLine[0].yRun, 0.0);
  double y = 0.5;
  for (std::size_t i = 1; i < 8; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(trace.ddaLine[i].xRun, static_cast<double>(i - 1) + 0.5);
    EXPECT_EQ(trace.ddaLine[i].yRun, y);
    y += 1.0 / 6.0;
  }
  // After three additions of 1/6 the running y is just below 1: write 5 is (3, 0).
  EXPECT_LT(trace.ddaLine[4].yRun, 1.0);
  EXPECT_EQ(trace.writes[4].y, 0);
}

struct CirclePoint {
  int a, b;
  std::int64_t value;  // Δ or d when the point is plotted
  CircleMove move;
};

// The octant points of a traced circle: every one reported for its eight
// writes, octants 1 to 8 in order, all with the same values.
template <typename Step>
std::vector<Step> OctantPoints(const std::vector<Step>& steps) {
  std::vector<Step> points;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].octant, static_cast<int>(i % 8) + 1) << "report " << i;
    if (i % 8 == 0) points.push_back(steps[i]);
    EXPECT_EQ(steps[i].a, points.back().a);
    EXPECT_EQ(steps[i].b, points.back().b);
  }
  EXPECT_EQ(steps.size() % 8, 0u);
  return points;
}

struct CircleCase {
  int r;
  std::vector<CirclePoint> bresenham;
  std::vector<std::int64_t> michenerD;
};

class CircleTraceTest : public testing::TestWithParam<CircleCase> {};

TEST_P(CircleTraceTest, EachPointCarriesItsDecisionValues) {
  const CircleCase& c = GetParam();
  RasterField field;
  StepTraceRecorder trace(field);
  field.DrawCircleBresenham(2, -1, c.r, kRed);
  EXPECT_EQ(trace.unpairedWrites, 0);
  const auto points = OctantPoints(trace.bresenhamCircle);
  ASSERT_EQ(points.size(), c.bresenham.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i].a, c.bresenham[i].a);
    EXPECT_EQ(points[i].b, c.bresenham[i].b);
    EXPECT_EQ(points[i].delta, c.bresenham[i].value);
    EXPECT_EQ(points[i].move, c.bresenham[i].move);
  }

  RasterField other;
  StepTraceRecorder michener(other);
  other.DrawCircleMichener(2, -1, c.r, kRed);
  EXPECT_EQ(michener.unpairedWrites, 0);
  const auto mPoints = OctantPoints(michener.michenerCircle);
  ASSERT_EQ(mPoints.size(), c.michenerD.size());
  for (std::size_t i = 0; i < mPoints.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mPoints[i].a, c.bresenham[i].a);
    EXPECT_EQ(mPoints[i].b, c.bresenham[i].b);
    EXPECT_EQ(mPoints[i].d, c.michenerD[i]);
  }
}

constexpr auto H = CircleMove::kHorizontal;
constexpr auto D = CircleMove::kDiagonal;
constexpr auto kEnd = CircleMove::kNone;

// Worked by hand from Δ = 2 - 2r and d = 3 - 2r.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, CircleTraceTest,
    testing::Values(
        // r = 3 ends on the diagonal: (2, 2) is plotted after the loop, with no move.
        CircleCase{3, {{0, 3, -4, H}, {1, 3, -1, D}, {2, 2, 1, kEnd}}, {-3, 3, 5}},
        // r = 5 meets Δ = 0 twice (a diagonal move) and ends past the diagonal.
        CircleCase{5, {{0, 5, -8, H}, {1, 5, -5, H}, {2, 5, 0, D}, {3, 4, 0, D}}, {-7, -1, 9, 7}},
        CircleCase{10,
                   {{0, 10, -18, H},
                    {1, 10, -15, H},
                    {2, 10, -10, H},
                    {3, 10, -3, D},
                    {4, 9, -11, H},
                    {5, 9, 0, D},
                    {6, 8, -2, D},
                    {7, 7, 0, kEnd}},
                   {-17, -11, -1, 13, -5, 17, 11, 13}}),
    [](const testing::TestParamInfo<CircleCase>& info) {
      return "Radius" + std::to_string(info.param.r);
    });

// Rules every report keeps, on seeded random lines and circles; a failure
// names the seed and the input.
TEST(LineAndCircleTraceTest, ReportsExplainTheCellsOfRandomInput) {
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> coordinate(-80, 80);
    const int x0 = coordinate(rng), y0 = coordinate(rng);
    const int x1 = coordinate(rng), y1 = coordinate(rng);
    SCOPED_TRACE(testing::Message() << "seed " << seed << ": (" << x0 << ", " << y0 << ") -> ("
                                    << x1 << ", " << y1 << ")");
    RasterField field;
    StepTraceRecorder trace(field);
    field.DrawLineDDA(x0, y0, x1, y1, kRed);
    ASSERT_EQ(trace.ddaLine.size(), trace.writes.size());
    for (std::size_t i = 0; i < trace.writes.size(); ++i) {
      EXPECT_EQ(std::floor(trace.ddaLine[i].xRun), trace.writes[i].x) << "write " << i + 1;
      EXPECT_EQ(std::floor(trace.ddaLine[i].yRun), trace.writes[i].y) << "write " << i + 1;
    }
    trace.writes.clear();
    field.DrawLineBresenham(x0, y0, x1, y1, kRed);
    ASSERT_EQ(trace.bresenhamLine.size(), trace.writes.size());
    for (std::size_t i = 1; i < trace.writes.size(); ++i) {
      const BresenhamLineStep& s = trace.bresenhamLine[i];
      // Between passes e stays in [2 minor - 2 major, 2 minor).
      EXPECT_GE(s.e, 2 * s.minor - 2 * s.major);
      EXPECT_LT(s.e, 2 * s.minor);
      const int minorMoved = s.swapped ? trace.writes[i].x != trace.writes[i - 1].x
                                       : trace.writes[i].y != trace.writes[i - 1].y;
      EXPECT_EQ(s.minorStep, minorMoved != 0) << "write " << i + 1;
    }
    const int r = std::abs(coordinate(rng)) / 2;
    trace.writes.clear();
    field.DrawCircleBresenham(x0, y0, r, kRed);
    ASSERT_EQ(trace.bresenhamCircle.size(), trace.writes.size());
    for (std::size_t i = 0; i < trace.writes.size(); ++i) {
      const BresenhamCircleStep& s = trace.bresenhamCircle[i];
      const std::int64_t dx = trace.writes[i].x - x0;
      const std::int64_t dy = trace.writes[i].y - y0;
      // Every octant writes a mirror of (a, b).
      EXPECT_TRUE((std::abs(dx) == s.a && std::abs(dy) == s.b) ||
                  (std::abs(dx) == s.b && std::abs(dy) == s.a))
          << "write " << i + 1;
      EXPECT_EQ(s.delta, (s.a + 1) * (s.a + 1) + (s.b - 1) * (s.b - 1) - std::int64_t{r} * r);
    }
  }
}

}  // namespace
