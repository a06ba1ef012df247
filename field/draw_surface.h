// The few drawing calls the field view needs, shaped after GDI's: pens and
// brushes are objects that are created, selected into the surface, and
// released. The view paints only through this interface, so one view serves
// the pixel surface (every front-end), a GDI device context (the Win32 tests)
// and a recording surface (the view's tests).
#pragma once

#include <cstdint>
#include <string_view>

#include "field/raster_field.h"

// An opaque handle to a pen or a brush; kNoSurfaceObject is no object (a
// failed creation gives it, and selecting it changes nothing).
using SurfaceObject = std::uintptr_t;
inline constexpr SurfaceObject kNoSurfaceObject = 0;

enum class TextAlign {
  kLeftTop,    // text starts at x, its top at y
  kCenterTop,  // text is centred horizontally on x, its top at y
};

class PixelSurface;

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;

  // The surface as a pixel buffer the view may write directly (the cells'
  // fills, which a brush per colour and a FillRect per cell would cost many
  // times over); nullptr for a surface that must see every call.
  virtual PixelSurface* AsPixelSurface() { return nullptr; }

  virtual SurfaceObject CreatePen(ColorRef color, int width) = 0;  // solid
  virtual SurfaceObject CreateSolidBrush(ColorRef color) = 0;
  virtual SurfaceObject CreateHollowBrush() = 0;
  // Selects a pen or a brush and answers the object of the same kind that
  // was selected before, so that the caller can put it back.
  virtual SurfaceObject SelectObject(SurfaceObject object) = 0;
  // Releases an object; it must not be selected any more.
  virtual void DeleteObject(SurfaceObject object) = 0;

  virtual void MoveTo(int x, int y) = 0;
  // Draws with the selected pen from the current point to (x, y), which
  // becomes the current point; the end point itself is not painted by a
  // width-1 pen.
  virtual void LineTo(int x, int y) = 0;
  // Fills left..right-1 by top..bottom-1 with the brush (not selected).
  virtual void FillRect(int left, int top, int right, int bottom, SurfaceObject brush) = 0;
  // Outlines with the selected pen and fills with the selected brush; the
  // right and bottom edges are excluded.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;

  virtual void SetTextAlign(TextAlign align) = 0;
  // Default font, black text on an opaque white background.
  virtual void DrawLabel(int x, int y, std::string_view text) = 0;
};
