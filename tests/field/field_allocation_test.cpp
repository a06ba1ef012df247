// The cell storage and the paint buffer when memory runs out: a refused
// allocation changes nothing, and nothing throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <new>

#include "failing_allocator.h"
#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "field_snapshot.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;

// Every check runs after its scope: inside one, the test framework's own
// allocations would fail too.
TEST(FailingAllocatorTest, FailsWhatThePlanSaysAndNothingElse) {
  {
    long allocations = 0, failures = 0;
    int* blocks[3] = {};
    {
      FailingAllocator failing({.nth = 2});
      for (int*& block : blocks) block = new (std::nothrow) int(1);
      allocations = failing.allocations();
      failures = failing.failures();
    }
    EXPECT_NE(blocks[0], nullptr);
    EXPECT_EQ(blocks[1], nullptr);
    EXPECT_NE(blocks[2], nullptr);
    for (int* block : blocks) delete block;
    EXPECT_EQ(allocations, 3);
    EXPECT_EQ(failures, 1);
  }
  {
    bool threw = false;
    char* later = nullptr;
    {
      FailingAllocator failing({.nth = 1, .andEveryLater = true});
      try {
        // A call, not a new-expression, which the compiler may leave out.
        ::operator delete(::operator new(16));
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      later = new (std::nothrow) char;
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(later, nullptr);
  }
  {
    char* small = nullptr;
    char* large = nullptr;
    char* innerLarge = nullptr;
    char* largeAgain = nullptr;
    long innerAllocations = 0, failures = 0;
    {
      FailingAllocator failing({.fromBytes = 64});
      small = new (std::nothrow) char[63];
      large = new (std::nothrow) char[64];
      {
        // An inner scope stands in for the outer one until it ends.
        FailingAllocator inner({});
        innerLarge = new (std::nothrow) char[64];
        innerAllocations = inner.allocations();
      }
      largeAgain = new (std::nothrow) char[64];
      failures = failing.failures();
    }
    EXPECT_NE(small, nullptr);
    EXPECT_EQ(large, nullptr);
    EXPECT_NE(innerLarge, nullptr);
    EXPECT_EQ(largeAgain, nullptr);
    EXPECT_EQ(innerAllocations, 1);
    EXPECT_EQ(failures, 2);
    delete[] small;
    delete[] innerLarge;
  }
  const long live = FailingAllocator::LiveBlocks();
  int* block = new int(0);
  EXPECT_EQ(FailingAllocator::LiveBlocks(), live + 1);
  delete block;
  EXPECT_EQ(FailingAllocator::LiveBlocks(), live);
}

// A field with something to lose: cells, a clip rectangle, another grid colour.
void Paint(RasterField& field) {
  field.DrawCircleBresenham(0, 0, 7, kRed);
  field.DrawLineDDA(-20, -3, 25, 9, kBlue);
  field.SetClipRect(-4, 6, 8, -2);
  field.gridColor = 0x808080;
}

TEST(CellStorageAllocationTest, ARefusedResizeKeepsTheField) {
  RasterField field;
  Paint(field);
  const FieldSnapshot before(field);
  const long live = FailingAllocator::LiveBlocks();
  for (const int n : {1, 60, 62, 500}) {
    FailingAllocator failing({.nth = 1});
    EXPECT_FALSE(field.Resize(n)) << n;
    EXPECT_EQ(failing.failures(), 1);
  }
  EXPECT_TRUE(Unchanged(before, field));
  EXPECT_EQ(FailingAllocator::LiveBlocks(), live);
  // With memory again the same size is taken.
  EXPECT_TRUE(field.Resize(500));
  EXPECT_EQ(field.GetCell(249, -249), kEmptyCell);
}

TEST(CellStorageAllocationTest, ClearNeedsNoMemory) {
  RasterField field;
  Paint(field);
  {
    FailingAllocator failing({.nth = 1, .andEveryLater = true});
    field.Clear();
    EXPECT_EQ(failing.allocations(), 0);
  }
  EXPECT_EQ(field.size, 61);
  EXPECT_EQ(field.GetCell(7, 0), kEmptyCell);
  EXPECT_EQ(field.clipLeft, 0);
  EXPECT_EQ(field.clipTop, 0);
}

TEST(CellStorageAllocationTest, InitCellsWithoutMemoryLeavesAnEmptyFieldOfSizeZero) {
  RasterField field;
  Paint(field);
  field.FreeCells();
  {
    FailingAllocator failing({.nth = 1});
    EXPECT_FALSE(field.TryInitCells());
  }
  // No cells to read past: every read answers "outside", every write is dropped.
  EXPECT_EQ(field.size, 0);
  EXPECT_EQ(field.GetCell(0, 0), kNoCell);
  field.SetCell(0, 0, kRed);
  field.FloodFill4(0, 0, kRed, kNoCell);
  field.ApplyFilter(0);
  field.Clear();
  EXPECT_TRUE(field.Resize(61));
  EXPECT_EQ(field.GetCell(0, 0), kEmptyCell);
}

constexpr Pixel kWhite = 0xFFFFFFFF;

TEST(PixelSurfaceAllocationTest, ARefusedResetKeepsTheOldPicture) {
  RasterField field;
  Paint(field);
  PixelSurface surface;
  ASSERT_TRUE(surface.TryReset(200, 120));
  field.DrawField(surface, 200, 120);
  const std::vector<Pixel> picture(surface.pixels(), surface.pixels() + 200 * 120);
  ASSERT_NE(std::count(picture.begin(), picture.end(), kWhite), 200 * 120);  // a picture

  const long live = FailingAllocator::LiveBlocks();
  {
    FailingAllocator failing({.nth = 1, .andEveryLater = true});
    EXPECT_FALSE(surface.TryReset(201, 120));
    surface.Reset(400, 400);  // the same refusal, silently
    EXPECT_EQ(failing.failures(), 2);
  }
  EXPECT_EQ(FailingAllocator::LiveBlocks(), live);
  EXPECT_EQ(surface.width(), 200);
  EXPECT_EQ(surface.height(), 120);
  EXPECT_EQ(std::vector<Pixel>(surface.pixels(), surface.pixels() + 200 * 120), picture);

  // A paint for the larger client after the refusal stays inside the buffer
  // (the sanitizer build checks every store).
  field.DrawField(surface, 400, 400);

  // Sizes that fit in the buffer need no memory.
  {
    FailingAllocator failing({.nth = 1, .andEveryLater = true});
    EXPECT_TRUE(surface.TryReset(100, 240, kEmptyCell));
    EXPECT_EQ(failing.allocations(), 0);
  }
  EXPECT_EQ(surface.width(), 100);
  EXPECT_EQ(surface.height(), 240);
  EXPECT_EQ(surface.PixelAt(99, 239), kWhite);
}

TEST(PixelSurfaceAllocationTest, AWindowNoMemoryCanHoldIsRefused) {
  // About 2^64 bytes: the system refuses it without any injected failure.
  PixelSurface surface(10, 10);
  EXPECT_FALSE(surface.TryReset(INT_MAX, INT_MAX));
  EXPECT_EQ(surface.width(), 10);
  EXPECT_EQ(surface.PixelAt(9, 9), kWhite);
}

}  // namespace
