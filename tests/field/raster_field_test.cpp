/*
 * Checks a field's square grid from outside: cells are written and read by centred coordinates, x
 * to the right and y up, then the stored cells are compared as a whole, so a write that also hit a
 * wrong cell is caught. The parameterised cases fix how a coordinate becomes a column and a row.
 * The other tests fix what Clear and Resize keep or reset, what a refused size leaves alone, and
 * what a write observer is told. Each test builds its own field, so none depends on another having
 * run.
 */
#include "field/raster_field.h"

#include <gtest/gtest.h>

#include <climits>

#include "field_cells.h"
#include "recording_observer.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;

TEST(RasterFieldTest, StartsAsAnEmpty61FieldWithoutClipRectangle) {
  RasterField field;
  EXPECT_EQ(field.size, 61);
  EXPECT_EQ(field.gridColor, 0x000000u);
  EXPECT_EQ(field.cellSize, 0);
  EXPECT_EQ(CellsOf(field), std::vector<ColorRef>(61 * 61, kEmptyCell));
  // The OR of the four is 0 only when each of them is 0, negative values included.
  EXPECT_EQ(field.clipLeft | field.clipTop | field.clipRight | field.clipBottom, 0);
}

// With h = n / 2 rounded down, the expected column is x + h and the expected row is h - y, counted
// from the top: for n = 60, (29, -29) gives column 59 and row 59. column and row are read only
// when inside is true.
struct AddressCase {
  int n;
  int x, y;
  bool inside;
  int column, row;
};

class CellAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(CellAddressTest, CentredCoordinatesMapToColumnAndRow) {
  const AddressCase& c = GetParam();
  RasterField field;
  ASSERT_TRUE(field.Resize(c.n));
  field.SetCell(c.x, c.y, kRed);
  if (c.inside) {
    EXPECT_EQ(field.CellAt(c.column, c.row), kRed);
    EXPECT_EQ(field.GetCell(c.x, c.y), kRed);
    std::vector<ColorRef> expected(static_cast<std::size_t>(c.n) * c.n, kEmptyCell);
    // The cells are listed column by column: for n = 61, column 60 and row 0 is entry 60 * 61 + 0
    // = 3660.
    expected[static_cast<std::size_t>(c.column) * c.n + c.row] = kRed;
    EXPECT_EQ(CellsOf(field), expected);
  } else {
    EXPECT_EQ(field.GetCell(c.x, c.y), kNoCell);
    EXPECT_EQ(CellsOf(field),
              std::vector<ColorRef>(static_cast<std::size_t>(c.n) * c.n, kEmptyCell));
  }
}

// The INT_MAX and INT_MIN cases hold the range check at the extremes: INT_MAX + 30 for x and 30 -
// INT_MIN for y do not fit an int, so the sum cannot simply be taken first and checked afterwards.
INSTANTIATE_TEST_SUITE_P(
    OddAndEvenGrids, CellAddressTest,
    testing::Values(AddressCase{61, 0, 0, true, 30, 30}, AddressCase{61, 30, 30, true, 60, 0},
                    AddressCase{61, -30, -30, true, 0, 60}, AddressCase{61, 31, 0, false, 0, 0},
                    AddressCase{61, 0, -31, false, 0, 0}, AddressCase{60, -30, 30, true, 0, 0},
                    AddressCase{60, 29, -29, true, 59, 59}, AddressCase{60, 30, 0, false, 0, 0},
                    AddressCase{60, 0, -30, false, 0, 0}, AddressCase{1, 0, 0, true, 0, 0},
                    AddressCase{1, 1, 0, false, 0, 0}, AddressCase{61, INT_MAX, 0, false, 0, 0},
                    AddressCase{61, INT_MIN, 0, false, 0, 0},
                    AddressCase{61, 0, INT_MAX, false, 0, 0},
                    AddressCase{61, 0, INT_MIN, false, 0, 0},
                    // Even N: one more column on the left, one more row at the top.
                    AddressCase{60, -31, 0, false, 0, 0}, AddressCase{60, 0, 31, false, 0, 0},
                    AddressCase{2, -1, 1, true, 0, 0}, AddressCase{2, 0, 0, true, 1, 1},
                    AddressCase{2, 1, 0, false, 0, 0}, AddressCase{2, 0, -1, false, 0, 0}));

TEST(RasterFieldTest, WhiteIsIndistinguishableFromEmpty) {
  RasterField field;
  field.SetCell(3, 4, kRed);
  field.SetCell(3, 4, kEmptyCell);
  EXPECT_EQ(CellsOf(field), std::vector<ColorRef>(61 * 61, kEmptyCell));
}

TEST(RasterFieldTest, ClearEmptiesCellsAndClipRectangleButKeepsSizeAndGridColor) {
  RasterField field;
  field.gridColor = 0x00FF00;
  field.SetCell(1, 1, kRed);
  field.clipLeft = -3;
  field.clipTop = 5;
  field.clipRight = 4;
  field.clipBottom = -2;
  field.Clear();
  EXPECT_EQ(CellsOf(field), std::vector<ColorRef>(61 * 61, kEmptyCell));
  EXPECT_EQ(field.clipLeft | field.clipTop | field.clipRight | field.clipBottom, 0);
  EXPECT_EQ(field.size, 61);
  EXPECT_EQ(field.gridColor, 0x00FF00u);
}

TEST(RasterFieldTest, ResizeRebuildsOnlyWhenTheSizeDiffers) {
  RasterField field;
  field.gridColor = 0x123456;
  field.SetCell(2, 2, kRed);
  field.clipTop = 7;
  // Asking for the current size succeeds and touches nothing, so the painted cell and the clip
  // edge must both survive.
  ASSERT_TRUE(field.Resize(61));
  EXPECT_EQ(field.GetCell(2, 2), kRed);
  EXPECT_EQ(field.clipTop, 7);

  ASSERT_TRUE(field.Resize(21));
  EXPECT_EQ(field.size, 21);
  EXPECT_EQ(CellsOf(field), std::vector<ColorRef>(21 * 21, kEmptyCell));
  EXPECT_EQ(field.clipTop, 0);
  EXPECT_EQ(field.gridColor, 0x123456u);
  // 21 / 2 is 10, so (10, -10) is the last cell, column 20 and row 20, while x = 11 would be
  // column 21.
  EXPECT_EQ(field.GetCell(10, -10), kEmptyCell);
  EXPECT_EQ(field.GetCell(11, 0), kNoCell);
}

TEST(RasterFieldTest, RefusedSizesLeaveTheFieldExactlyAsItWas) {
  RasterField field;
  field.SetCell(-5, 7, kRed);
  field.clipLeft = -1;
  field.clipRight = 1;
  const std::vector<ColorRef> before = CellsOf(field);
  // Both ends are tried just past the limit and at the limit of int. One field goes through all
  // four, so damage done by one refusal would also show in the next round.
  for (const int n : {-1, INT_MIN, RasterField::kMaxSize + 1, INT_MAX}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(field.Resize(n));
    EXPECT_EQ(field.size, 61);
    EXPECT_EQ(CellsOf(field), before);
    EXPECT_EQ(field.clipLeft, -1);
    EXPECT_EQ(field.clipRight, 1);
  }
}

// With no cells, even (0, 0) is outside. Writes, lines and Clear must cope with that, and the
// field must still be able to grow again.
TEST(RasterFieldTest, SizeZeroIsAFieldWithoutCells) {
  RasterField field;
  ASSERT_TRUE(field.Resize(0));
  field.SetCell(0, 0, kRed);
  EXPECT_EQ(field.GetCell(0, 0), kNoCell);
  field.DrawLineBresenham(-5, -5, 5, 5, kRed);
  field.Clear();
  ASSERT_TRUE(field.Resize(3));
  EXPECT_EQ(CellsOf(field), std::vector<ColorRef>(9, kEmptyCell));
}

TEST(RasterFieldTest, ObserverSeesEveryWriteInOrderIncludingDroppedOnes) {
  RasterField field;
  // The recorder attaches itself to the field when built; SetWriteObserver(nullptr) below detaches
  // it, so the fifth write is not recorded.
  RecordingObserver observer(field);
  field.SetCell(0, 0, 1);
  field.SetCell(31, 0, 2);  // outside: dropped, still reported
  field.SetCell(0, -31, 3);
  field.SetCell(-30, 30, 4);
  EXPECT_EQ(observer.writes,
            (std::vector<ObservedWrite>{{0, 0, 1}, {31, 0, 2}, {0, -31, 3}, {-30, 30, 4}}));
  EXPECT_EQ(field.GetCell(0, 0), 1u);
  EXPECT_EQ(field.GetCell(-30, 30), 4u);

  field.SetWriteObserver(nullptr);
  field.SetCell(1, 1, 5);
  EXPECT_EQ(observer.writes.size(), 4u);
}

}  // namespace
