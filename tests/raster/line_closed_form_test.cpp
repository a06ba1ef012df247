// Lines against closed forms of their cells and levels, written apart from
// the incremental loops: seeded random lines, lines at the int limits and the
// longest typed lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "field/raster_field.h"
#include "line_reference.h"
#include "recording_observer.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;

struct LineCase {
  int x0, y0, x1, y1;
  std::vector<Cell> writes;
};

TEST(BresenhamLineTest, RandomLinesMatchTheClosedFormAndEndAtTheEndPoint) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> coordinate(-120, 120);
  for (int i = 0; i < 20000; ++i) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    const LineReference line(x0, y0, x1, y1);
    const std::vector<Cell> writes = BresenhamCells(x0, y0, x1, y1);
    ASSERT_EQ(static_cast<std::int64_t>(writes.size()), line.major + 1)
        << "DrawLineBresenham(" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ")";
    for (std::size_t k = 0; k < writes.size(); ++k) {
      ASSERT_EQ(writes[k], line.At(static_cast<std::int64_t>(k)))
          << "pass " << k << " of DrawLineBresenham(" << x0 << ", " << y0 << ", " << x1 << ", "
          << y1 << ")";
    }
    ASSERT_EQ(writes.back(), (Cell{x1, y1}));
  }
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
    const std::vector<ObservedWrite> picture = PaintedCells(field);
    EXPECT_EQ(picture, ReferencePicture(LineReference(c.x0, c.y0, c.x1, c.y1), 61, false, kRed));
    EXPECT_EQ(picture.size(), 61u);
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
    RecordingObserver recorder(field);
    field.DrawLineBresenham(x0, y0, x1, y1, 0);
    const std::vector<Cell> bresenham = recorder.cells();
    recorder.writes.clear();
    field.DrawLineIntensity(x0, y0, x1, y1);
    ASSERT_EQ(recorder.cells(), bresenham) << reproduce();

    const LineReference line(x0, y0, x1, y1);
    for (std::size_t k = 0; k < recorder.writes.size(); ++k) {
      const std::int64_t level = line.Level(static_cast<std::int64_t>(k));
      ASSERT_EQ(recorder.writes[k].color, static_cast<ColorRef>(level) * 0x010101u)
          << reproduce() << ", pass " << k;
      ASSERT_LE(level, line.major == 0 ? 200 : 199);
    }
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
    const std::vector<ObservedWrite> picture = PaintedCells(field);
    EXPECT_EQ(picture, ReferencePicture(LineReference(c.x0, c.y0, c.x1, c.y1), 61, true, 0));
    EXPECT_EQ(picture.size(), 61u);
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
    const std::vector<Cell> writes = DdaCells(x0, y0, x1, y1);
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
    EXPECT_EQ(DdaCells(c.x0, c.y0, c.x1, c.y1), c.writes);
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

}  // namespace
