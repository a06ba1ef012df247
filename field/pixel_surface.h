// A DrawSurface over a 32-bit pixel buffer of the client size, following
// GDI's pixel rules exactly, so that every front-end shows the same pixels:
// they only hand the finished buffer to the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "field/draw_surface.h"

// Pixels are 0xFFRRGGBB: the layout of Qt's QImage::Format_RGB32 and of a
// 32-bit top-down Windows DIB (whose top byte is ignored).
using Pixel = std::uint32_t;

constexpr Pixel PixelFromColor(ColorRef color) {
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// Draws text for the pixel surface in the front-end's own font, into the same
// buffer, so that text keeps its place in the drawing order. The hook paints
// the text's opaque background itself and must clip to the buffer.
class TextHook {
 public:
  virtual ~TextHook() = default;
  virtual void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                          std::string_view text) = 0;
};

// Lines that are neither vertical nor horizontal (the view draws none; only
// a help line could be one) are not GDI-exact: width 1 is a Bresenham walk
// without the end point, and a pen of width w is w such walks side by side.
// Lines of no length paint nothing, whatever the pen.
class PixelSurface final : public DrawSurface {
 public:
  PixelSurface() = default;
  PixelSurface(int width, int height);
  // A copy holds the picture only (capacity to match); it allocates, and
  // like any copy may throw std::bad_alloc.
  PixelSurface(const PixelSurface& other);
  PixelSurface& operator=(const PixelSurface& other);
  PixelSurface(PixelSurface&&) noexcept = default;
  PixelSurface& operator=(PixelSurface&&) noexcept = default;

  // Makes the buffer width x height (negative sizes count as 0) and fills it
  // with the background, as the window's background erase does. Like a fresh
  // device context it also selects the default pen and brush again, moves the
  // current point to (0, 0) and aligns text left; created objects stay alive.
  // The buffer is kept for any size that fits in it. A size it cannot
  // allocate changes nothing (the old picture stays, with its size): Reset
  // never throws, and TryReset answers false for it, so that a paint can say
  // the window is too large instead of ending the program.
  void Reset(int width, int height, ColorRef background = kEmptyCell);
  [[nodiscard]] bool TryReset(int width, int height, ColorRef background = kEmptyCell);
  // Makes this picture a copy of other's pixels, pens and brushes aside;
  // false, with this one as it was, when its buffer cannot be allocated.
  [[nodiscard]] bool TryCopyPixels(const PixelSurface& other);
  // Keeps only the pixels of the box (clamped to the picture), moved to the
  // top-left corner of the same buffer: the picture becomes the box without
  // a second copy of it.
  void Crop(int left, int top, int right, int bottom);
  void SetTextHook(TextHook* hook) { textHook_ = hook; }

  int width() const { return width_; }
  int height() const { return height_; }
  const Pixel* pixels() const { return pixels_.get(); }
  Pixel* pixels() { return pixels_.get(); }
  Pixel PixelAt(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  PixelSurface* AsPixelSurface() override { return this; }
  SurfaceObject CreatePen(ColorRef color, int width) override;
  SurfaceObject CreateSolidBrush(ColorRef color) override;
  SurfaceObject CreateHollowBrush() override;
  SurfaceObject SelectObject(SurfaceObject object) override;
  void DeleteObject(SurfaceObject object) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void FillRect(int left, int top, int right, int bottom, SurfaceObject brush) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void SetTextAlign(TextAlign align) override;
  void DrawLabel(int x, int y, std::string_view text) override;

 private:
  // Pens and brushes live in a fixed table inside the surface, so that the
  // view's one brush per painted cell costs no allocation. A handle is the
  // slot number plus one in its low byte and the slot's generation above it,
  // which turns a handle kept past its DeleteObject into no object.
  enum class ObjectKind : std::uint8_t { kFree, kPen, kSolidBrush, kHollowBrush };
  struct Object {
    ObjectKind kind = ObjectKind::kFree;
    std::uint16_t generation = 0;
    int width = 0;  // pens only, at least 1
    Pixel color = 0;
  };
  static constexpr int kObjectCapacity = 32;
  // A fresh device context holds a black width-1 pen and a white brush;
  // these two are never released.
  static constexpr int kStockPen = 0;
  static constexpr int kStockBrush = 1;

  SurfaceObject CreateObject(ObjectKind kind, int width, Pixel color);
  int SlotOf(SurfaceObject object) const;  // -1 when the handle is no live object
  SurfaceObject HandleOf(int slot) const;
  void FillBox(long long left, long long top, long long right, long long bottom, Pixel color);
  void WalkSlanted(long long x0, long long y0, long long x1, long long y1, long long offset,
                   Pixel color);

  std::unique_ptr<Pixel[]> pixels_;
  std::size_t capacity_ = 0;  // pixels the buffer holds, at least width_ x height_
  int width_ = 0;
  int height_ = 0;
  TextHook* textHook_ = nullptr;
  TextAlign textAlign_ = TextAlign::kLeftTop;
  int currentX_ = 0;
  int currentY_ = 0;
  Object objects_[kObjectCapacity] = {
      {ObjectKind::kPen, 0, 1, PixelFromColor(0x000000)},
      {ObjectKind::kSolidBrush, 0, 0, PixelFromColor(0xFFFFFF)},
  };
  int selectedPen_ = kStockPen;
  int selectedBrush_ = kStockBrush;
  int freeHint_ = 2;  // where the next creation looks first: the last slot released
};
