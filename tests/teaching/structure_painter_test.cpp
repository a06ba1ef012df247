// The algorithm's structures as pixels: thick lines walked with a square
// tip, discs, the clip region's dashed frame and label, and the kinds
// PaintOverlays hands to the structure painter.
#include "teaching/structure_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/pixel_surface.h"
#include "pixel_picture.h"
#include "teaching/overlay_painter.h"

namespace velnor {
namespace {

constexpr ColorRef kGrey = 0x808080;
constexpr ColorRef kInk = 0x0000FF;

const Legend kLegend{
    {PixelFromColor(kGrey), '.'}, {PixelFromColor(0xFFFFFF), 'w'}, {PixelFromColor(kInk), 'R'}};

PixelSurface GreySurface(int width, int height) {
  PixelSurface surface;
  surface.Reset(width, height, kGrey);
  return surface;
}

// Remembers where labels go instead of drawing them.
struct LabelHook final : TextHook {
  struct Label {
    int x, y;
    TextAlign align;
    std::string text;
  };
  void RenderText(Pixel*, int, int, int x, int y, TextAlign align, std::string_view text) override {
    labels.push_back({x, y, align, std::string(text)});
  }
  std::vector<Label> labels;
};

TEST(ThickLine, WalksBresenhamWithItsEndsAndASquareTip) {
  PixelSurface thin = GreySurface(7, 4);
  PaintThickLine(thin, {0, 0}, {6, 2}, 1, kInk);
  EXPECT_EQ(Picture(thin, kLegend), (std::vector<std::string>{
                                        "RR.....",
                                        "..RRR..",
                                        ".....RR",
                                        ".......",
                                    }));
  // Width 3 centres the tip on the walked pixel; an even width leans up-left.
  PixelSurface wide = GreySurface(7, 5);
  PaintThickLine(wide, {1, 2}, {5, 2}, 3, kInk);
  PaintThickLine(wide, {1, 4}, {1, 4}, 2, kInk);
  EXPECT_EQ(Picture(wide, kLegend), (std::vector<std::string>{
                                        ".......",
                                        "RRRRRRR",
                                        "RRRRRRR",
                                        "RRRRRRR",
                                        ".RR....",
                                    }));
}

TEST(ThickLine, FarOffEndsAreCutBeforeTheWalk) {
  // A walk of two thousand million pixels would not finish; the cut one
  // paints the visible row and nothing else.
  PixelSurface surface = GreySurface(6, 3);
  PaintThickLine(surface, {-2'000'000'000, 1}, {2'000'000'000, 1}, 1, kInk);
  EXPECT_EQ(Picture(surface, kLegend), (std::vector<std::string>{"......", "RRRRRR", "......"}));
  PixelSurface missed = GreySurface(6, 3);
  PaintThickLine(missed, {-2'000'000'000, -100}, {-1'000'000'000, -100}, 3, kInk);
  EXPECT_EQ(Picture(missed, kLegend), Picture(GreySurface(6, 3), kLegend));
}

TEST(Structures, FrontierIsADiscOverAWhiteRingInTheCellsMiddle) {
  PixelSurface surface = GreySurface(14, 14);
  PaintStructure(surface,
                 {OverlayKind::kFloodFrontier, {1, 1, 13, 13}, 0, kInk, {}, {}});  // radius 4
  const std::vector<std::string> picture = Picture(surface, kLegend);
  EXPECT_EQ(picture[7], ".wwRRRRRRRRww.");
  EXPECT_EQ(picture[1], ".....wwww.....");
  EXPECT_EQ(picture[0], "..............");
  EXPECT_EQ(picture[7], std::string(picture[6]));  // symmetric about the middle
}

TEST(Structures, ClipRegionIsADashedFrameInsideItsCellsWithItsOutcode) {
  PixelSurface surface = GreySurface(20, 10);
  LabelHook hook;
  surface.SetTextHook(&hook);
  PaintStructure(surface, {OverlayKind::kClipRegion, {2, 2, 18, 9}, 0, kInk, "1001", {}});
  const std::vector<std::string> picture = Picture(surface, kLegend);
  EXPECT_EQ(picture[2], "....................");  // the region's own edge is left to the grid
  EXPECT_EQ(picture[3], "...RRRR...RRRR..R...");
  EXPECT_EQ(picture[4], "...R............R...");
  EXPECT_EQ(picture[7], "...R..RRRR...RRRR...");
  ASSERT_EQ(hook.labels.size(), 1u);
  EXPECT_EQ(hook.labels[0].text, "1001");
  EXPECT_EQ(hook.labels[0].x, 5);
  EXPECT_EQ(hook.labels[0].y, 5);
  EXPECT_EQ(hook.labels[0].align, TextAlign::kLeftTop);
}

TEST(Structures, EveryKindGoesThroughPaintOverlaysUnderTheOutlines) {
  const PixelBox cell{4, 4, 10, 10};
  const std::vector<PixelPoint> edge{{0, 0}, {13, 13}};
  PixelSurface surface = GreySurface(14, 14);
  LabelHook hook;
  surface.SetTextHook(&hook);
  const std::vector<Overlay> overlays{
      {OverlayKind::kClipRegion, cell, 0, kInk, "0000", {}},
      {OverlayKind::kClipPolygon, {}, 0, kInk, "after left", edge},
      {OverlayKind::kSpan, cell, 0, kInk, {}, {}},
      {OverlayKind::kActiveEdge, cell, 0, kInk, {}, edge},
      {OverlayKind::kFloodFrontier, cell, 0, kInk, {}, {}},
      {OverlayKind::kOutcode, cell, 0, kInk, "0101", {}},
      {OverlayKind::kCurrentWrite, cell, 0, 0xFFFFFF},
  };
  PaintOverlays(surface, overlays, nullptr);
  std::vector<std::string> texts;
  for (const auto& label : hook.labels) texts.push_back(label.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"0000", "after left", "0101"}));
  // Each one painted alone shows ink; the white outline painted last covers
  // the span's frame.
  for (std::size_t i = 0; i + 1 < overlays.size(); ++i) {
    PixelSurface alone = GreySurface(14, 14);
    PaintOverlays(alone, std::vector<Overlay>{overlays[i]}, nullptr);
    EXPECT_NE(Picture(alone, kLegend), Picture(GreySurface(14, 14), kLegend)) << i;
  }
  EXPECT_EQ(surface.PixelAt(2, 7), PixelFromColor(0xFFFFFF));
}

}  // namespace
}  // namespace velnor
