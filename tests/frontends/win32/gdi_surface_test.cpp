// The pixel surface against GDI itself: each scene is painted by DrawField
// twice, once through GdiSurface into a DIB and once into the core's pixel
// surface, and every pixel must agree (the texts, which the pixel surface
// leaves to its text hook, are masked out). Then the program's own paint,
// pixel surface plus GDI text hook, must equal GDI everywhere, texts included.
#include "frontends/win32/gdi_surface.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "frontends/win32/check.h"
#include "frontends/win32/field_painter.h"
#include "frontends/win32/win32_api.h"
#include "teaching/overlay_painter.h"

namespace {

struct Scene {
  const char* name;
  int width;
  int height;
  std::function<void(RasterField&)> setUp;
};

// The clip rectangle as the view reads it (corners already in order).
void SetClip(RasterField& field, int left, int top, int right, int bottom) {
  field.clipLeft = left;
  field.clipTop = top;
  field.clipRight = right;
  field.clipBottom = bottom;
}

// Colours that differ in every channel, so that a swapped channel shows.
ColorRef Rainbow(int i) {
  return static_cast<ColorRef>(((i * 37) & 0xFF) | (((i * 91 + 50) & 0xFF) << 8) |
                               (((i * 53 + 100) & 0xFF) << 16)) &
         0xFEFEFE;  // never kEmptyCell
}

std::vector<Scene> Scenes() {
  return {
      {"empty 61 x 61 at 742 x 446", 742, 446, [](RasterField&) {}},
      {"cells of many colours beside the axes and at the corners", 742, 446,
       [](RasterField& field) {
         int i = 0;
         for (int d = -2; d <= 2; ++d) {
           for (int e = -30; e <= 30; e += 6) {
             field.SetCell(d, e, Rainbow(i++));
             field.SetCell(e, d, Rainbow(i++));
           }
         }
         for (int x : {-30, 30})
           for (int y : {-30, 30}) field.SetCell(x, y, Rainbow(i++));
         field.SetCell(5, 5, 0x000000);  // black: the grid lines around it stay
         field.SetCell(6, 5, kEmptyCell);
       }},
      {"clip frame reaching outside the grid", 742, 446,
       [](RasterField& field) {
         field.SetCell(0, 0, 0x00FF00);
         SetClip(field, -40, 12, 3, -45);
       }},
      {"clip frame inside, on the axes", 742, 446,
       [](RasterField& field) { SetClip(field, 0, 1, 4, 0); }},
      {"N = 21 with cells", 742, 446,
       [](RasterField& field) {
         field.Resize(21);
         for (int i = -10; i <= 10; ++i) field.SetCell(i, -i, Rainbow(i + 10));
         SetClip(field, -3, 4, 2, -3);
       }},
      {"N = 0", 742, 446, [](RasterField& field) { field.Resize(0); }},
      {"even N = 60 by the width rule", 500, 600,
       [](RasterField& field) {
         field.Resize(60);
         field.SetCell(-30, 30, 0xFF0000);
         field.SetCell(29, -29, 0x0000FF);
       }},
      {"narrow window: size text over the grid", 300, 446,
       [](RasterField& field) { field.SetCell(10, 20, 0x123456); }},
      {"tiny client, cell size 1", 300, 83, [](RasterField& field) { field.SetCell(1, 1, 0xFF); }},
      {"tiny client, cell size 0", 100, 50, [](RasterField& field) { field.SetCell(0, 0, 0xFF); }},
      {"tiny client, cell size -1", 40, 200,
       [](RasterField& field) {
         field.SetCell(0, 0, 0xFF);
         SetClip(field, -2, 2, 2, -2);
       }},
  };
}

// Forwards to GDI and remembers the pixels where the pixel surface is not
// meant to follow it: the rectangle each text touched (texts are the text
// hook's), and the dot that GDI's wide pen stamps for a line without length,
// which the pixel surface leaves out, as the cleared help line must show
// nothing (in the view such lines occur only when the cell size is 0).
class MaskingSurface final : public DrawSurface {
 public:
  MaskingSurface(HDC dc, GdiSurface& gdi) : dc_(dc), gdi_(gdi) {}
  std::vector<RECT> textBoxes;
  std::vector<RECT> dots;

  SurfaceObject CreatePen(ColorRef c, int w) override { return gdi_.CreatePen(c, w); }
  SurfaceObject CreateSolidBrush(ColorRef c) override { return gdi_.CreateSolidBrush(c); }
  SurfaceObject CreateHollowBrush() override { return gdi_.CreateHollowBrush(); }
  SurfaceObject SelectObject(SurfaceObject o) override { return gdi_.SelectObject(o); }
  void DeleteObject(SurfaceObject o) override { gdi_.DeleteObject(o); }
  void MoveTo(int x, int y) override {
    x_ = x;
    y_ = y;
    gdi_.MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    if (x == x_ && y == y_) dots.push_back(RECT{x - 1, y - 1, x + 1, y + 1});
    x_ = x;
    y_ = y;
    gdi_.LineTo(x, y);
  }
  void FillRect(int l, int t, int r, int b, SurfaceObject brush) override {
    gdi_.FillRect(l, t, r, b, brush);
  }
  void Rectangle(int l, int t, int r, int b) override { gdi_.Rectangle(l, t, r, b); }
  void SetTextAlign(TextAlign align) override { gdi_.SetTextAlign(align); }
  void DrawLabel(int x, int y, std::string_view text) override {
    ::SetBoundsRect(dc_, nullptr, DCB_RESET | DCB_ENABLE);
    gdi_.DrawLabel(x, y, text);
    RECT box{};
    if (::GetBoundsRect(dc_, &box, DCB_RESET) & DCB_SET) textBoxes.push_back(box);
    ::SetBoundsRect(dc_, nullptr, DCB_DISABLE);
  }

 private:
  HDC dc_;
  GdiSurface& gdi_;
  int x_ = 0;
  int y_ = 0;
};

FieldPainter::DrawFieldFunction DrawingOf(RasterField& field) {
  return [&field](DrawSurface& surface, int width, int height) {
    field.DrawField(surface, width, height);
  };
}

Pixel Rgb(Pixel p) { return p & 0xFFFFFFu; }

struct Masks {
  std::vector<RECT> textBoxes;
  std::vector<RECT> dots;
};

// Paints the scene with GDI into a fresh DIB that starts as the window's
// background erase leaves it.
Masks PaintWithGdi(DibCanvas& canvas, RasterField& field) {
  const RECT all{0, 0, canvas.width(), canvas.height()};
  ::FillRect(canvas.dc(), &all, ::GetSysColorBrush(COLOR_WINDOW));
  GdiSurface gdi(canvas.dc());
  MaskingSurface masking(canvas.dc(), gdi);
  field.DrawField(masking, canvas.width(), canvas.height());
  ::GdiFlush();
  return {masking.textBoxes, masking.dots};
}

bool Masked(const std::vector<RECT>& boxes, int x, int y) {
  for (const RECT& r : boxes)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

// Counts the differing pixels and prints the first few, as a reproducer.
int CountDifferences(const char* scene, const Pixel* want, const Pixel* got, int width, int height,
                     const std::vector<RECT>& mask, bool quiet = false) {
  int differences = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (Masked(mask, x, y)) continue;
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      if (Rgb(want[i]) == Rgb(got[i])) continue;
      if (differences++ < 8 && !quiet)
        std::printf("    %s: pixel (%d, %d) GDI %06lx, other %06lx\n", scene, x, y,
                    static_cast<unsigned long>(Rgb(want[i])),
                    static_cast<unsigned long>(Rgb(got[i])));
    }
  }
  return differences;
}

HDC ScreenDc() {
  static const HDC dc = ::GetDC(nullptr);
  return dc;
}

CHECK_CASE(PixelSurfacePaintsWhatGdiPaintsOutsideTexts) {
  for (const Scene& scene : Scenes()) {
    RasterField gdiField;
    RasterField pixelField;
    scene.setUp(gdiField);
    scene.setUp(pixelField);

    DibCanvas canvas(ScreenDc(), scene.width, scene.height);
    if (!CHECK(canvas.valid())) continue;
    const Masks masks = PaintWithGdi(canvas, gdiField);
    const std::vector<RECT>& textBoxes = masks.textBoxes;
    std::vector<RECT> mask = masks.textBoxes;
    mask.insert(mask.end(), masks.dots.begin(), masks.dots.end());
    // Lines without length come only from a cell size of 0.
    CHECK_EQ(masks.dots.empty(), gdiField.cellSize != 0);

    PixelSurface surface;
    surface.Reset(scene.width, scene.height, static_cast<ColorRef>(::GetSysColor(COLOR_WINDOW)));
    pixelField.DrawField(surface, scene.width, scene.height);

    CHECK_EQ(pixelField.cellSize, gdiField.cellSize);
    // The four texts, unless the client is too small to show some of them.
    CHECK(textBoxes.size() <= 4);
    if (scene.width > 200) CHECK_EQ(textBoxes.size(), std::size_t{4});
    CHECK_EQ(CountDifferences(scene.name, canvas.bits(), surface.pixels(), scene.width,
                              scene.height, mask),
             0);
  }
}

CHECK_CASE(ProgramPaintEqualsGdiTextsIncluded) {
  for (const Scene& scene : Scenes()) {
    RasterField gdiField;
    RasterField programField;
    scene.setUp(gdiField);
    scene.setUp(programField);

    DibCanvas want(ScreenDc(), scene.width, scene.height);
    DibCanvas target(ScreenDc(), scene.width, scene.height);
    if (!CHECK(want.valid() && target.valid())) continue;
    const Masks masks = PaintWithGdi(want, gdiField);

    FieldPainter painter;
    painter.Paint(target.dc(), scene.width, scene.height, std::nullopt, DrawingOf(programField),
                  std::nullopt);
    ::GdiFlush();
    CHECK_EQ(CountDifferences(scene.name, want.bits(), target.bits(), scene.width, scene.height,
                              masks.dots),
             0);
  }
}

// The help line is drawn by GDI over the finished picture with a width-2 pen.
CHECK_CASE(HelpLineLiesOverTheFieldInItsPenColour) {
  RasterField field;
  field.SetCell(0, 0, 0x0000FF);
  DibCanvas target(ScreenDc(), 742, 446);
  if (!CHECK(target.valid())) return;
  FieldPainter painter;
  // From the centre of cell (0, 0) to the right, along row 209.
  const velnor::HelpLineStroke line{209, 209, 300, 209, 0xB46419};
  painter.Paint(target.dc(), 742, 446, std::nullopt, DrawingOf(field), line);
  ::GdiFlush();
  const auto at = [&](int x, int y) { return Rgb(target.bits()[y * 742 + x]); };
  const Pixel pen = Rgb(PixelFromColor(0xB46419));
  CHECK_EQ(at(250, 209), pen);
  CHECK_EQ(at(250, 208), pen);  // the second row of the width-2 pen
  CHECK_EQ(at(250, 210), Rgb(PixelFromColor(kEmptyCell)));
  CHECK_EQ(at(210, 211), Rgb(PixelFromColor(0x0000FF)));  // the cell under it is red
  CHECK_EQ(at(209, 209), pen);                            // the line lies over the cell
  CHECK_EQ(at(310, 209), Rgb(PixelFromColor(kEmptyCell)));
}

// While the field's revision and size stay, a paint shows the kept picture
// and draws only the help line; a new revision paints the field afresh.
CHECK_CASE(KeptFieldIsReusedUntilItsRevisionChanges) {
  RasterField field;
  DibCanvas target(ScreenDc(), 742, 446);
  if (!CHECK(target.valid())) return;
  FieldPainter painter;
  int draws = 0;
  const auto draw = [&](DrawSurface& surface, int width, int height) {
    ++draws;
    field.DrawField(surface, width, height);
  };
  const auto cellPixel = [&] {
    ::GdiFlush();
    return Rgb(target.bits()[209 * 742 + 209]);  // inside cell (0, 0)
  };
  painter.Paint(target.dc(), 742, 446, velnor::FieldRevisions{1}, draw, std::nullopt);
  field.SetCell(0, 0, 0x00FF00);
  painter.Paint(target.dc(), 742, 446, velnor::FieldRevisions{1}, draw,
                velnor::HelpLineStroke{300, 300, 350, 300, 0});
  CHECK_EQ(draws, 1);
  CHECK_EQ(cellPixel(), Rgb(PixelFromColor(kEmptyCell)));
  CHECK_EQ(Rgb(target.bits()[300 * 742 + 323]), Rgb(PixelFromColor(0)));  // the new help line
  painter.Paint(target.dc(), 742, 446, velnor::FieldRevisions{2}, draw, std::nullopt);
  CHECK_EQ(draws, 2);
  CHECK_EQ(cellPixel(), Rgb(PixelFromColor(0x00FF00)));
  CHECK_EQ(Rgb(target.bits()[300 * 742 + 323]), Rgb(PixelFromColor(kEmptyCell)));
  painter.Paint(target.dc(), 742, 400, velnor::FieldRevisions{2}, draw,
                std::nullopt);  // a new size
  CHECK_EQ(draws, 3);
}

// The teaching overlays over a field, at a cell size: every kind at cells
// in the middle and at the grid's corners, over black and white cells.
struct OverlayScene {
  const char* name;
  int size;  // N
  int width;
  int height;
};

velnor::PixelBox InteriorOf(const RasterField& field, int x, int y) {
  const int cs = field.cellSize;
  const int h = field.size / 2;
  return {cs * (x + h + 1) + 21, cs * (h - y + 1) + 21, cs * (x + h + 2) + 20,
          cs * (h - y + 2) + 20};
}

std::vector<velnor::Overlay> OverlaysOver(RasterField& field) {
  using velnor::OverlayKind;
  const int h = field.size / 2;
  std::vector<velnor::Overlay> overlays;
  const OverlayKind kinds[] = {OverlayKind::kOnlyFirstMark, OverlayKind::kOnlySecondMark,
                               OverlayKind::kWriteNumber,   OverlayKind::kSelectedWrite,
                               OverlayKind::kProbe,         OverlayKind::kCurrentWrite};
  const ColorRef colors[] = {velnor::kOnlyFirstMarkColor,
                             velnor::kOnlySecondMarkColor,
                             0,
                             velnor::kSelectedWriteOutlineColor,
                             velnor::kSelectedWriteOutlineColor,
                             velnor::kCurrentWriteOutlineColor};
  for (int k = 0; k < 6; ++k) {
    // Each kind on a white cell, a black cell, and one in a corner.
    const int cells[3][2] = {{k - 3, 1}, {k - 3, -1}, {k % 2 == 0 ? -h : h, k < 3 ? -h : h}};
    for (const auto& cell : cells) {
      field.SetCell(cell[0], -1, 0x000000);
      overlays.push_back(
          {kinds[k], InteriorOf(field, cell[0], cell[1]), 100 + k,
           kinds[k] == OverlayKind::kWriteNumber ? field.GetCell(cell[0], cell[1]) : colors[k]});
    }
  }
  return overlays;
}

CHECK_CASE(OverlaysArePaintedAlikeByPixelSurfaceAndGdiOutsideTexts) {
  const OverlayScene scenes[] = {
      {"cells of 17 pixels", 21, 742, 446}, {"cells of 11 pixels", 35, 742, 446},
      {"cells of 7 pixels", 51, 742, 446},  {"cells of 5 pixels", 61, 742, 446},
      {"cells of 2 pixels", 141, 742, 446}, {"cells of 1 pixel", 301, 742, 446},
  };
  for (const OverlayScene& scene : scenes) {
    RasterField field;
    field.Resize(scene.size);
    PixelSurface surface;
    const ColorRef background = static_cast<ColorRef>(::GetSysColor(COLOR_WINDOW));
    surface.Reset(scene.width, scene.height, background);
    field.DrawField(surface, scene.width, scene.height);  // the cell size, first
    const std::vector<velnor::Overlay> overlays = OverlaysOver(field);

    DibCanvas canvas(ScreenDc(), scene.width, scene.height);
    if (!CHECK(canvas.valid())) continue;
    Masks masks = PaintWithGdi(canvas, field);
    GdiSurface gdi(canvas.dc());
    velnor::PaintOverlays(gdi, overlays, nullptr);
    ::GdiFlush();

    surface.Reset(scene.width, scene.height, background);
    field.DrawField(surface, scene.width, scene.height);
    velnor::PaintOverlays(surface, overlays, nullptr);
    // The overlays changed something: a blank test would pass as well.
    PixelSurface plain(scene.width, scene.height);
    plain.Reset(scene.width, scene.height, background);
    field.DrawField(plain, scene.width, scene.height);
    CHECK(CountDifferences(scene.name, plain.pixels(), surface.pixels(), scene.width, scene.height,
                           masks.textBoxes, true) > 0);
    CHECK_EQ(CountDifferences(scene.name, canvas.bits(), surface.pixels(), scene.width,
                              scene.height, masks.textBoxes),
             0);
  }
}

// The program's paint puts the overlays on the field under the help line:
// the same pixels as GDI outside the write numbers, and numbers, drawn by
// GDI, only where a cell is large enough and only inside it.
CHECK_CASE(ProgramPaintsOverlaysAndWriteNumbersInsideTheirCells) {
  for (const auto& [size, numbered] : {std::pair{21, true}, std::pair{61, false}}) {
    RasterField field;
    field.Resize(size);
    DibCanvas want(ScreenDc(), 742, 446);
    DibCanvas target(ScreenDc(), 742, 446);
    if (!CHECK(want.valid() && target.valid())) continue;
    PaintWithGdi(want, field);  // the cell size, first
    const std::vector<velnor::Overlay> overlays = OverlaysOver(field);
    PaintWithGdi(want, field);
    GdiSurface gdi(want.dc());
    velnor::PaintOverlays(gdi, overlays, nullptr);
    ::GdiFlush();

    FieldPainter painter;
    painter.Paint(target.dc(), 742, 446, std::nullopt, DrawingOf(field), std::nullopt, overlays);
    ::GdiFlush();
    std::vector<RECT> numberBoxes;
    for (const velnor::Overlay& overlay : overlays) {
      if (overlay.kind != velnor::OverlayKind::kWriteNumber) continue;
      const velnor::PixelBox& b = overlay.box;
      numberBoxes.push_back(RECT{b.left, b.top, b.right, b.bottom});
    }
    CHECK_EQ(CountDifferences("overlays", want.bits(), target.bits(), 742, 446, numberBoxes), 0);
    // Inside the boxes that lie in the picture: the number, or nothing.
    int inked = 0;
    for (const RECT& box : numberBoxes) {
      for (int y = std::max<int>(0, box.top); y < std::min<int>(446, box.bottom); ++y)
        for (int x = std::max<int>(0, box.left); x < std::min<int>(742, box.right); ++x)
          inked += Rgb(target.bits()[y * 742 + x]) != Rgb(want.bits()[y * 742 + x]);
    }
    CHECK_EQ(inked > 0, numbered);
  }
}

}  // namespace

int main(int argc, char** argv) { return check::RunChecks(argc, argv); }
