// What the shell model needs from the field: the operations its tools,
// commands and dialogs run, and the little state it reads. CoreField
// (shell/core_field.h) forwards them to the one RasterField and its
// PolygonInput; the model's tests put a recorder in its place.
#pragma once

#include <optional>

#include "field/draw_surface.h"
#include "field/raster_field.h"

namespace velnor {

class FieldOperations {
 public:
  virtual ~FieldOperations() = default;

  virtual int Size() const = 0;
  virtual ColorRef GridColor() const = 0;
  virtual void SetGridColor(ColorRef color) = 0;
  virtual void Clear() = 0;
  virtual bool Resize(int n) = 0;  // false: refused, nothing changed

  // The view: paints the field and remembers its cell size, which the
  // mapping then uses; no pixel maps to a cell while it is below 1.
  virtual void DrawField(DrawSurface& surface, int clientWidth, int clientHeight) = 0;
  virtual std::optional<int> PixelToCellX(int px) const = 0;
  virtual std::optional<int> PixelToCellY(int py) const = 0;

  virtual void DrawLineDDA(int x0, int y0, int x1, int y1, ColorRef color) = 0;
  virtual void DrawLineBresenham(int x0, int y0, int x1, int y1, ColorRef color) = 0;
  virtual void DrawLineIntensity(int x0, int y0, int x1, int y1) = 0;
  virtual void DrawCircleBresenham(int cx, int cy, int r, ColorRef color) = 0;
  virtual void DrawCircleMichener(int cx, int cy, int r, ColorRef color) = 0;
  virtual void SetClipRect(int x0, int y0, int x1, int y1) = 0;
  virtual void DrawClippedLine(int x0, int y0, int x1, int y1, ColorRef color) = 0;
  virtual void FloodFill4(int x, int y, ColorRef newColor, ColorRef targetColor) = 0;
  virtual void ApplyFilter(int maskIndex) = 0;
  virtual void AddFilledPolygonVertex(int x, int y, ColorRef color, int close) = 0;
  virtual void AddClippedPolygonVertex(int x, int y, ColorRef color, int close) = 0;
  // Whether a polygon list holds as many vertices as it can take: a further
  // vertex is then not stored.
  virtual bool FilledPolygonFull() const = 0;
  virtual bool ClippedPolygonFull() const = 0;
};

}  // namespace velnor
