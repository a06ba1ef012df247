// The teaching marks as pixels: outlines, probe frames and comparison marks
// painted through the pixel surface, and the order PaintOverlays keeps.
#include "teaching/overlay_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "field/pixel_surface.h"
#include "pixel_picture.h"

namespace velnor {
namespace {

// Each test paints on a surface of one flat grey, so another colour found there comes from the
// call under test. Small results are compared as whole pictures, one character per pixel; larger
// ones by a strip, a count or single pixels. A box is left, top, right, bottom, with right and
// bottom just outside it, so {3, 3, 8, 8} is an interior of 5 x 5. Write numbers are text and go
// to a hook, so the last test passes one that records its calls.
constexpr ColorRef kGrey = 0x808080;  // the cell's own colour under a mark
constexpr ColorRef kInk = 0x0000FF;   // red
constexpr ColorRef kOther = 0x00FF00;

// The keys are pixel values, not ColorRefs, because that is what PixelAt returns; a colour has to
// go through PixelFromColor before the two can be compared.
const Legend kLegend{{PixelFromColor(kGrey), '.'},
                     {PixelFromColor(0xFFFFFF), 'w'},
                     {PixelFromColor(kInk), 'R'},
                     {PixelFromColor(kOther), 'G'}};

PixelSurface GreySurface(int side) {
  PixelSurface surface(side, side);
  surface.Reset(side, side, kGrey);
  return surface;
}

TEST(CellOutline, LiesOverTheGridLineWithAWhiteLineInsideTheInterior) {
  PixelSurface surface = GreySurface(11);
  // The interior is columns and rows 3 to 7. The ink takes the two pixels outside it on each side,
  // 1 and 2, then 8 and 9. The white line takes the interior's own outer ring, which leaves 3 x 3
  // pixels of the cell's colour.
  PaintCellOutline(surface, {3, 3, 8, 8}, kInk);
  EXPECT_EQ(Picture(surface, kLegend), (std::vector<std::string>{
                                           "...........",
                                           ".RRRRRRRRR.",
                                           ".RRRRRRRRR.",
                                           ".RRwwwwwRR.",
                                           ".RRw...wRR.",
                                           ".RRw...wRR.",
                                           ".RRw...wRR.",
                                           ".RRwwwwwRR.",
                                           ".RRRRRRRRR.",
                                           ".RRRRRRRRR.",
                                           "...........",
                                       }));
}

TEST(PolygonVertexMark, IsADotInAWhiteRingInTheMiddleOfTheCell) {
  // An interior of 9: a dot of 9 / 2 - 1 = 3 pixels around the middle
  // pixel, and a ring of 1.
  PixelSurface surface = GreySurface(9);
  // The middle pixel of 0 to 8 is 4, so the dot covers 3 to 5 and the ring lies on 2 and 6.
  PaintPolygonVertexMark(surface, {0, 0, 9, 9}, kInk);
  EXPECT_EQ(Picture(surface, kLegend), (std::vector<std::string>{
                                           ".........",
                                           ".........",
                                           "..wwwww..",
                                           "..wRRRw..",
                                           "..wRRRw..",
                                           "..wRRRw..",
                                           "..wwwww..",
                                           ".........",
                                           ".........",
                                       }));
  // A small cell gets a ring over its grid lines instead of a speck.
  PixelSurface small = GreySurface(7);
  // An interior of 3 would give a dot of 3 / 2 - 1 = 0 pixels. The ring drawn in its place reaches
  // two pixels beyond the box, from 0 to 6, and has no white line, so all nine interior pixels
  // keep their colour.
  PaintPolygonVertexMark(small, {2, 2, 5, 5}, kInk);
  EXPECT_EQ(Picture(small, kLegend), (std::vector<std::string>{
                                         "RRRRRRR",
                                         "RRRRRRR",
                                         "RR...RR",
                                         "RR...RR",
                                         "RR...RR",
                                         "RRRRRRR",
                                         "RRRRRRR",
                                     }));
}

TEST(CellOutline, KeepsATinyCellsColourInside) {
  PixelSurface surface = GreySurface(6);
  // A white line one pixel wide would take all four pixels of this 2 x 2 interior and hide the
  // cell's colour, so at this size the outline goes without it.
  PaintCellOutline(surface, {2, 2, 4, 4}, kInk);
  EXPECT_EQ(Picture(surface, kLegend), (std::vector<std::string>{
                                           "RRRRRR",
                                           "RRRRRR",
                                           "RR..RR",
                                           "RR..RR",
                                           "RRRRRR",
                                           "RRRRRR",
                                       }));
}

TEST(ProbeOutline, IsDashedOverWhiteAroundTheCell) {
  PixelSurface surface = GreySurface(24);
  // The frame lies outside the box and runs from pixel 0 to 23. A dash and its gap make 9 pixels,
  // so a side of 24 holds two of them and ends on a full dash: 6 + 3 + 6 + 3 + 6.
  PaintProbeOutline(surface, {2, 2, 22, 22}, kInk);
  // Six pixels of ink, three of white, from the top-left corner on.
  EXPECT_EQ(Picture(surface, 0, 0, 24, 1, kLegend)[0], "RRRRRRwwwRRRRRRwwwRRRRRR");
  // The pattern reads the same from either end, so this check does not depend on which way the
  // dashes run along the bottom.
  EXPECT_EQ(Picture(surface, 0, 23, 24, 1, kLegend)[0], "RRRRRRwwwRRRRRRwwwRRRRRR");
  EXPECT_EQ(Picture(surface, 12, 12, 1, 1, kLegend)[0], ".");  // the cell itself untouched
}

TEST(ComparisonMark, SmallCellsGetOnePixelCrossOrSquareRing) {
  PixelSurface cross = GreySurface(5);
  // At 5 pixels a side the two diagonals run from corner to corner and have no halo.
  PaintComparisonMark(cross, {0, 0, 5, 5}, OverlayKind::kOnlyFirstMark, kInk);
  EXPECT_EQ(Picture(cross, kLegend), (std::vector<std::string>{
                                         "R...R",
                                         ".R.R.",
                                         "..R..",
                                         ".R.R.",
                                         "R...R",
                                     }));
  PixelSurface ring = GreySurface(5);
  // The box is five wide and four high. The ring uses the shorter side both ways to stay square,
  // so column 4 keeps the cell's colour.
  PaintComparisonMark(ring, {0, 0, 5, 4}, OverlayKind::kOnlySecondMark, kInk);
  EXPECT_EQ(Picture(ring, kLegend), (std::vector<std::string>{
                                        "RRRR.",
                                        "R..R.",
                                        "R..R.",
                                        "RRRR.",
                                        ".....",
                                    }));
}

// Only exact matches count: a pixel blended between two colours adds to neither colour's count.
int Count(const PixelSurface& surface, ColorRef color) {
  int count = 0;
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x)
      count += surface.PixelAt(x, y) == PixelFromColor(color);
  return count;
}

TEST(ComparisonMark, DrawnMarksHaveAHaloAndStayInsideTheInterior) {
  for (const OverlayKind mark : {OverlayKind::kOnlyFirstMark, OverlayKind::kOnlySecondMark}) {
    PixelSurface surface = GreySurface(20);
    PaintComparisonMark(surface, {2, 2, 18, 18}, mark, kInk);
    // One thin diagonal across the 16 x 16 interior is 16 pixels, so the mark must hold more ink
    // than that; no exact count is fixed.
    EXPECT_GT(Count(surface, kInk), 16);
    EXPECT_GT(Count(surface, 0xFFFFFF), 16);  // the halo
    // Nothing outside the interior, and the corners keep the cell's colour.
    for (int i = 0; i < 20; ++i) {
      for (const auto& [x, y] : {std::pair{i, 0}, std::pair{i, 1}, std::pair{i, 18},
                                 std::pair{i, 19}, std::pair{0, i}, std::pair{19, i}}) {
        EXPECT_EQ(surface.PixelAt(x, y), PixelFromColor(kGrey)) << x << ", " << y;
      }
    }
    // This is the interior's bottom left corner. The mirror check at the end compares it with (17,
    // 17), so one sample covers both lower corners.
    EXPECT_EQ(surface.PixelAt(2, 17), PixelFromColor(kGrey));
    // The X crosses in the middle; the ring leaves it free.
    const bool middleInked = surface.PixelAt(9, 9) == PixelFromColor(kInk);
    // The interior, 2 to 17, has no single middle pixel; (9, 9) is one of the four around its
    // centre. The mirror below turns about the same point: 19 - x takes 2 to 17 and 9 to 10.
    EXPECT_EQ(middleInked, mark == OverlayKind::kOnlyFirstMark);
    // Both marks are symmetric left to right.
    for (int y = 2; y < 18; ++y)
      for (int x = 2; x < 18; ++x) EXPECT_EQ(surface.PixelAt(x, y), surface.PixelAt(19 - x, y));
  }
}

// Keeps the calls and paints nothing, which is why a surface painted with this hook can equal one
// painted without a hook.
class RecordingNumbers final : public WriteNumberHook {
 public:
  struct Call {
    PixelBox box;
    std::string number;
    ColorRef color;
  };
  std::vector<Call> calls;
  void DrawWriteNumber(const PixelBox& box, std::string_view number, ColorRef color) override {
    // The number is copied into a string because a string_view owns nothing, and its text may be
    // gone once the call returns.
    calls.push_back({box, std::string(number), color});
  }
};

TEST(PaintOverlays, PaintsInListOrderAndHandsNumbersToTheHook) {
  PixelSurface surface = GreySurface(12);
  const PixelBox cell{3, 3, 9, 9};
  // The last value has two uses: for a number it is the colour of the cell beneath, from which the
  // text colour follows; for an outline it is the ink itself.
  const std::vector<Overlay> overlays{
      {OverlayKind::kWriteNumber, cell, 42, 0x000000},  // on a black cell: white text
      {OverlayKind::kSelectedWrite, cell, 0, kOther},
      {OverlayKind::kCurrentWrite, cell, 0, kInk},
  };
  RecordingNumbers numbers;
  PaintOverlays(surface, overlays, &numbers);
  ASSERT_EQ(numbers.calls.size(), 1u);
  EXPECT_EQ(numbers.calls[0].box, cell);
  EXPECT_EQ(numbers.calls[0].number, "42");
  EXPECT_EQ(numbers.calls[0].color, kEmptyCell);
  // The current write's outline, last, covers the selected one's.
  EXPECT_EQ(Count(surface, kOther), 0);
  EXPECT_EQ(surface.PixelAt(1, 1), PixelFromColor(kInk));

  // Without a hook the numbers are left out and the rest is painted.
  PixelSurface plain = GreySurface(12);
  PaintOverlays(plain, overlays, nullptr);
  EXPECT_EQ(Picture(plain, kLegend), Picture(surface, kLegend));
}

}  // namespace
}  // namespace velnor
