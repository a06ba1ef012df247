#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "field/raster_field.h"
#include "raster/cell_write_recorder.h"
#include "raster/line_reference.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;

std::vector<Cell> DdaWrites(int x0, int y0, int x1, int y1) {
  RasterField field;
  CellWriteRecorder recorder(field);
  field.DrawLineDDA(x0, y0, x1, y1, kRed);
  for (const CellWrite& w : recorder.writes) EXPECT_EQ(w.color, kRed);
  return recorder.Cells();
}

struct LineCase {
  int x0, y0, x1, y1;
  std::vector<Cell> writes;  // the start cell first, then one per pass
};

std::vector<Cell> StartThenRun(Cell start, Cell from, int stepX, int stepY, int count) {
  std::vector<Cell> cells{start};
  for (int k = 0; k < count; ++k) cells.push_back({from.x + k * stepX, from.y + k * stepY});
  return cells;
}

TEST(DdaLineTest, WritesTheStartCellThenOnePerPassInOrder) {
  std::vector<Cell> flatRun = StartThenRun({0, 0}, {0, 0}, 1, 0, 9);
  for (int x = 9; x <= 18; ++x) flatRun.push_back({x, 1});
  const LineCase cases[] = {
      {0, 0, 0, 0, {{0, 0}}},
      {3, 2, 3, 2, {{3, 2}}},
      {0, 0, 6, 0, StartThenRun({0, 0}, {0, 0}, 1, 0, 7)},
      // Toward smaller x every pass rounds down one cell beyond the exact
      // value: the run ends one cell past the end point.
      {0, 0, -6, 0, StartThenRun({0, 0}, {-1, 0}, -1, 0, 7)},
      {0, 0, 0, -6, StartThenRun({0, 0}, {0, -1}, 0, -1, 7)},
      {0, 0, 6, 6, StartThenRun({0, 0}, {0, 0}, 1, 1, 7)},
      {0, 0, -6, -6, StartThenRun({0, 0}, {-1, -1}, -1, -1, 7)},
      {0, 0, 6, -3, {{0, 0}, {0, -1}, {1, -1}, {2, -2}, {3, -2}, {4, -3}, {5, -3}, {6, -4}}},
      {0, 0, -6, 3, {{0, 0}, {-1, 0}, {-2, 1}, {-3, 1}, {-4, 2}, {-5, 2}, {-6, 3}, {-7, 3}}},
      {0, 0, -5, -2, {{0, 0}, {-1, -1}, {-2, -1}, {-3, -2}, {-4, -2}, {-5, -3}, {-6, -3}}},
      // Three additions of 1/6 stay just below 1.0: (3, 0), not (3, 1).
      {0, 0, 6, 1, {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}}},
      // Nine additions of 1/18 land just above 1.0: (9, 1), not (9, 0).
      {0, 0, 18, 1, flatRun},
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
    EXPECT_EQ(DdaWrites(c.x0, c.y0, c.x1, c.y1), c.writes);
  }
}

// Where pass k puts a coordinate that starts at v0, moves d over steps
// passes and is offset by half a cell toward its travel: floor(v0 + s/2 +
// k d / steps). When the exact value is an integer the rounding of the
// running sum decides, so either neighbour is accepted.
bool OnTheRun(std::int64_t painted, std::int64_t v0, std::int64_t d, std::int64_t steps,
              std::int64_t k) {
  const std::int64_t s = d > 0 ? 1 : (d < 0 ? -1 : 0);
  const Wide numerator = Wide{s} * steps + Wide{2} * k * d;
  const Wide denominator = Wide{2} * steps;
  const std::int64_t exact = v0 + FloorDiv(numerator, denominator);
  if (numerator % denominator == 0 && s != 0) {
    return painted == exact || painted == exact - 1;
  }
  return painted == exact;
}

TEST(DdaLineTest, RandomLinesFollowTheExactRunWithStepsPlusTwoWrites) {
  std::mt19937 random(1222);
  std::uniform_int_distribution<int> coordinate(-150, 150);
  for (int i = 0; i < 20000; ++i) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const std::int64_t steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    const std::vector<Cell> writes = DdaWrites(x0, y0, x1, y1);
    const auto reproduce = [&] {
      return testing::Message() << "DrawLineDDA(" << x0 << ", " << y0 << ", " << x1 << ", " << y1
                                << ")";
    };
    ASSERT_EQ(static_cast<std::int64_t>(writes.size()), steps == 0 ? 1 : steps + 2) << reproduce();
    ASSERT_EQ(writes.front(), (Cell{x0, y0})) << reproduce();
    for (std::int64_t k = 0; k + 1 < static_cast<std::int64_t>(writes.size()); ++k) {
      const Cell& c = writes[static_cast<std::size_t>(k + 1)];
      ASSERT_TRUE(OnTheRun(c.x, x0, dx, steps, k) && OnTheRun(c.y, y0, dy, steps, k))
          << reproduce() << ", pass " << k << " painted " << c;
    }
  }
}

TEST(DdaLineTest, LinesCrossingTheBorderLoseOnlyTheirOutsideCells) {
  RasterField field;
  CellWriteRecorder recorder(field);
  field.DrawLineDDA(25, 0, 35, 0, kRed);
  EXPECT_EQ(recorder.Cells(), StartThenRun({25, 0}, {25, 0}, 1, 0, 11));
  std::vector<CellWrite> expected;
  for (int x = 25; x <= 30; ++x) expected.push_back({x, 0, kRed});
  EXPECT_EQ(PaintedCells(field), expected);
}

// A pass that would floor to a coordinate beyond the int range names a cell
// of no grid: it is skipped, the rest of the run is written.
TEST(DdaLineTest, LinesAtTheIntLimitsSkipOnlyCellsNoIntCanName) {
  constexpr int kMin = INT_MIN;
  constexpr int kMax = INT_MAX;
  const LineCase cases[] = {
      {kMin,
       0,
       kMin + 5,
       3,
       {{kMin, 0},
        {kMin, 0},
        {kMin + 1, 1},
        {kMin + 2, 1},
        {kMin + 3, 2},
        {kMin + 4, 2},
        {kMin + 5, 3}}},
      // The last pass would paint (INT_MIN - 1, -1).
      {kMin + 5,
       3,
       kMin,
       0,
       {{kMin + 5, 3}, {kMin + 4, 2}, {kMin + 3, 1}, {kMin + 2, 1}, {kMin + 1, 0}, {kMin, 0}}},
      {kMax - 3,
       kMax,
       kMax,
       kMax - 3,
       {{kMax - 3, kMax},
        {kMax - 3, kMax - 1},
        {kMax - 2, kMax - 2},
        {kMax - 1, kMax - 3},
        {kMax, kMax - 4}}},
      {0, kMin + 2, 0, kMin, {{0, kMin + 2}, {0, kMin + 1}, {0, kMin}}},
      {kMin, kMin, kMin, kMin, {{kMin, kMin}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    EXPECT_EQ(DdaWrites(c.x0, c.y0, c.x1, c.y1), c.writes);
  }
}

// Checks the writes of a long line as they arrive. Every pass: one cell on
// along each axis that moves, exactly one along an axis whose increment is
// +-1 (its sums are exact). Every stride-th pass and the last: within a cell
// of the exact run, as a hundred million roundings may carry a sum lying
// closer than 1 / (2 steps) to a cell border across it.
class DdaStreamChecker : public CellWriteObserver {
 public:
  DdaStreamChecker(int x0, int y0, int x1, int y1, std::int64_t stride)
      : x0_(x0), y0_(y0), stride_(stride) {
    dx_ = std::int64_t{x1} - x0;
    dy_ = std::int64_t{y1} - y0;
    steps_ = std::max(dx_ < 0 ? -dx_ : dx_, dy_ < 0 ? -dy_ : dy_);
  }

  void OnCellWrite(int x, int y, ColorRef) override {
    if (count > 1) {
      const std::int64_t k = count - 1;
      const bool ok =
          Step(x, last.x, dx_) && Step(y, last.y, dy_) &&
          ((k % stride_ != 0 && k != steps_) || (Near(x, x0_, dx_, k) && Near(y, y0_, dy_, k)));
      if (!ok && mismatches++ == 0) firstMismatch = k;
    }
    last = {x, y};
    ++count;
  }

  std::int64_t steps() const { return steps_; }

  std::int64_t count = 0;
  std::int64_t mismatches = 0;
  std::int64_t firstMismatch = -1;
  Cell last;

 private:
  bool Step(std::int64_t now, std::int64_t before, std::int64_t d) const {
    const std::int64_t s = d > 0 ? 1 : (d < 0 ? -1 : 0);
    const bool unit = d == steps_ || d == -steps_;
    return now - before == s || (!unit && now == before);
  }

  bool Near(std::int64_t painted, std::int64_t v0, std::int64_t d, std::int64_t k) const {
    if (d == steps_ || d == -steps_) return OnTheRun(painted, v0, d, steps_, k);
    return OnTheRun(painted, v0, d, steps_, k) || OnTheRun(painted - 1, v0, d, steps_, k) ||
           OnTheRun(painted + 1, v0, d, steps_, k);
  }

  std::int64_t x0_, y0_, dx_ = 0, dy_ = 0, steps_ = 0;
  std::int64_t stride_;
};

TEST(DdaLineTest, LongLinesRunEveryPass) {
  const LineCase cases[] = {
      {-2000000, -2000000, 2500000, 2500000, {{2500000, 2500000}}},
      {2500000, 5, -2000000, -2, {{-2000001, -3}}},
      {3, -1999999, -7, 2500000, {{-8, 2500000}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x0 << ", " << c.y0 << ") -> (" << c.x1 << ", " << c.y1 << ")");
    RasterField field;
    DdaStreamChecker checker(c.x0, c.y0, c.x1, c.y1, 4099);
    field.SetWriteObserver(&checker);
    field.DrawLineDDA(c.x0, c.y0, c.x1, c.y1, kRed);
    field.SetWriteObserver(nullptr);
    EXPECT_EQ(checker.count, checker.steps() + 2);
    EXPECT_EQ(checker.mismatches, 0) << "first at pass " << checker.firstMismatch;
    EXPECT_EQ(checker.last, c.writes.back());
  }
}

// Typed coordinates reach -9999999 ... 99999999: a hundred million passes,
// too many to record, so the grid's picture is checked. Along a diagonal
// every sum is exact.
TEST(DdaLineTest, LongestTypedLinePaintsTheDiagonalThroughTheGrid) {
  RasterField field;
  field.DrawLineDDA(-9999999, -9999999, 99999999, 99999999, kRed);
  std::vector<CellWrite> expected;
  for (int x = -30; x <= 30; ++x) expected.push_back({x, x, kRed});
  EXPECT_EQ(PaintedCells(field), expected);
  field.Clear();
  field.DrawLineDDA(99999999, 99999999, -9999999, -9999999, kRed);
  expected.clear();
  // Toward smaller x and y the whole run sits one cell further along the
  // diagonal, which the grid cannot tell apart.
  for (int x = -30; x <= 30; ++x) expected.push_back({x, x, kRed});
  EXPECT_EQ(PaintedCells(field), expected);
}

}  // namespace
