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

constexpr ColorRef kGrey = 0x808080;  // the cell's own colour under a mark
constexpr ColorRef kInk = 0x0000FF;   // red
constexpr ColorRef kOther = 0x00FF00;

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

TEST(CellOutline, KeepsATinyCellsColourInside) {
  PixelSurface surface = GreySurface(6);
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
  PaintProbeOutline(surface, {2, 2, 22, 22}, kInk);
  // Six pixels of ink, three of white, from the top-left corner on.
  EXPECT_EQ(Picture(surface, 0, 0, 24, 1, kLegend)[0], "RRRRRRwwwRRRRRRwwwRRRRRR");
  EXPECT_EQ(Picture(surface, 0, 23, 24, 1, kLegend)[0], "RRRRRRwwwRRRRRRwwwRRRRRR");
  EXPECT_EQ(Picture(surface, 12, 12, 1, 1, kLegend)[0], ".");  // the cell itself untouched
}

TEST(ComparisonMark, SmallCellsGetOnePixelCrossOrSquareRing) {
  PixelSurface cross = GreySurface(5);
  PaintComparisonMark(cross, {0, 0, 5, 5}, OverlayKind::kOnlyFirstMark, kInk);
  EXPECT_EQ(Picture(cross, kLegend), (std::vector<std::string>{
                                         "R...R",
                                         ".R.R.",
                                         "..R..",
                                         ".R.R.",
                                         "R...R",
                                     }));
  PixelSurface ring = GreySurface(5);
  PaintComparisonMark(ring, {0, 0, 5, 4}, OverlayKind::kOnlySecondMark, kInk);
  EXPECT_EQ(Picture(ring, kLegend), (std::vector<std::string>{
                                        "RRRR.",
                                        "R..R.",
                                        "R..R.",
                                        "RRRR.",
                                        ".....",
                                    }));
}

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
    EXPECT_GT(Count(surface, kInk), 16);
    EXPECT_GT(Count(surface, 0xFFFFFF), 16);  // the halo
    // Nothing outside the interior, and the corners keep the cell's colour.
    for (int i = 0; i < 20; ++i) {
      for (const auto& [x, y] : {std::pair{i, 0}, std::pair{i, 1}, std::pair{i, 18},
                                 std::pair{i, 19}, std::pair{0, i}, std::pair{19, i}}) {
        EXPECT_EQ(surface.PixelAt(x, y), PixelFromColor(kGrey)) << x << ", " << y;
      }
    }
    EXPECT_EQ(surface.PixelAt(2, 17), PixelFromColor(kGrey));
    // The X crosses in the middle; the ring leaves it free.
    const bool middleInked = surface.PixelAt(9, 9) == PixelFromColor(kInk);
    EXPECT_EQ(middleInked, mark == OverlayKind::kOnlyFirstMark);
    // Both marks are symmetric left to right.
    for (int y = 2; y < 18; ++y)
      for (int x = 2; x < 18; ++x) EXPECT_EQ(surface.PixelAt(x, y), surface.PixelAt(19 - x, y));
  }
}

class RecordingNumbers final : public WriteNumberHook {
 public:
  struct Call {
    PixelBox box;
    std::string number;
    ColorRef color;
  };
  std::vector<Call> calls;
  void DrawWriteNumber(const PixelBox& box, std::string_view number, ColorRef color) override {
    calls.push_back({box, std::string(number), color});
  }
};

TEST(PaintOverlays, PaintsInListOrderAndHandsNumbersToTheHook) {
  PixelSurface surface = GreySurface(12);
  const PixelBox cell{3, 3, 9, 9};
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

class RecordingLabels final : public OverlayLabelHook {
 public:
  struct Call {
    PixelPoint anchor;
    LabelPlacement placement;
    std::string text;
    ColorRef color;
  };
  std::vector<Call> calls;
  void DrawOverlayLabel(PixelPoint anchor, LabelPlacement placement, std::string_view text,
                        ColorRef color) override {
    calls.push_back({anchor, placement, std::string(text), color});
  }
};

TEST(Structures, FrontierDotSitsInAWhiteRingInsideItsCell) {
  PixelSurface surface = GreySurface(16);
  PaintStructure(surface, {OverlayKind::kFloodFrontier, {1, 1, 15, 15}, 0, kInk}, nullptr);
  EXPECT_EQ(surface.PixelAt(8, 8), PixelFromColor(kInk));
  EXPECT_GT(Count(surface, 0xFFFFFF), 0);
  // A ring of white round the ink: going right from the centre, ink, then
  // white, then the cell's own colour, which keeps the corners.
  const std::string row = Picture(surface, 8, 8, 8, 1, kLegend)[0];
  EXPECT_EQ(row.find_first_not_of('R'), row.find('w')) << row;
  EXPECT_EQ(row.back(), '.');
  EXPECT_EQ(surface.PixelAt(1, 1), PixelFromColor(kGrey));
}

TEST(Structures, ActiveEdgeIsALineOverAHaloWithADotInTheCrossingCell) {
  PixelSurface surface = GreySurface(40);
  Overlay edge{OverlayKind::kActiveEdge, {0, 24, 16, 40}, 0, kInk, {}, {{8, 32}, {34, 6}}};
  PaintStructure(surface, edge, nullptr);
  // The diagonal is inked along its length, with white on either side.
  for (int i = 10; i <= 34; i += 4)
    EXPECT_EQ(surface.PixelAt(i, 40 - i), PixelFromColor(kInk)) << i;
  EXPECT_EQ(surface.PixelAt(20, 17), PixelFromColor(0xFFFFFF));
  EXPECT_EQ(surface.PixelAt(20, 23), PixelFromColor(0xFFFFFF));
  EXPECT_EQ(surface.PixelAt(20, 10), PixelFromColor(kGrey));
  // The crossing's dot, a quarter of the cell across, fills the middle of
  // its cell off the line too; without a box there is no dot.
  PixelSurface noDot = GreySurface(40);
  edge.box = {};
  PaintStructure(noDot, edge, nullptr);
  EXPECT_EQ(surface.PixelAt(5, 30), PixelFromColor(kInk));
  EXPECT_EQ(noDot.PixelAt(5, 30), PixelFromColor(kGrey));
  EXPECT_EQ(surface.PixelAt(1, 25), PixelFromColor(kGrey));
}

TEST(Structures, ClipPolygonIsClosedAndLabelledByItsFirstPoint) {
  PixelSurface surface = GreySurface(30);
  RecordingLabels labels;
  PaintStructure(
      surface, {OverlayKind::kClipPolygon, {}, 0, kInk, "after left", {{5, 5}, {25, 5}, {25, 25}}},
      &labels);
  // All three sides, the closing one from (25, 25) back to (5, 5) included.
  EXPECT_EQ(surface.PixelAt(15, 5), PixelFromColor(kInk));
  EXPECT_EQ(surface.PixelAt(25, 15), PixelFromColor(kInk));
  EXPECT_EQ(surface.PixelAt(15, 15), PixelFromColor(kInk));
  // Inside the triangle and away from its sides the field shows through.
  EXPECT_EQ(surface.PixelAt(21, 12), PixelFromColor(kGrey));
  ASSERT_EQ(labels.calls.size(), 1u);
  EXPECT_EQ(labels.calls[0].anchor, (PixelPoint{9, 7}));
  EXPECT_EQ(labels.calls[0].placement, LabelPlacement::kTopLeft);
  EXPECT_EQ(labels.calls[0].text, "after left");
  EXPECT_EQ(labels.calls[0].color, kInk);
}

TEST(Structures, RegionFrameIsDashedInsideItsBoxAndOutcodeLabelSitsAboveItsCell) {
  PixelSurface surface = GreySurface(24);
  RecordingLabels labels;
  const std::vector<Overlay> overlays{
      {OverlayKind::kClipRegion, {2, 2, 22, 22}, 0, kInk, "1001"},
      {OverlayKind::kOutcode, {10, 10, 14, 14}, 0, kOther, "0000"},
  };
  PaintOverlays(surface, overlays, nullptr, &labels);
  // Four pixels of ink, three of the field, one pixel inside the box.
  EXPECT_EQ(Picture(surface, 3, 3, 18, 1, kLegend)[0], "RRRR...RRRR...RRRR");
  EXPECT_EQ(surface.PixelAt(2, 2), PixelFromColor(kGrey));
  // The outcode's frame covers the grid line round its cell and the
  // interior's edge, and leaves its middle.
  EXPECT_EQ(Picture(surface, 9, 12, 6, 1, kLegend)[0], "GG..GG");
  ASSERT_EQ(labels.calls.size(), 2u);
  EXPECT_EQ(labels.calls[0].anchor, (PixelPoint{5, 5}));
  EXPECT_EQ(labels.calls[1].anchor, (PixelPoint{12, 7}));
  EXPECT_EQ(labels.calls[1].placement, LabelPlacement::kCentredAbove);
  EXPECT_EQ(labels.calls[1].text, "0000");
}

TEST(Structures, LineToAPointFarBeyondTheSurfaceIsCutNotWalked) {
  PixelSurface surface = GreySurface(20);
  const Overlay far{OverlayKind::kActiveEdge, {}, 0, kInk, {}, {{10, 10}, {2000000000, 10}}};
  PaintStructure(surface, far, nullptr);
  EXPECT_EQ(Picture(surface, 10, 10, 10, 1, kLegend)[0], "RRRRRRRRRR");
}

}  // namespace
}  // namespace velnor
