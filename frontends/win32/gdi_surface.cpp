/*
 * Passes GDI handles through the interface as opaque SurfaceObject values and casts them back at
 * use; nothing here tracks them, so whoever creates an object must also delete it.
 */
#include "frontends/win32/gdi_surface.h"

namespace {

HGDIOBJ ToGdi(SurfaceObject object) { return reinterpret_cast<HGDIOBJ>(object); }

SurfaceObject FromGdi(HGDIOBJ object) { return reinterpret_cast<SurfaceObject>(object); }

}  // namespace

SurfaceObject GdiSurface::CreatePen(ColorRef color, int width) {
  return FromGdi(::CreatePen(PS_SOLID, width, color));
}

SurfaceObject GdiSurface::CreateSolidBrush(ColorRef color) {
  return FromGdi(::CreateSolidBrush(color));
}

SurfaceObject GdiSurface::CreateHollowBrush() {
  LOGBRUSH hollow{};
  // A null brush paints nothing, so Rectangle leaves the interior as it was.
  hollow.lbStyle = BS_NULL;
  return FromGdi(::CreateBrushIndirect(&hollow));
}

SurfaceObject GdiSurface::SelectObject(SurfaceObject object) {
  // Selecting no object changes nothing, as the interface promises; GDI
  // would answer a failure that the caller would later select back.
  if (object == kNoSurfaceObject) return kNoSurfaceObject;
  // Answers the object replaced, to be selected back before the new one is deleted.
  return FromGdi(::SelectObject(dc_, ToGdi(object)));
}

void GdiSurface::DeleteObject(SurfaceObject object) {
  if (object != kNoSurfaceObject) ::DeleteObject(ToGdi(object));
}

void GdiSurface::MoveTo(int x, int y) { ::MoveToEx(dc_, x, y, nullptr); }

// GDI leaves out the end pixel: with a one-pixel pen, (0,0) to (5,0) paints x 0 to 4.
void GdiSurface::LineTo(int x, int y) { ::LineTo(dc_, x, y); }

void GdiSurface::FillRect(int left, int top, int right, int bottom, SurfaceObject brush) {
  const RECT rect{left, top, right, bottom};
  ::FillRect(dc_, &rect, static_cast<HBRUSH>(ToGdi(brush)));
}

void GdiSurface::Rectangle(int left, int top, int right, int bottom) {
  ::Rectangle(dc_, left, top, right, bottom);
}

void GdiSurface::SetTextAlign(TextAlign align) {
  ::SetTextAlign(dc_, align == TextAlign::kCenterTop ? TA_CENTER | TA_TOP : TA_LEFT | TA_TOP);
}

// The length goes along because a string_view need not end in a zero.
void GdiSurface::DrawLabel(int x, int y, std::string_view text) {
  ::TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
}
