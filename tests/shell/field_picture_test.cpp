// The kept field picture: painted afresh exactly when the size, the
// background or a revision changed, or when no revision vouches for it.
#include "shell/field_picture.h"

#include <gtest/gtest.h>

#include <string_view>

#include "failing_allocator.h"

namespace velnor {
namespace {

constexpr ColorRef kRed = 0x0000FF;

// Paints the field's one cell (0, 0) through the view and counts paints.
class FieldPictureTest : public ::testing::Test {
 protected:
  const PixelSurface& Render(int width, int height, ColorRef background,
                             std::optional<FieldRevisions> revisions, TextHook* hook = nullptr) {
    return picture.Render(width, height, background, revisions, hook,
                          [this](DrawSurface& surface, int w, int h) {
                            ++paints;
                            field.DrawField(surface, w, h);
                          });
  }
  // Inside cell (0, 0) at cell size 6, and a pixel no cell or line reaches.
  Pixel CentreCell(const PixelSurface& surface) const { return surface.PixelAt(209, 209); }
  Pixel Background(const PixelSurface& surface) const { return surface.PixelAt(500, 420); }

  RasterField field;
  FieldPicture picture;
  int paints = 0;
};

TEST_F(FieldPictureTest, KeptPictureIsShownUntilARevisionSaysOtherwise) {
  Render(742, 446, kEmptyCell, FieldRevisions{1, 1});
  field.SetCell(0, 0, kRed);
  const PixelSurface& kept = Render(742, 446, kEmptyCell, FieldRevisions{1, 1});
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(CentreCell(kept), PixelFromColor(kEmptyCell));  // the picture as it was
  const PixelSurface& fresh = Render(742, 446, kEmptyCell, FieldRevisions{2, 1});
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(CentreCell(fresh), PixelFromColor(kRed));
  EXPECT_EQ(picture.renderCount(), 2);
}

TEST_F(FieldPictureTest, AnyChangeOfWhatThePictureShowsPaintsItAfresh) {
  const struct {
    const char* what;
    int width, height;
    ColorRef background;
    FieldRevisions revisions;
  } changes[] = {
      {"field revision", 742, 446, kEmptyCell, {8, 3}},
      {"teaching revision", 742, 446, kEmptyCell, {7, 4}},
      {"width", 743, 446, kEmptyCell, {7, 3}},
      {"height", 742, 445, kEmptyCell, {7, 3}},
      {"background", 742, 446, 0xC0C0C0, {7, 3}},
  };
  for (const auto& change : changes) {
    picture.Forget();
    Render(742, 446, kEmptyCell, FieldRevisions{7, 3});
    paints = 0;
    const PixelSurface& surface =
        Render(change.width, change.height, change.background, change.revisions);
    EXPECT_EQ(paints, 1) << change.what;
    EXPECT_EQ(surface.width(), change.width) << change.what;
    EXPECT_EQ(surface.height(), change.height) << change.what;
    EXPECT_EQ(Background(surface), PixelFromColor(change.background)) << change.what;
  }
}

TEST_F(FieldPictureTest, WithoutRevisionsThePictureIsPaintedAndNotKept) {
  Render(742, 446, kEmptyCell, std::nullopt);
  Render(742, 446, kEmptyCell, std::nullopt);
  EXPECT_EQ(paints, 2);
  // Nor does it stand for any revision afterwards.
  Render(742, 446, kEmptyCell, FieldRevisions{});
  EXPECT_EQ(paints, 3);
  Render(742, 446, kEmptyCell, FieldRevisions{});
  EXPECT_EQ(paints, 3);
}

TEST_F(FieldPictureTest, ForgetMakesTheNextRenderPaint) {
  Render(742, 446, kEmptyCell, FieldRevisions{1, 0});
  picture.Forget();
  Render(742, 446, kEmptyCell, FieldRevisions{1, 0});
  EXPECT_EQ(paints, 2);
}

class CountingTextHook final : public TextHook {
 public:
  int texts = 0;
  void RenderText(Pixel*, int, int, int, int, TextAlign, std::string_view) override { ++texts; }
};

TEST_F(FieldPictureTest, TextHookServesOnlyThePaintItWasGivenFor) {
  CountingTextHook hook;
  Render(742, 446, kEmptyCell, FieldRevisions{1, 0}, &hook);
  EXPECT_EQ(hook.texts, 4);  // two "0" labels, "Field size:" and the size
  Render(742, 446, kEmptyCell, FieldRevisions{2, 0});
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(hook.texts, 4);  // the later paint had no hook
}

}  // namespace
// A window larger than the memory: the picture shown stays, the paint is
// not called, the failure says why; with memory again all is as before.
TEST_F(FieldPictureTest, APictureThatCannotBeAllocatedKeepsTheOneShownAndSaysSo) {
  field.SetCell(0, 0, kRed);
  Render(742, 446, kEmptyCell, FieldRevisions{1, 1});
  EXPECT_TRUE(picture.failure().empty());
  {
    FailingAllocator failing({.fromBytes = 742 * 446 * sizeof(Pixel) + 1});
    const PixelSurface& shown = Render(20000, 10000, kEmptyCell, FieldRevisions{1, 1});
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(std::pair(shown.width(), shown.height()), std::pair(742, 446));
    EXPECT_EQ(CentreCell(shown), PixelFromColor(kRed));
    EXPECT_EQ(picture.failure(),
              "Not enough memory to draw the field area at 20000 x 10000 pixels (763 MB). Make "
              "the window smaller.");
    // It is tried again at every paint, not taken for the kept picture.
    Render(20000, 10000, kEmptyCell, FieldRevisions{1, 1});
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(picture.failure().empty());
  }
  const PixelSurface& back = Render(742, 446, kEmptyCell, FieldRevisions{1, 1});
  EXPECT_EQ(paints, 2);
  EXPECT_TRUE(picture.failure().empty());
  EXPECT_EQ(CentreCell(back), PixelFromColor(kRed));
}

}  // namespace velnor
