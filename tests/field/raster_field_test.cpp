#include "field/raster_field.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "raster/cell_write_recorder.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;

TEST(RasterFieldTest, StartsAsEmpty61FieldWithoutClipRectangle) {
  RasterField field;
  EXPECT_EQ(field.size, 61);
  EXPECT_EQ(field.gridColor, 0x000000u);
  EXPECT_EQ(field.cellSize, 0);
  EXPECT_EQ(field.clipLeft, 0);
  EXPECT_EQ(field.clipTop, 0);
  EXPECT_EQ(field.clipRight, 0);
  EXPECT_EQ(field.clipBottom, 0);
  for (int column = 0; column < 61; ++column) {
    for (int row = 0; row < 61; ++row) {
      ASSERT_EQ(field.CellAt(column, row), kEmptyCell) << column << ", " << row;
    }
  }
  field.SetCell(0, 0, kRed);
  EXPECT_EQ(field.CellAt(30, 30), kRed);
  EXPECT_EQ(PaintedCells(field).size(), 1u);
}

struct AddressCase {
  int n;
  int x;
  int y;
  bool inside;
  int column;  // where (x, y) is stored when inside
  int row;
};

// Odd N is symmetric about the centre; even N has one more column on the
// left and one more row at the top.
const AddressCase kAddressCases[] = {
    {61, 0, 0, true, 30, 30},
    {61, 30, 30, true, 60, 0},
    {61, -30, -30, true, 0, 60},
    {61, -30, 30, true, 0, 0},
    {61, 31, 0, false, 0, 0},
    {61, -31, 0, false, 0, 0},
    {61, 0, 31, false, 0, 0},
    {61, 0, -31, false, 0, 0},
    {60, -30, 30, true, 0, 0},
    {60, 29, -29, true, 59, 59},
    {60, 0, 0, true, 30, 30},
    {60, 30, 0, false, 0, 0},
    {60, 0, -30, false, 0, 0},
    {60, -31, 0, false, 0, 0},
    {60, 0, 31, false, 0, 0},
    {2, -1, 1, true, 0, 0},
    {2, 0, 0, true, 1, 1},
    {2, 1, 0, false, 0, 0},
    {2, 0, -1, false, 0, 0},
    {1, 0, 0, true, 0, 0},
    {1, 1, 0, false, 0, 0},
    {1, 0, -1, false, 0, 0},
    {61, INT_MAX, 0, false, 0, 0},
    {61, INT_MIN, 0, false, 0, 0},
    {61, 0, INT_MAX, false, 0, 0},
    {61, 0, INT_MIN, false, 0, 0},
    {61, INT_MIN, INT_MIN, false, 0, 0},
};

TEST(RasterFieldTest, AddressesCellsFromTheCentreAndDropsWritesOutside) {
  for (const AddressCase& c : kAddressCases) {
    SCOPED_TRACE(testing::Message() << "N = " << c.n << ", cell (" << c.x << ", " << c.y << ")");
    RasterField field;
    ASSERT_TRUE(field.Resize(c.n));
    field.SetCell(c.x, c.y, kRed);
    const std::vector<CellWrite> painted = PaintedCells(field);
    if (c.inside) {
      EXPECT_EQ(field.CellAt(c.column, c.row), kRed);
      EXPECT_EQ(field.GetCell(c.x, c.y), kRed);
      ASSERT_EQ(painted.size(), 1u);
    } else {
      EXPECT_EQ(field.GetCell(c.x, c.y), kNoCell);
      EXPECT_TRUE(painted.empty());
    }
  }
}

TEST(RasterFieldTest, GetCellAnswersEmptyInsideAndNoCellOutside) {
  RasterField field;
  EXPECT_EQ(field.GetCell(30, -30), kEmptyCell);
  EXPECT_EQ(field.GetCell(-30, 30), kEmptyCell);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {31, 0}, {-31, 0}, {0, 31}, {0, -31}, {INT_MAX, INT_MAX}, {INT_MIN, 0}}) {
    EXPECT_EQ(field.GetCell(x, y), kNoCell) << x << ", " << y;
  }
  // White is the empty colour: painting it erases.
  field.SetCell(3, 4, kRed);
  field.SetCell(3, 4, kEmptyCell);
  EXPECT_EQ(field.GetCell(3, 4), kEmptyCell);
  EXPECT_TRUE(PaintedCells(field).empty());
}

TEST(RasterFieldTest, ClearEmptiesCellsAndClipRectangleButKeepsSizeAndGridColor) {
  RasterField field;
  ASSERT_TRUE(field.Resize(40));
  field.gridColor = 0x123456;
  field.DrawLineBresenham(-19, -19, 20, 20, kRed);
  field.clipLeft = -3;
  field.clipTop = 4;
  field.clipRight = 5;
  field.clipBottom = -6;
  field.Clear();
  EXPECT_EQ(field.size, 40);
  EXPECT_EQ(field.gridColor, 0x123456u);
  EXPECT_TRUE(PaintedCells(field).empty());
  EXPECT_EQ(field.clipLeft, 0);
  EXPECT_EQ(field.clipTop, 0);
  EXPECT_EQ(field.clipRight, 0);
  EXPECT_EQ(field.clipBottom, 0);
  field.SetCell(-20, 20, kBlue);
  EXPECT_EQ(field.CellAt(0, 0), kBlue);
}

TEST(RasterFieldTest, ResizeRebuildsOnlyWhenTheSizeDiffers) {
  RasterField field;
  field.gridColor = 0x00FF00;
  field.SetCell(5, 5, kRed);
  field.clipLeft = 1;
  field.clipRight = 2;

  // The current size again: picture and clip rectangle stay.
  EXPECT_TRUE(field.Resize(61));
  EXPECT_EQ(field.GetCell(5, 5), kRed);
  EXPECT_EQ(field.clipLeft, 1);
  EXPECT_EQ(field.clipRight, 2);

  EXPECT_TRUE(field.Resize(21));
  EXPECT_EQ(field.size, 21);
  EXPECT_EQ(field.gridColor, 0x00FF00u);
  EXPECT_EQ(field.clipLeft, 0);
  EXPECT_EQ(field.clipRight, 0);
  EXPECT_TRUE(PaintedCells(field).empty());
  EXPECT_EQ(field.GetCell(10, 10), kEmptyCell);
  EXPECT_EQ(field.GetCell(-10, -10), kEmptyCell);
  EXPECT_EQ(field.GetCell(11, 0), kNoCell);
  EXPECT_EQ(field.GetCell(0, -11), kNoCell);
  field.SetCell(10, -10, kRed);
  EXPECT_EQ(field.CellAt(20, 20), kRed);
}

TEST(RasterFieldTest, ResizeRefusesSizesItCannotHoldAndChangesNothing) {
  for (const int n : {-1, -61, INT_MIN, RasterField::kMaxSize + 1, INT_MAX}) {
    SCOPED_TRACE(n);
    RasterField field;
    ASSERT_TRUE(field.Resize(33));
    field.gridColor = 0x0A0B0C;
    field.DrawCircleMichener(0, 0, 10, kRed);
    field.clipLeft = -2;
    field.clipTop = 3;
    field.clipRight = 4;
    field.clipBottom = -5;
    const std::vector<CellWrite> before = PaintedCells(field);

    EXPECT_FALSE(field.Resize(n));
    EXPECT_EQ(field.size, 33);
    EXPECT_EQ(field.gridColor, 0x0A0B0Cu);
    EXPECT_EQ(PaintedCells(field), before);
    EXPECT_EQ(field.clipLeft, -2);
    EXPECT_EQ(field.clipTop, 3);
    EXPECT_EQ(field.clipRight, 4);
    EXPECT_EQ(field.clipBottom, -5);
  }
}

TEST(RasterFieldTest, SizeZeroIsAFieldWithoutCells) {
  RasterField field;
  ASSERT_TRUE(field.Resize(0));
  EXPECT_EQ(field.size, 0);
  CellWriteRecorder recorder(field);
  field.SetCell(0, 0, kRed);
  field.DrawLineBresenham(-3, 0, 3, 0, kRed);
  field.DrawCircleBresenham(0, 0, 2, kRed);
  EXPECT_EQ(recorder.writes.size(), 1u + 7u + 16u);  // every write reported, none stored
  EXPECT_EQ(field.GetCell(0, 0), kNoCell);
  field.Clear();
  EXPECT_EQ(field.size, 0);
  EXPECT_EQ(field.GetCell(0, 0), kNoCell);
  ASSERT_TRUE(field.Resize(61));
  EXPECT_EQ(field.GetCell(0, 0), kEmptyCell);
}

TEST(RasterFieldTest, ObserverSeesEveryWriteInOrderDroppedOnesToo) {
  RasterField field;
  {
    CellWriteRecorder recorder(field);
    field.SetCell(0, 0, kRed);
    field.SetCell(31, 0, kBlue);  // outside: dropped, but reported
    field.SetCell(-30, 30, kBlue);
    field.SetCell(INT_MIN, INT_MAX, kRed);
    EXPECT_EQ(recorder.writes,
              (std::vector<CellWrite>{
                  {0, 0, kRed}, {31, 0, kBlue}, {-30, 30, kBlue}, {INT_MIN, INT_MAX, kRed}}));
    EXPECT_EQ(PaintedCells(field), (std::vector<CellWrite>{{-30, 30, kBlue}, {0, 0, kRed}}));
  }
  // With the observer removed the writes still land, unreported.
  field.SetCell(1, 1, kRed);
  EXPECT_EQ(field.GetCell(1, 1), kRed);
}

}  // namespace
