// The field view's geometry worked out by hand for small cases, and the
// round trip pixel -> cell -> interior for every cell of a few grids.
#include "field/field_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

using namespace field_geometry;

// The start-up window's geometry, usable where a constant is wanted.
static_assert(CellSizeFor(61, 742, 446) == 6);
static_assert(StorageIndexOf(61, 0, 0) == std::optional<std::size_t>(30 * 61 + 30));

TEST(FieldGeometryTest, CellSizeFollowsTheShorterUsableSide) {
  const struct {
    int n, width, height;
    long long cellSize;
  } cases[] = {
      {61, 742, 446, 6},   // height rules: 426 / 63
      {61, 1000, 300, 4},  // 280 / 63
      {61, 500, 600, 6},   // width rules: 380 / 63
      {61, 600, 500, 7},   // H exactly W - 100: the width rule, 480 / 63
      {21, 742, 446, 18},  // 426 / 23
      {0, 742, 446, 213},  // 426 / 2
      {61, 300, 83, 1},    // 63 / 63
      {61, 100, 50, 0},    // -20 / 63 truncates toward zero
      {61, 40, 200, -1},   // -80 / 63
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellSizeFor(c.n, c.width, c.height), c.cellSize)
        << "N " << c.n << " in " << c.width << " x " << c.height;
  }
}

TEST(FieldGeometryTest, GridLinesOfTheStartWindow) {
  // N = 61 at cell size 6: lines 0 .. 61 at 26 .. 392, axes (30, 31) at 206
  // and 212, every line running from 20 to 398.
  EXPECT_EQ(GridLinePixel(6, 0), 26);
  EXPECT_EQ(GridLinePixel(6, 1), 32);
  EXPECT_EQ(GridLinePixel(6, 30), 206);
  EXPECT_EQ(GridLinePixel(6, 31), 212);
  EXPECT_EQ(GridLinePixel(6, 61), 392);
  EXPECT_EQ(GridLineEnd(6, 61), 398);
  // N = 21 at 18: the axes are lines 10 and 11.
  EXPECT_EQ(GridLinePixel(18, 10), 218);
  EXPECT_EQ(GridLinePixel(18, 11), 236);
}

TEST(FieldGeometryTest, CellInteriorLiesInsideItsGridLines) {
  // Cell (0, 0) of N = 61 is column 30, row 30: filled over (207, 207) up
  // to (212, 212), excluded.
  EXPECT_EQ(CellInterior(6, 30, 30), (PixelRect{207, 207, 212, 212}));
  // The top-left cell: from past line 0 (26) up to line 1 (32).
  EXPECT_EQ(CellInterior(6, 0, 0), (PixelRect{27, 27, 32, 32}));
  // Column 2, row 1 at cell size 3: lines at 29 / 32 across, 26 / 29 down.
  EXPECT_EQ(CellInterior(3, 2, 1), (PixelRect{30, 27, 32, 29}));
}

TEST(FieldGeometryTest, PixelsMapToCellsAsTheStartWindowShowsThem) {
  const struct {
    int pixel;
    int cellX;  // and the mirrored row: cellY = -cellX
  } cases[] = {
      {20, -31},                        // the margin itself: outside the grid
      {21, -30}, {25, -30}, {26, -30},  // before the first line counts to column 0
      {31, -30}, {32, -29},             // the line starts the next column
      {206, 0},  {211, 0},  {212, 1},   //
      {386, 30}, {391, 30}, {392, 31},  // past the last line: outside
      {15, -31}, {14, -32},             // truncation toward zero: floor would give -32 for 15
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellXAtPixel(61, 6, c.pixel), c.cellX) << "px " << c.pixel;
    EXPECT_EQ(CellYAtPixel(61, 6, c.pixel), -c.cellX) << "py " << c.pixel;
  }
}

TEST(FieldGeometryTest, NoPixelHasACellBelowACellSizeOfOne) {
  for (const long long cellSize : {0LL, -1LL, -7LL}) {
    for (const int pixel : {0, 21, 200, INT_MAX}) {
      EXPECT_EQ(CellXAtPixel(61, cellSize, pixel), std::nullopt) << cellSize << " " << pixel;
      EXPECT_EQ(CellYAtPixel(61, cellSize, pixel), std::nullopt) << cellSize << " " << pixel;
    }
  }
  EXPECT_EQ(CellXAtPixel(61, 1, 21), -30);  // one pixel is enough
}

TEST(FieldGeometryTest, PixelsFarOutsideTheIntRangeOfCellsClampToIt) {
  EXPECT_EQ(CellXAtPixel(61, 1, INT_MAX), INT_MAX - 21 - 30);
  EXPECT_EQ(CellYAtPixel(0, 1, INT_MIN), INT_MAX);  // 0 - (INT_MIN - 21)
  EXPECT_EQ(CellXAtPixel(INT_MAX, 1, INT_MIN), INT_MIN);
}

// Every pixel of a cell's interior maps back to that cell, the interiors of
// neighbours are one grid line apart, and the grid line before a cell maps
// to the cell as well.
TEST(FieldGeometryTest, EveryCellsInteriorMapsBackToIt) {
  for (const int n : {1, 2, 5, 21, 60, 61}) {
    for (const long long cs : {2LL, 3LL, 6LL, 18LL}) {
      for (int column = 0; column < n; ++column) {
        for (int row = 0; row < n; ++row) {
          const int x = CellXOfColumn(n, column);
          const int y = CellYOfRow(n, row);
          const PixelRect box = CellInterior(cs, column, row);
          ASSERT_EQ(box.right - box.left, cs - 1);
          ASSERT_EQ(box.bottom - box.top, cs - 1);
          for (long long px = box.left - 1; px < box.right; ++px) {
            ASSERT_EQ(CellXAtPixel(n, cs, static_cast<int>(px)), x)
                << "N " << n << ", cs " << cs << ", px " << px;
          }
          for (long long py = box.top - 1; py < box.bottom; ++py) {
            ASSERT_EQ(CellYAtPixel(n, cs, static_cast<int>(py)), y)
                << "N " << n << ", cs " << cs << ", py " << py;
          }
          ASSERT_EQ(CellInterior(cs, column + 1, row + 1).left, box.right + 1);
          ASSERT_EQ(CellInterior(cs, column + 1, row + 1).top, box.bottom + 1);
          ASSERT_EQ(StorageIndexOf(n, x, y), std::optional<std::size_t>(column * n + row));
        }
      }
    }
  }
}

TEST(FieldGeometryTest, LargestFittingSizeKeepsCellsAtOnePixel) {
  const struct {
    int width, height;
    long long largest;
  } cases[] = {
      {742, 446, 424},                   // 426 pixels for N + 2 cells
      {600, 500, 478},                   // the width rule: 480
      {1000, 300, 278}, {122, 1000, 0},  // width rule, 2 pixels: only N = 0
      {121, 1000, -1},                   // 1 pixel: nothing fits
      {0, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LargestFittingSize(c.width, c.height), c.largest) << c.width << " x " << c.height;
    if (c.largest < 0) continue;
    const int n = static_cast<int>(c.largest);
    EXPECT_EQ(CellSizeFor(n, c.width, c.height), 1);
    EXPECT_EQ(CellSizeFor(n + 1, c.width, c.height), 0);
  }
}

TEST(FieldGeometryTest, StorageIndexOfCellsInsideAndOutsideTheGrid) {
  const struct {
    int n, x, y;
    std::optional<std::size_t> index;
  } cases[] = {
      {61, 0, 0, 30 * 61 + 30},  // the centre: column 30, row 30
      {61, 30, 30, 60 * 61},     // top right: column 60, row 0
      {61, -30, -30, 60},        // bottom left: column 0, row 60
      {61, 31, 0, std::nullopt},
      {61, 0, -31, std::nullopt},
      {60, -30, 30, 0},  // even N: one more column on the left, one more row on top
      {60, 29, -29, 59 * 60 + 59},
      {60, 30, 0, std::nullopt},
      {60, 0, -30, std::nullopt},
      {1, 0, 0, 0},
      {1, 1, 0, std::nullopt},
      {0, 0, 0, std::nullopt},  // a field without cells
      {61, INT_MIN, 0, std::nullopt},
      {61, INT_MAX, 0, std::nullopt},
      {61, 0, INT_MIN, std::nullopt},
      {61, 0, INT_MAX, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StorageIndexOf(c.n, c.x, c.y), c.index)
        << "N " << c.n << ", cell (" << c.x << ", " << c.y << ")";
  }
}

}  // namespace
