// How the program shows the field: the core's pixel surface paints the whole
// picture, GDI draws its texts into the same pixels (so they keep their
// place in the drawing order), the help line goes on top with a GDI pen, and
// the finished picture reaches the window in one BitBlt.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "frontends/win32/win32_api.h"
#include "shell/field_picture.h"
#include "shell/shell_model.h"
#include "teaching/overlay_painter.h"
#include "teaching/teaching_controller.h"

// A 32-bit top-down DIB section of the client size, selected into a memory
// DC compatible with the target. Its pixels have the pixel surface's layout.
class DibCanvas {
 public:
  DibCanvas(HDC target, int width, int height);
  ~DibCanvas();
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  bool valid() const { return bits_ != nullptr; }
  HDC dc() const { return dc_; }
  Pixel* bits() const { return bits_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  Pixel* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// Draws the pixel surface's texts with SetTextAlign and TextOutA, in the DC's
// default font on its opaque background, into the surface's own pixels.
class GdiTextHook final : public TextHook {
 public:
  explicit GdiTextHook(DibCanvas& canvas) : canvas_(canvas) {}
  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override;

 private:
  DibCanvas& canvas_;
};

// Draws the pixel surface's texts for a picture of any size, such as an
// enlarged export, through a canvas of its own made to that size on first
// use; Release gives the canvas back.
class OwnCanvasTextHook final : public TextHook {
 public:
  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override;
  void Release() { canvas_.reset(); }

 private:
  std::unique_ptr<DibCanvas> canvas_;
};

// Draws write numbers with GDI into a picture's own pixels: the cell's
// interior goes to the canvas, GDI writes the number on it in a font sized
// to the cell, and it comes back. Only the interior is touched.
class GdiWriteNumberHook final : public velnor::WriteNumberHook {
 public:
  GdiWriteNumberHook(DibCanvas& canvas, PixelSurface& picture)
      : canvas_(canvas), picture_(picture) {}
  void DrawWriteNumber(const velnor::PixelBox& interior, std::string_view number,
                       ColorRef textColor) override;

 private:
  DibCanvas& canvas_;
  PixelSurface& picture_;
};

// Paints the client area the way the program shows it: the field from a
// kept picture, which is painted afresh only when it may have changed, and
// the help line on top with a GDI pen.
class FieldPainter {
 public:
  using DrawFieldFunction = velnor::FieldPicture::PaintFunction;
  using HelpLineFunction = std::function<std::optional<velnor::HelpLineStroke>()>;

  // One whole paint of a width x height client area into `target` (a paint
  // DC, or the DC of WM_PRINTCLIENT). revisions name the field's picture; no
  // value means it may have changed. helpLine is what the shell answers,
  // asked once drawField has run: a paint that lays the cells out anew moves
  // the line with them. overlays go on a copy of the kept picture, under the
  // help line.
  void Paint(HDC target, int width, int height, std::optional<velnor::FieldRevisions> revisions,
             const DrawFieldFunction& drawField, const HelpLineFunction& helpLine,
             std::span<const velnor::Overlay> overlays = {});
  // The same with a help line known beforehand.
  void Paint(HDC target, int width, int height, std::optional<velnor::FieldRevisions> revisions,
             const DrawFieldFunction& drawField,
             const std::optional<velnor::HelpLineStroke>& helpLine,
             std::span<const velnor::Overlay> overlays = {}) {
    Paint(target, width, height, revisions, drawField, HelpLineFunction([&] { return helpLine; }),
          overlays);
  }

 private:
  // What the field area shows when no picture could be made for it.
  void PaintFailure(HDC target, int width, int height);
  velnor::FieldPicture picture_;
  PixelSurface shown_;  // the kept picture with the overlays on it
};
