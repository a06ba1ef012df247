// The view fills the cells of a pixel surface directly rather than through a
// brush and a FillRect per cell: the pixels must be those the calls give.
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "field/pixel_surface.h"
#include "field/raster_field.h"

namespace {

// Passes every call on to a pixel surface but does not show itself as one,
// so the view takes the brush path on the same buffer.
class CallsOnly final : public DrawSurface {
 public:
  explicit CallsOnly(PixelSurface& target) : target_(target) {}
  SurfaceObject CreatePen(ColorRef color, int width) override {
    return target_.CreatePen(color, width);
  }
  SurfaceObject CreateSolidBrush(ColorRef color) override {
    return target_.CreateSolidBrush(color);
  }
  SurfaceObject CreateHollowBrush() override { return target_.CreateHollowBrush(); }
  SurfaceObject SelectObject(SurfaceObject object) override { return target_.SelectObject(object); }
  void DeleteObject(SurfaceObject object) override { target_.DeleteObject(object); }
  void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
  void LineTo(int x, int y) override { target_.LineTo(x, y); }
  void FillRect(int left, int top, int right, int bottom, SurfaceObject brush) override {
    target_.FillRect(left, top, right, bottom, brush);
  }
  void Rectangle(int left, int top, int right, int bottom) override {
    target_.Rectangle(left, top, right, bottom);
  }
  void SetTextAlign(TextAlign align) override { target_.SetTextAlign(align); }
  void DrawLabel(int x, int y, std::string_view text) override { target_.DrawLabel(x, y, text); }

 private:
  PixelSurface& target_;
};

// Cells in many colours, some empty, some of one colour in a run, and a
// clip frame over them.
void Paint(RasterField& field) {
  const int h = field.size / 2;
  for (int x = -h; x < field.size - h; ++x) {
    for (int y = -h; y < field.size - h; ++y) {
      const int k = (x + h) * 7 + (y + h) * 13;
      if (k % 5 == 0) continue;  // empty
      field.SetCell(x, y,
                    k % 3 == 0 ? 0x00AA00u : static_cast<ColorRef>(k * 2654435761u) & 0xFFFFFF);
    }
  }
  field.SetClipRect(-1, -1, h / 2, h / 3);
}

TEST(CellFillTest, DirectFillsGiveThePixelsOfTheBrushCalls) {
  const struct {
    int size, width, height;
  } cases[] = {
      {61, 750, 459},                    // the start-up field: cells of 7 pixels
      {209, 734, 442},                   // cells of 2 pixels, the smallest that show
      {150, 750, 459},                   // 2 pixels, with room to spare
      {7, 750, 459},                     // large cells
      {61, 300, 120},                    // a client cut short: the boxes clip at its edges
      {20, 200, 700},                    // a tall, narrow client: the width decides
      {1, 750, 459},   {437, 750, 459},  // the largest accepted: a grid line every pixel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "N = " << c.size << " in " << c.width << " x " << c.height);
    RasterField field;
    ASSERT_TRUE(field.Resize(c.size));
    Paint(field);
    PixelSurface direct(c.width, c.height);
    field.DrawField(direct, c.width, c.height);
    PixelSurface byCalls(c.width, c.height);
    CallsOnly calls(byCalls);
    field.DrawField(calls, c.width, c.height);
    ASSERT_GE(field.cellSize, 1);
    const auto bytes = static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) * 4;
    EXPECT_EQ(std::memcmp(direct.pixels(), byCalls.pixels(), bytes), 0);
  }
}

}  // namespace
