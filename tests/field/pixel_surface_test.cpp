// The pixel surface's rules, pixel by pixel.
#include "field/pixel_surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "pixel_picture.h"

namespace {

using Rows = std::vector<std::string>;

// A ColorRef holds red in its lowest byte and blue in its third, while a Pixel has them the other
// way round. That is why the tests compare through PixelFromColor.
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;

const Legend kLegend = {
    {PixelFromColor(kEmptyCell), '.'},
    {PixelFromColor(kBlack), '#'},
    {PixelFromColor(kRed), 'r'},
    {PixelFromColor(kBlue), 'b'},
};

// Compares whole pixels, so one that differs from white only in its top byte is counted as well.
int CountNotWhite(const PixelSurface& surface) {
  int count = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      count += surface.PixelAt(x, y) != PixelFromColor(kEmptyCell) ? 1 : 0;
    }
  }
  return count;
}

TEST(PixelSurfaceTest, PixelFromColorSwapsRedAndBlueAndSetsTheTopByte) {
  EXPECT_EQ(PixelFromColor(0x0000FF), 0xFFFF0000u);
  EXPECT_EQ(PixelFromColor(0xFF0000), 0xFF0000FFu);
  // Blue is 12, green 34 and red 56, so the pixel reads FF, 56, 34, 12 from the top byte down.
  EXPECT_EQ(PixelFromColor(0x123456), 0xFF563412u);
  EXPECT_EQ(PixelFromColor(kEmptyCell), 0xFFFFFFFFu);
}

TEST(PixelSurfaceTest, ResetFillsWithTheBackgroundAndTreatsNegativeSizesAsZero) {
  PixelSurface surface(3, 2);
  EXPECT_EQ(Picture(surface, kLegend), (Rows{"...", "..."}));
  surface.Reset(2, 1, kBlue);
  EXPECT_EQ(Picture(surface, kLegend), (Rows{"bb"}));
  // Each size is clamped on its own: -4 x 5 keeps height 5, and 7 x -1 below keeps width 7, though
  // neither has a pixel.
  surface.Reset(-4, 5);
  EXPECT_EQ(surface.width(), 0);
  EXPECT_EQ(surface.height(), 5);
  surface.Reset(7, -1);
  EXPECT_EQ(surface.width(), 7);
  EXPECT_EQ(surface.height(), 0);
  // Drawing into an empty buffer writes nothing (the sanitizer build would
  // catch a write).
  const SurfaceObject brush = surface.CreateSolidBrush(kBlack);
  surface.FillRect(0, 0, 10, 10, brush);
  surface.LineTo(5, 5);
  surface.Rectangle(-5, -5, 5, 5);
}

// A width 1 line leaves out its end point, whichever way it runs. A width 2 line along an axis
// covers from one pixel before its smaller coordinate through its larger one, so its direction
// does not matter. A slanted width 2 line is the width 1 walk plus a copy one row higher, and
// again lacks its end. A line of no length paints nothing at either width.
TEST(PixelSurfaceTest, Lines) {
  // From (0, 0) to (6, 2) the line drops one row in three columns and each column takes the
  // nearest row: column 1 is at 1/3 and stays in row 0, column 2 is at 2/3 and goes to row 1. The
  // steep case walks along rows instead, with one pixel in each.
  const struct {
    const char* name;
    int width;
    int x0, y0, x1, y1;
    Rows expected;
  } kCases[] = {
      {"width 1 stops short of the end",
       1,
       1,
       2,
       5,
       2,
       {"........", "........", ".####...", "........", "........", "........"}},
      {"width 1 leftwards",
       1,
       5,
       2,
       1,
       2,
       {"........", "........", "..####..", "........", "........", "........"}},
      {"width 1 down",
       1,
       3,
       1,
       3,
       4,
       {"........", "...#....", "...#....", "...#....", "........", "........"}},
      {"width 1 up",
       1,
       3,
       4,
       3,
       1,
       {"........", "........", "...#....", "...#....", "...#....", "........"}},
      {"width 2 vertical: x - 1 and x, start - 1 through the end",
       2,
       3,
       1,
       3,
       4,
       {"..##....", "..##....", "..##....", "..##....", "..##....", "........"}},
      {"width 2 vertical upwards covers the same",
       2,
       3,
       4,
       3,
       1,
       {"..##....", "..##....", "..##....", "..##....", "..##....", "........"}},
      {"width 2 horizontal: y - 1 and y",
       2,
       1,
       3,
       5,
       3,
       {"........", "........", "######..", "######..", "........", "........"}},
      {"no length, width 1",
       1,
       3,
       3,
       3,
       3,
       {"........", "........", "........", "........", "........", "........"}},
      {"no length, width 2",
       2,
       3,
       3,
       3,
       3,
       {"........", "........", "........", "........", "........", "........"}},
      {"width 1 slanted",
       1,
       0,
       0,
       6,
       2,
       {"##......", "..###...", ".....#..", "........", "........", "........"}},
      {"width 1 steep",
       1,
       1,
       0,
       2,
       5,
       {".#......", ".#......", ".#......", "..#.....", "..#.....", "........"}},
      {"width 2 slanted: two walks side by side",
       2,
       0,
       1,
       6,
       3,
       {"##......", "#####...", "..####..", ".....#..", "........", "........"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new surface for each case, since pixels, position and selected pen would otherwise carry
    // over to the next.
    PixelSurface surface(8, 6);
    const SurfaceObject pen = surface.CreatePen(kBlack, c.width);
    surface.SelectObject(pen);
    surface.MoveTo(c.x0, c.y0);
    surface.LineTo(c.x1, c.y1);
    EXPECT_EQ(Picture(surface, kLegend), c.expected);
  }
}

// Each line starts on the point that the one before left out, so the corners have no gaps: (5, 1)
// is painted by the second line and (5, 4) by the third. The last end point, (2, 4), stays white.
TEST(PixelSurfaceTest, LineToContinuesFromTheEndOfTheLastLine) {
  PixelSurface surface(7, 5);
  surface.MoveTo(1, 1);
  surface.LineTo(5, 1);  // the default pen: black, width 1
  surface.LineTo(5, 4);
  surface.LineTo(2, 4);
  EXPECT_EQ(Picture(surface, kLegend), (Rows{
                                           ".......",
                                           ".#####.",
                                           ".....#.",
                                           ".....#.",
                                           "...###.",
                                       }));
}

TEST(PixelSurfaceTest, WidthTwoVerticalLineFromTenToForty) {
  PixelSurface surface(20, 50);
  surface.SelectObject(surface.CreatePen(kBlack, 2));
  surface.MoveTo(7, 10);
  surface.LineTo(7, 40);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 20; ++x) {
      // The pen at x = 7 covers columns 6 and 7. The start moves from 10 to 9 and the end 40 is
      // included, which makes 32 rows.
      const bool expected = (x == 6 || x == 7) && y >= 9 && y <= 40;
      ASSERT_EQ(surface.PixelAt(x, y) == PixelFromColor(kBlack), expected) << x << ", " << y;
    }
  }
}

// Ends may lie anywhere in int, so neither widening an end by a pixel nor taking a difference can
// be done in int: INT_MIN - 1 and INT_MAX - (INT_MIN + 1) both overflow. What shows must be what
// the whole line would paint there. At x = 0 a width 2 pen covers columns -1 and 0, so one column
// is left.
TEST(PixelSurfaceTest, LinesAreClippedToTheBuffer) {
  // The diagonal through the int range is 4294967294 steps long, of which three fall inside the
  // buffer; they must still land exactly on x = y.
  const struct {
    const char* name;
    int width;
    int x0, y0, x1, y1;
    Rows expected;
  } kCases[] = {
      {"width 2 along the left edge", 2, 0, INT_MIN, 0, INT_MAX, {"#...", "#...", "#..."}},
      {"width 2 along the bottom edge", 2, INT_MAX, 3, INT_MIN, 3, {"....", "....", "####"}},
      {"width 1 from far outside", 1, INT_MIN, 1, 2, 1, {"....", "##..", "...."}},
      {"width 1 wholly outside", 1, -5, -1, 9, -1, {"....", "....", "...."}},
      {"diagonal through the int range",
       1,
       INT_MIN + 1,
       INT_MIN + 1,
       INT_MAX,
       INT_MAX,
       {"#...", ".#..", "..#."}},
      {"width 2 diagonal from far outside", 2, -1000, -1000, 1000, 1000, {"##..", ".##.", "..##"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PixelSurface surface(4, 3);
    surface.SelectObject(surface.CreatePen(kBlack, c.width));
    surface.MoveTo(c.x0, c.y0);
    surface.LineTo(c.x1, c.y1);
    EXPECT_EQ(Picture(surface, kLegend), c.expected);
  }
}

// The rectangle 1, 1, 4, 3 paints columns 1 to 3 and rows 1 to 2. Corners the wrong way round
// count as empty here, whereas Rectangle puts them in order. In the last case the width, INT_MAX -
// INT_MIN, does not fit in an int, so the edges have to be clipped before sizes are taken in int.
TEST(PixelSurfaceTest, FillRectExcludesRightAndBottom) {
  const struct {
    const char* name;
    int left, top, right, bottom;
    Rows expected;
  } kCases[] = {
      {"inside", 1, 1, 4, 3, {"......", ".###..", ".###..", "......"}},
      {"one pixel", 2, 2, 3, 3, {"......", "......", "..#...", "......"}},
      {"no width", 2, 1, 2, 3, {"......", "......", "......", "......"}},
      {"wrong way round", 4, 3, 1, 1, {"......", "......", "......", "......"}},
      {"over the top-left corner", -3, -3, 2, 2, {"##....", "##....", "......", "......"}},
      {"the whole int range",
       INT_MIN,
       INT_MIN,
       INT_MAX,
       INT_MAX,
       {"######", "######", "######", "######"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PixelSurface surface(6, 4);
    const SurfaceObject brush = surface.CreateSolidBrush(kBlack);
    surface.FillRect(c.left, c.top, c.right, c.bottom, brush);
    EXPECT_EQ(Picture(surface, kLegend), c.expected);
  }
}

TEST(PixelSurfaceTest, FillRectWithoutASolidBrushPaintsNothing) {
  PixelSurface surface(4, 4);
  const SurfaceObject deleted = surface.CreateSolidBrush(kBlack);
  surface.DeleteObject(deleted);
  // Created after the deletion, so this pen may take the room the brush left; the old handle has
  // to stay dead even then.
  const SurfaceObject pen = surface.CreatePen(kBlack, 1);
  // No object, a brush without a colour, a released handle and an object of the wrong kind are all
  // passed over without painting.
  for (SurfaceObject brush : {kNoSurfaceObject, surface.CreateHollowBrush(), deleted, pen}) {
    surface.FillRect(0, 0, 4, 4, brush);
  }
  EXPECT_EQ(CountNotWhite(surface), 0);
}

// Right and bottom are left out, so the last column is 139 and the last row 49. The width 2 pen
// adds the pixel before each edge: columns 99, 100 and 138, 139, rows 9, 10 and 48, 49.
TEST(PixelSurfaceTest, HollowRectangleWithWidthTwoPen) {
  PixelSurface surface(150, 60);
  surface.SelectObject(surface.CreateHollowBrush());
  surface.SelectObject(surface.CreatePen(kRed, 2));
  surface.Rectangle(100, 10, 140, 50);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 150; ++x) {
      const bool inX = x >= 99 && x <= 139;
      const bool inY = y >= 9 && y <= 49;
      const bool onColumn = x == 99 || x == 100 || x == 138 || x == 139;
      const bool onRow = y == 9 || y == 10 || y == 48 || y == 49;
      // Each side is limited to the outer extent of the other pair, which fills the corners and
      // requires white both inside and further out.
      const bool expected = (onColumn && inY) || (onRow && inX);
      ASSERT_EQ(surface.PixelAt(x, y), PixelFromColor(expected ? kRed : kEmptyCell))
          << x << ", " << y;
    }
  }
}

// The brush fills what the pen leaves free. For 2, 2, 8, 7 a width 2 pen takes columns 1, 2, 6 and
// 7, leaving columns 3 to 5 and rows 3 to 4 for blue; width 1 leaves columns 3 to 6 and rows 3 to
// 5.
TEST(PixelSurfaceTest, Rectangles) {
  // The swapped corners 8, 7, 2, 2 must give the same picture as 2, 2, 8, 7. In the case over the
  // edges the left and bottom sides lie outside the buffer, so blue runs on to column 0 and to the
  // last row.
  const struct {
    const char* name;
    int penWidth;
    bool solid;
    int left, top, right, bottom;
    Rows expected;
  } kCases[] = {
      {"width 2, solid brush inside the pen",
       2,
       true,
       2,
       2,
       8,
       7,
       {"..........", ".rrrrrrr..", ".rrrrrrr..", ".rrbbbrr..", ".rrbbbrr..", ".rrrrrrr..",
        ".rrrrrrr..", ".........."}},
      {"width 1, solid brush",
       1,
       true,
       2,
       2,
       8,
       7,
       {"..........", "..........", "..rrrrrr..", "..rbbbbr..", "..rbbbbr..", "..rbbbbr..",
        "..rrrrrr..", ".........."}},
      {"width 1, hollow",
       1,
       false,
       2,
       2,
       8,
       7,
       {"..........", "..........", "..rrrrrr..", "..r....r..", "..r....r..", "..r....r..",
        "..rrrrrr..", ".........."}},
      {"corners the wrong way round",
       1,
       false,
       8,
       7,
       2,
       2,
       {"..........", "..........", "..rrrrrr..", "..r....r..", "..r....r..", "..r....r..",
        "..rrrrrr..", ".........."}},
      {"over the edges of the buffer",
       2,
       true,
       -3,
       5,
       8,
       20,
       {"..........", "..........", "..........", "..........", "rrrrrrrr..", "rrrrrrrr..",
        "bbbbbbrr..", "bbbbbbrr.."}},
      {"around the buffer at the ends of int",
       2,
       false,
       INT_MIN,
       INT_MIN,
       INT_MAX,
       INT_MAX,
       {"..........", "..........", "..........", "..........", "..........", "..........",
        "..........", ".........."}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PixelSurface surface(10, 8);
    surface.SelectObject(surface.CreatePen(kRed, c.penWidth));
    // SelectObject serves both kinds and goes by the kind of the handle, so selecting a brush
    // leaves the red pen in place.
    surface.SelectObject(c.solid ? surface.CreateSolidBrush(kBlue) : surface.CreateHollowBrush());
    surface.Rectangle(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(Picture(surface, kLegend), c.expected);
  }
}

TEST(PixelSurfaceTest, SelectAnswersThePreviousObjectOfTheSameKind) {
  PixelSurface surface(6, 1);
  const SurfaceObject redPen = surface.CreatePen(kRed, 1);
  const SurfaceObject bluePen = surface.CreatePen(kBlue, 1);
  const SurfaceObject brush = surface.CreateHollowBrush();

  // The answer is how a caller gets hold of the default pen, to select it again when done.
  const SurfaceObject defaultPen = surface.SelectObject(redPen);
  EXPECT_NE(defaultPen, kNoSurfaceObject);
  const SurfaceObject defaultBrush = surface.SelectObject(brush);
  EXPECT_NE(defaultBrush, kNoSurfaceObject);
  EXPECT_NE(defaultBrush, defaultPen);
  // Answers redPen although a brush was selected in between, because the current pen and the
  // current brush are kept apart.
  EXPECT_EQ(surface.SelectObject(bluePen), redPen);
  EXPECT_EQ(surface.SelectObject(defaultPen), bluePen);
  EXPECT_EQ(surface.SelectObject(defaultBrush), brush);
  // No object selects nothing and keeps the current pen.
  EXPECT_EQ(surface.SelectObject(kNoSurfaceObject), kNoSurfaceObject);
  surface.MoveTo(0, 0);
  surface.LineTo(2, 0);  // the default pen again: black
  surface.SelectObject(redPen);
  // Goes on from (2, 0), as selecting a pen does not move the position.
  surface.LineTo(4, 0);
  EXPECT_EQ(Picture(surface, kLegend), (Rows{"##rr.."}));
}

TEST(PixelSurfaceTest, ObjectTableIsBoundedAndReusesReleasedRoom) {
  PixelSurface surface(4, 1);
  std::vector<SurfaceObject> brushes;
  // The size of the table is not assumed: the loop creates until it is refused, and the bound of
  // 1000 only ends the test if that does not happen.
  for (;;) {
    const SurfaceObject brush = surface.CreateSolidBrush(kBlack);
    if (brush == kNoSurfaceObject) break;
    brushes.push_back(brush);
    ASSERT_LT(brushes.size(), 1000u) << "creation never fails";
  }
  // Pens and brushes share one table, so brushes alone can use up the room for both.
  EXPECT_EQ(surface.CreatePen(kBlack, 1), kNoSurfaceObject);
  EXPECT_EQ(surface.CreateHollowBrush(), kNoSurfaceObject);

  // Takes for granted that at least four creations succeeded.
  const SurfaceObject released = brushes[3];
  surface.DeleteObject(released);
  // The table is full but for one room, so the pen must go where the brush was. A handle therefore
  // has to tell more than a place in the table, or the old one would now select this pen.
  const SurfaceObject pen = surface.CreatePen(kRed, 1);
  ASSERT_NE(pen, kNoSurfaceObject);
  // The old handle does not name the new occupant of its room.
  EXPECT_NE(pen, released);
  EXPECT_EQ(surface.SelectObject(released), kNoSurfaceObject);
  surface.FillRect(0, 0, 1, 1, released);
  EXPECT_EQ(Picture(surface, kLegend), (Rows{"...."}));
  surface.SelectObject(pen);
  surface.LineTo(2, 0);
  EXPECT_EQ(Picture(surface, kLegend), (Rows{"rr.."}));
}

TEST(PixelSurfaceTest, DeletingASelectedObjectKeepsIt) {
  PixelSurface surface(4, 1);
  const SurfaceObject pen = surface.CreatePen(kRed, 1);
  const SurfaceObject defaultPen = surface.SelectObject(pen);
  // The pen is in use, so this has no effect: the line below is still red, and selecting the
  // default pen still answers this handle. Once the pen is deselected, the second DeleteObject
  // makes the handle invalid.
  surface.DeleteObject(pen);
  surface.DeleteObject(defaultPen);  // the default pen is never released
  surface.LineTo(2, 0);
  EXPECT_EQ(Picture(surface, kLegend), (Rows{"rr.."}));
  EXPECT_EQ(surface.SelectObject(defaultPen), pen);
  surface.DeleteObject(pen);
  EXPECT_EQ(surface.SelectObject(pen), kNoSurfaceObject);
}

TEST(PixelSurfaceTest, ResetSelectsTheDefaultsAgain) {
  PixelSurface surface(4, 1);
  const SurfaceObject pen = surface.CreatePen(kRed, 1);
  surface.SelectObject(pen);
  // Reset must drop both this position and the pen: from (3, 0) the line to (2, 0) would paint
  // column 3 red, not columns 0 and 1 black.
  surface.MoveTo(3, 0);
  surface.Reset(4, 1);
  surface.LineTo(2, 0);  // from (0, 0) with the black default pen
  EXPECT_EQ(Picture(surface, kLegend), (Rows{"##.."}));
  surface.DeleteObject(pen);  // no longer selected, so released
  EXPECT_EQ(surface.SelectObject(pen), kNoSurfaceObject);
}

// Records what the surface hands to the hook.
class RecordingTextHook final : public TextHook {
 public:
  struct Call {
    // Kept to be compared as an address, not to be read through later.
    const Pixel* pixels;
    int width, height, x, y;
    TextAlign align;
    std::string text;
  };
  std::vector<Call> calls;
  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override {
    // The text is copied because a string_view does not own its characters, and they may be gone
    // once the call returns.
    calls.push_back({pixels, width, height, x, y, align, std::string(text)});
  }
};

TEST(PixelSurfaceTest, TextGoesToTheHookWithTheCurrentAlignment) {
  PixelSurface surface(30, 20);
  surface.DrawLabel(1, 2, "lost");  // no hook: nothing drawn, nothing kept
  EXPECT_EQ(CountNotWhite(surface), 0);

  RecordingTextHook hook;
  surface.SetTextHook(&hook);
  surface.DrawLabel(1, 2, "left");
  surface.SetTextAlign(TextAlign::kCenterTop);
  // A point outside the 30 x 20 buffer reaches the hook unchanged. Clipping is the hook's task,
  // and it gets the width and height for that.
  surface.DrawLabel(-5, 40, "0");
  ASSERT_EQ(hook.calls.size(), 2u);
  // Has to come before the Reset below, which may give the surface another buffer.
  EXPECT_EQ(hook.calls[0].pixels, surface.pixels());
  EXPECT_EQ(hook.calls[0].width, 30);
  EXPECT_EQ(hook.calls[0].height, 20);
  EXPECT_EQ((std::pair(hook.calls[0].x, hook.calls[0].y)), (std::pair(1, 2)));
  EXPECT_EQ(hook.calls[0].align, TextAlign::kLeftTop);
  EXPECT_EQ(hook.calls[0].text, "left");
  EXPECT_EQ((std::pair(hook.calls[1].x, hook.calls[1].y)), (std::pair(-5, 40)));
  EXPECT_EQ(hook.calls[1].align, TextAlign::kCenterTop);
  EXPECT_EQ(hook.calls[1].text, "0");

  surface.Reset(30, 20);
  surface.DrawLabel(0, 0, "after reset");
  // Reset keeps the hook but puts the alignment back to kLeftTop, so a new paint does not start
  // with what the last one left.
  EXPECT_EQ(hook.calls.back().align, TextAlign::kLeftTop);
}

}  // namespace
