// Draws every line and circle through the public header alone, the way an
// outside program linking the core would.
#include <gtest/gtest.h>

#include <vector>

#include "field/raster_field.h"

namespace {

TEST(RasterInterfaceTest, DrawsEveryLineAndCircleThroughThePublicHeader) {
  RasterField field;
  constexpr ColorRef kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

  field.DrawLineBresenham(0, 0, 6, 3, kRed);
  EXPECT_EQ(field.GetCell(1, 1), kRed);
  EXPECT_EQ(field.GetCell(6, 3), kRed);

  field.DrawLineDDA(0, -1, -6, -1, kGreen);
  EXPECT_EQ(field.GetCell(-7, -1), kGreen);  // one beyond the end point

  field.DrawLineIntensity(0, 10, 6, 12);
  EXPECT_EQ(field.GetCell(0, 10), 0x212121u);  // level 33
  EXPECT_EQ(field.GetCell(1, 10), 0xA6A6A6u);  // level 166
  EXPECT_EQ(field.GetCell(6, 12), 0x646464u);  // level 100

  field.PlotCircleOctants(-20, 20, 1, 2, kBlue);
  EXPECT_EQ(field.GetCell(-19, 22), kBlue);
  EXPECT_EQ(field.GetCell(-22, 19), kBlue);

  field.DrawCircleBresenham(15, -15, 5, kRed);
  EXPECT_EQ(field.GetCell(15, -10), kRed);
  EXPECT_EQ(field.GetCell(18, -11), kRed);  // octant point (3, 4)

  field.DrawCircleMichener(-15, -15, 5, kGreen);
  EXPECT_EQ(field.GetCell(-20, -15), kGreen);
  EXPECT_EQ(field.GetCell(-12, -19), kGreen);

  struct Counter : CellWriteObserver {
    int writes = 0;
    void OnCellWrite(int, int, ColorRef) override { ++writes; }
  } counter;
  // Wholly outside the grid: every write is reported, none is stored.
  std::vector<ColorRef> before;
  for (int x = -30; x <= 30; ++x) {
    for (int y = -30; y <= 30; ++y) before.push_back(field.GetCell(x, y));
  }
  field.SetWriteObserver(&counter);
  field.DrawCircleMichener(100, 100, 3, kRed);
  field.SetWriteObserver(nullptr);
  EXPECT_EQ(counter.writes, 24);
  std::vector<ColorRef> after;
  for (int x = -30; x <= 30; ++x) {
    for (int y = -30; y <= 30; ++y) after.push_back(field.GetCell(x, y));
  }
  EXPECT_EQ(after, before);
}

}  // namespace
