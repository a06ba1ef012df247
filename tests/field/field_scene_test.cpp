// Whole paints of the field on the pixel surface, compared with crops worked
// out by hand from the grid geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pixel_picture.h"

namespace {

using Rows = std::vector<std::string>;

constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kBlue = 0xFF0000;

const Legend kLegend = {
    {PixelFromColor(kEmptyCell), '.'}, {PixelFromColor(0x000000), '#'},
    {PixelFromColor(0x0000FF), 'r'},   {PixelFromColor(kBlue), 'b'},
    {PixelFromColor(kGreen), 'T'},
};

// Stands in for a font: an opaque green box 4 pixels per character wide and
// 8 high, so that where a text lands and what it covers can be seen.
class GreenBoxTextHook final : public TextHook {
 public:
  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override {
    const int boxWidth = 4 * static_cast<int>(text.size());
    const int left = align == TextAlign::kCenterTop ? x - boxWidth / 2 : x;
    for (int row = std::max(y, 0); row < std::min(y + 8, height); ++row) {
      for (int column = std::max(left, 0); column < std::min(left + boxWidth, width); ++column) {
        pixels[row * width + column] = PixelFromColor(kGreen);
      }
    }
  }
};

struct Scene {
  RasterField field;
  GreenBoxTextHook hook;
  PixelSurface surface;

  void Paint(int width, int height) {
    surface.Reset(width, height);
    surface.SetTextHook(&hook);
    field.DrawField(surface, width, height);
  }
};

// 742 x 446, cell size 6: thin lines at 200 and 218, the axes at 206 (205,
// 206) and 212 (211, 212); the crop starts at 198.
const Rows kAxisCrossing = {
    "..#....##....##.....#..", "..#....##....##.....#..", "#######################",
    "..#....##....##.....#..", "..#....##....##.....#..", "..#....##....##.....#..",
    "..#....##....##.....#..", "#######################", "#######################",
    "..#....##....##.....#..", "..#....##....##.....#..", "..#....##....##.....#..",
    "..#....##....##.....#..", "#######################", "#######################",
    "..#....##....##.....#..", "..#....##....##.....#..", "..#....##....##.....#..",
    "..#....##....##.....#..", "..#....##....##.....#..", "#######################",
    "..#....##....##.....#..", "..#....##....##.....#..",
};

TEST(FieldSceneTest, EmptyFieldAroundTheAxes) {
  Scene scene;
  scene.Paint(742, 446);
  EXPECT_EQ(Picture(scene.surface, 198, 198, 23, 23, kLegend), kAxisCrossing);
}

TEST(FieldSceneTest, EmptyFieldEndsAndLabels) {
  Scene scene;
  scene.Paint(742, 446);
  // The first thin lines at 26 start at 20 and end at 397; the labels'
  // boxes are centred on (209, 2) and on (10, 201).
  EXPECT_EQ(Picture(scene.surface, 18, 18, 10, 10, kLegend), (Rows{
                                                                 "..........",
                                                                 "..........",
                                                                 "........#.",
                                                                 "........#.",
                                                                 "........#.",
                                                                 "........#.",
                                                                 "........#.",
                                                                 "........#.",
                                                                 "..########",
                                                                 "........#.",
                                                             }));
  EXPECT_EQ(Picture(scene.surface, 24, 395, 6, 5, kLegend), (Rows{
                                                                "..#...",
                                                                "..#...",
                                                                "..#...",
                                                                "......",
                                                                "......",
                                                            }));
  // The thick lines reach one pixel further at both ends: 19 .. 398.
  EXPECT_EQ(Picture(scene.surface, 203, 17, 5, 3, kLegend), (Rows{".....", ".....", "..##."}));
  EXPECT_EQ(Picture(scene.surface, 203, 397, 5, 3, kLegend), (Rows{"..##.", "..##.", "....."}));
  EXPECT_EQ(Picture(scene.surface, 205, 1, 8, 10, kLegend), (Rows{
                                                                "........",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "........",
                                                            }));
  EXPECT_EQ(Picture(scene.surface, 6, 200, 8, 10, kLegend), (Rows{
                                                                "........",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "..TTTT..",
                                                                "........",
                                                            }));
}

TEST(FieldSceneTest, PaintedCellsBesideTheAxes) {
  Scene scene;
  scene.field.SetCell(0, 0, kBlue);
  scene.field.SetCell(1, 0, kBlue);
  scene.Paint(742, 446);
  // Cell (0, 0) fills 207 .. 211 and so covers the left half of the axis at
  // 212; cell (1, 0) covers the top half of the axis at 212 below it.
  Rows expected = kAxisCrossing;
  expected[9] = expected[10] = expected[11] = expected[12] = "..#....##bbbbb#bbbbb#..";
  expected[13] = "#########bbbbb#bbbbb###";
  EXPECT_EQ(Picture(scene.surface, 198, 198, 23, 23, kLegend), expected);
}

TEST(FieldSceneTest, CellSizeTwoLeavesEachCellOnePixelOverTheAxes) {
  Scene scene;
  ASSERT_TRUE(scene.field.Resize(200));
  scene.field.SetCell(0, 0, kBlue);
  scene.Paint(742, 446);
  ASSERT_EQ(scene.field.cellSize, 2);
  // The axes at 222 and 224 cover 221 .. 224 both ways; the centre cell's
  // fill, 223 by 223, comes after them.
  EXPECT_EQ(Picture(scene.surface, 221, 221, 5, 5, kLegend),
            (Rows{"#####", "#####", "##b##", "#####", "####."}));
}

TEST(FieldSceneTest, SizeTextOverTheGridAndAFrameBeyondIt) {
  Scene scene;
  scene.field.SetCell(30, 30, kBlue);  // the top-right cell
  scene.field.clipLeft = 30;
  scene.field.clipRight = 31;
  scene.field.clipBottom = 30;
  scene.field.clipTop = 31;
  // 498 wide: the width rule gives cell size 6, so the grid is where it is
  // at 742 x 446, while the size text at 388 lands on its last column.
  scene.Paint(498, 446);
  ASSERT_EQ(scene.field.cellSize, 6);
  // Grid lines at 386 and 392 and at 26, 32 and 38; the cell at 387 .. 391 by
  // 27 .. 31; the text boxes at 388 from 20 and from 36; the frame over the
  // cells 30 .. 31 by 30 .. 31 at columns 385, 386, 397, 398 and rows 19, 20,
  // 31, 32. The crop starts at (383, 17).
  EXPECT_EQ(Picture(scene.surface, 383, 17, 17, 24, kLegend),
            (Rows{
                ".................", ".................", "..rrrrrrrrrrrrrr.", "..rrrrrrrrrrrrrrT",
                "..rr.TTTTTTTTTrrT", "..rr.TTTTTTTTTrrT", "..rr.TTTTTTTTTrrT", "..rr.TTTTTTTTTrrT",
                "..rr.TTTTTTTTTrrT", "##rr#TTTTTTTTTrrT", "..rrbTTTTTTTTTrrT", "..rrbbbbb#....rr.",
                "..rrbbbbb#....rr.", "..rrbbbbb#....rr.", "..rrrrrrrrrrrrrr.", "##rrrrrrrrrrrrrr.",
                "...#.....#.......", "...#.....#.......", "...#.....#.......", "...#.TTTTTTTTTTTT",
                "...#.TTTTTTTTTTTT", "#####TTTTTTTTTTTT", "...#.TTTTTTTTTTTT", "...#.TTTTTTTTTTTT",
            }));
}

TEST(FieldSceneTest, NegativeCellSizeFoldsTheGridIntoTheCorner) {
  Scene scene;
  scene.field.SetCell(0, 0, kBlue);
  scene.surface.Reset(40, 30);
  // A 0 x 0 client gives cell size -1: line k stands at 19 - k and runs from
  // 20 to -43, so the thin lines fill 0 .. 20 both ways but for (20, 20); the
  // axes at -11 and -12 and the cells fall outside.
  scene.field.DrawField(scene.surface, 0, 0);
  ASSERT_EQ(scene.field.cellSize, -1);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool black = x <= 20 && y <= 20 && !(x == 20 && y == 20);
      ASSERT_EQ(scene.surface.PixelAt(x, y), PixelFromColor(black ? 0x000000 : kEmptyCell))
          << x << ", " << y;
    }
  }
}

TEST(FieldSceneTest, FieldTooLargeForTheWindowPaintsOnlyText) {
  Scene scene;
  ASSERT_TRUE(scene.field.Resize(2000));
  scene.field.SetCell(0, 0, kBlue);
  scene.field.SetCell(-1000, 999, kBlue);
  scene.field.clipTop = 999;
  scene.field.clipBottom = -1000;
  scene.field.clipLeft = -1000;
  scene.field.clipRight = 999;
  scene.Paint(742, 446);
  ASSERT_EQ(scene.field.cellSize, 0);
  // Every line has no length and every cell no area. The frame of cell size
  // 0 is Rectangle(20, 20, 21, 21): its width-2 pen covers 19 .. 20.
  int green = 0;
  for (int y = 0; y < 446; ++y) {
    for (int x = 0; x < 742; ++x) {
      const Pixel pixel = scene.surface.PixelAt(x, y);
      if (pixel == PixelFromColor(kGreen)) {
        ++green;
        continue;
      }
      const bool frame = (x == 19 || x == 20) && (y == 19 || y == 20);
      ASSERT_EQ(pixel, PixelFromColor(frame ? 0x0000FF : kEmptyCell)) << x << ", " << y;
    }
  }
  EXPECT_EQ(green, 2 * 4 * 8 + 4 * 11 * 8 + 4 * 11 * 8);  // two "0", "Field size:", "2000 x 2000"
}

}  // namespace
