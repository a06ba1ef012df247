// The field view's drawing surface over a GDI device context, each call
// mapped one to one onto its GDI namesake. The program itself paints through
// the pixel surface; this one lets the tests and the benchmark hold the
// pixel surface against what GDI paints.
#pragma once

#include "field/draw_surface.h"
#include "frontends/win32/win32_api.h"

class GdiSurface final : public DrawSurface {
 public:
  explicit GdiSurface(HDC dc) : dc_(dc) {}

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
  HDC dc_;
};
