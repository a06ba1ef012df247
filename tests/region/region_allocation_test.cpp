// The flood fill and the filter when memory runs out: each allocation they
// make is failed in turn, and each must answer false, leave the field as it
// was and leak nothing.
#include <gtest/gtest.h>

#include "failing_allocator.h"
#include "field/raster_field.h"
#include "field_snapshot.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlack = 0x000000;

// Diagonal staircase corridors two cells wide, joined end to end at
// alternate borders: one path through the whole field that turns at every
// cell, so the fill's pending work grows far past its first room.
void DrawStaircaseMaze(RasterField& field) {
  const int n = field.size;
  const int half = n / 2;
  for (int column = 0; column < n; ++column) {
    for (int row = 0; row < n; ++row) {
      const int band = ((column - row) % 4 + 4) % 4;
      if (band >= 2) field.SetCell(column - half, half - row, kBlack);
    }
  }
  // Band 4j meets band 4j + 4 across the walls 4j + 2 and 4j + 3, band -4j
  // meets -4j - 4 across -4j - 1 and -4j - 2: alternately at the top row and
  // the right column, at the left column and the bottom row.
  const auto open = [&](int column, int row) {
    if (column >= 0 && column < n && row >= 0 && row < n) {
      field.SetCell(column - half, half - row, kEmptyCell);
    }
  };
  for (int j = 0; 4 * j < n; ++j) {
    for (int wall = 4 * j + 2; wall <= 4 * j + 3; ++wall) {
      if (j % 2 == 0) {
        open(wall, 0);
      } else {
        open(n - 1, n - 1 - wall);
      }
    }
    for (int wall = 4 * j + 1; wall <= 4 * j + 2; ++wall) {
      if (j % 2 == 0) {
        open(0, wall);
      } else {
        open(n - 1 - wall, n - 1);
      }
    }
  }
}

// Keeps a second field in step with every write it is told of, without
// allocating: after a failed fill it must equal the field, which shows that
// the cells put back were reported too.
class MirroringObserver final : public CellWriteObserver {
 public:
  explicit MirroringObserver(RasterField& mirror) : mirror_(mirror) {}
  void OnCellWrite(int x, int y, ColorRef color) override {
    ++writes;
    mirror_.SetCell(x, y, color);
  }
  long writes = 0;

 private:
  RasterField& mirror_;
};

// The parameter: whether a write observer watches (the fill's SetCell path).
class FloodFillAllocationTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(field.Resize(kSize));
    ASSERT_TRUE(mirror.Resize(kSize));
    DrawStaircaseMaze(field);
    DrawStaircaseMaze(mirror);
    field.SetClipRect(-3, 4, 5, -2);
    if (GetParam()) field.SetWriteObserver(&observer);
  }

  static constexpr int kSize = 41;

  bool Fill() { return field.TryFloodFill4(0, 0, kRed, kNoCell); }

  RasterField field;
  RasterField mirror;
  MirroringObserver observer{mirror};
};

TEST_P(FloodFillAllocationTest, EveryFailedAllocationPutsTheFieldBack) {
  const FieldSnapshot before(field);
  const FieldSnapshot mirrorBefore(mirror);
  // The reference: the same fill with memory to spare, counting what it asks for.
  RasterField reference;
  ASSERT_TRUE(reference.Resize(kSize));
  DrawStaircaseMaze(reference);
  long allocations = 0;
  {
    FailingAllocator counting({});
    ASSERT_TRUE(reference.TryFloodFill4(0, 0, kRed, kNoCell));
    allocations = counting.allocations();
  }
  // The first room, then growth: the maze must make the fill grow mid-way.
  ASSERT_GE(allocations, 4);

  for (const bool everyLater : {false, true}) {
    for (long nth = 1; nth <= allocations; ++nth) {
      SCOPED_TRACE(testing::Message() << "allocation " << nth << " fails"
                                      << (everyLater ? ", and every later one" : ""));
      observer.writes = 0;
      const long liveBefore = FailingAllocator::LiveBlocks();
      bool filled = true;
      {
        FailingAllocator failing({.nth = nth, .andEveryLater = everyLater});
        filled = Fill();
        EXPECT_GE(failing.failures(), 1);
      }
      EXPECT_FALSE(filled);
      EXPECT_TRUE(Unchanged(before, field));
      EXPECT_EQ(FailingAllocator::LiveBlocks(), liveBefore);
      if (GetParam()) {
        // Past the first room the fill has painted before it fails.
        if (nth > 2) {
          EXPECT_GT(observer.writes, 0);
        }
        EXPECT_TRUE(Unchanged(mirrorBefore, mirror));
      }
    }
  }
  // With memory again the same field fills completely.
  ASSERT_TRUE(Fill());
  for (int column = 0; column < field.size; ++column) {
    for (int row = 0; row < field.size; ++row) {
      ASSERT_EQ(field.CellAt(column, row), reference.CellAt(column, row));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, FloodFillAllocationTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Observed" : "Plain"; });

TEST(FloodFillAllocationTest, AFillThatNeedsNothingSucceedsWithoutMemory) {
  // Nothing to paint: no memory is asked for, and the answer is true.
  RasterField field;
  field.SetCell(0, 0, kRed);
  FailingAllocator failing({.nth = 1, .andEveryLater = true});
  EXPECT_TRUE(field.TryFloodFill4(0, 0, kRed, kNoCell));       // new colour is the target
  EXPECT_TRUE(field.TryFloodFill4(99, 0, kBlack, kNoCell));    // seed outside the grid
  EXPECT_TRUE(field.TryFloodFill4(0, 0, kBlack, kEmptyCell));  // seed is not the target
  EXPECT_EQ(failing.allocations(), 0);
}

TEST(ApplyFilterAllocationTest, EachFailedAllocationKeepsTheField) {
  RasterField field;
  for (int r = 2; r < 30; r += 4) field.DrawCircleBresenham(0, 0, r, kRed);
  field.SetClipRect(-10, 10, 10, -10);
  const FieldSnapshot before(field);
  for (int mask = 0; mask < 3; ++mask) {
    // The new grid, then the working columns.
    for (long nth = 1; nth <= 2; ++nth) {
      SCOPED_TRACE(testing::Message() << "mask " << mask << ", allocation " << nth << " fails");
      const long liveBefore = FailingAllocator::LiveBlocks();
      bool filtered = true;
      {
        FailingAllocator failing({.nth = nth});
        filtered = field.TryApplyFilter(mask);
        EXPECT_EQ(failing.failures(), 1);
      }
      EXPECT_FALSE(filtered);
      EXPECT_TRUE(Unchanged(before, field));
      EXPECT_EQ(FailingAllocator::LiveBlocks(), liveBefore);
    }
  }
  // A grid of the field's size cannot be had, the few columns could.
  {
    FailingAllocator failing({.fromBytes = 61 * 61 * sizeof(ColorRef)});
    EXPECT_FALSE(field.TryApplyFilter(2));
  }
  EXPECT_TRUE(Unchanged(before, field));
  EXPECT_TRUE(field.TryApplyFilter(2));
  EXPECT_FALSE(Unchanged(before, field));
}

}  // namespace
