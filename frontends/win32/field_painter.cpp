#include "frontends/win32/field_painter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "frontends/win32/gdi_surface.h"

DibCanvas::DibCanvas(HDC target, int width, int height) {
  if (width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows run top-down, like the pixel surface
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = ::CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  dc_ = ::CreateCompatibleDC(target);
  if (bitmap_ == nullptr || dc_ == nullptr || bits == nullptr) return;
  previousBitmap_ = ::SelectObject(dc_, bitmap_);
  bits_ = static_cast<Pixel*>(bits);
  width_ = width;
  height_ = height;
}

DibCanvas::~DibCanvas() {
  // The bitmap is released only once the DC no longer holds it.
  if (previousBitmap_ != nullptr) ::SelectObject(dc_, previousBitmap_);
  if (dc_ != nullptr) ::DeleteDC(dc_);
  if (bitmap_ != nullptr) ::DeleteObject(bitmap_);
}

namespace {

void CopyRect(const Pixel* from, Pixel* to, int stride, const RECT& rect, Pixel orMask) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    for (int x = rect.left; x < rect.right; ++x) to[row + x] = from[row + x] | orMask;
  }
}

}  // namespace

void GdiTextHook::RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                             std::string_view text) {
  if (!canvas_.valid() || width != canvas_.width() || height != canvas_.height()) return;
  const HDC dc = canvas_.dc();
  const int length = static_cast<int>(text.size());
  ::SetTextAlign(dc, align == TextAlign::kCenterTop ? TA_CENTER | TA_TOP : TA_LEFT | TA_TOP);

  // A first, measuring pass tells which pixels GDI touches (glyph overhangs
  // included); those are handed to GDI with the picture so far, drawn on
  // again, and taken back.
  ::SetBoundsRect(dc, nullptr, DCB_RESET | DCB_ENABLE);
  ::TextOutA(dc, x, y, text.data(), length);
  RECT touched{};
  const UINT bounds = ::GetBoundsRect(dc, &touched, DCB_RESET);
  ::SetBoundsRect(dc, nullptr, DCB_DISABLE);
  if ((bounds & DCB_SET) == 0) return;
  touched.left = std::max<LONG>(touched.left, 0);
  touched.top = std::max<LONG>(touched.top, 0);
  touched.right = std::min<LONG>(touched.right, width);
  touched.bottom = std::min<LONG>(touched.bottom, height);
  if (touched.left >= touched.right || touched.top >= touched.bottom) return;

  CopyRect(pixels, canvas_.bits(), width, touched, 0);
  ::TextOutA(dc, x, y, text.data(), length);
  ::GdiFlush();
  // GDI leaves the unused top byte 0; the pixel surface keeps it at 0xFF.
  CopyRect(canvas_.bits(), pixels, width, touched, 0xFF000000u);
}

void OwnCanvasTextHook::RenderText(Pixel* pixels, int width, int height, int x, int y,
                                   TextAlign align, std::string_view text) {
  if (!canvas_ || canvas_->width() != width || canvas_->height() != height) {
    canvas_.reset();  // the old one goes before the new one is made
    const HDC screen = ::GetDC(nullptr);
    canvas_ = std::make_unique<DibCanvas>(screen, width, height);
    ::ReleaseDC(nullptr, screen);
  }
  GdiTextHook(*canvas_).RenderText(pixels, width, height, x, y, align, text);
}

void GdiWriteNumberHook::DrawWriteNumber(const velnor::PixelBox& interior, std::string_view number,
                                         ColorRef textColor) {
  const int width = interior.right - interior.left;
  const int height = interior.bottom - interior.top;
  if (!canvas_.valid() || picture_.width() != canvas_.width() ||
      picture_.height() != canvas_.height() || width <= 2 || height <= 0) {
    return;
  }
  const RECT box{std::max(0, interior.left), std::max(0, interior.top),
                 std::min(canvas_.width(), interior.right),
                 std::min(canvas_.height(), interior.bottom)};
  if (box.left >= box.right || box.top >= box.bottom) return;
  const HDC dc = canvas_.dc();
  const int length = static_cast<int>(number.size());

  // A little over half the cell high; long numbers get a smaller font, down
  // to one that still reads, and are left out below that.
  LOGFONTW look{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof look, &look);
  HFONT font = nullptr;
  SIZE extent{};
  for (int size = velnor::WriteNumberFontHeight(height);; --size) {
    if (size < velnor::kMinWriteNumberFont) return;
    look.lfHeight = -size;  // the characters' height in pixels
    look.lfQuality = NONANTIALIASED_QUALITY;
    font = ::CreateFontIndirectW(&look);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    ::GetTextExtentPoint32A(dc, number.data(), length, &extent);
    ::SelectObject(dc, previous);
    if (extent.cx <= width - 2) break;
    ::DeleteObject(font);
  }

  ::GdiFlush();
  CopyRect(picture_.pixels(), canvas_.bits(), canvas_.width(), box, 0);
  const HGDIOBJ previous = ::SelectObject(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, textColor);
  ::SetTextAlign(dc, TA_LEFT | TA_TOP);
  RECT where{interior.left, interior.top, interior.right, interior.bottom};
  ::IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  ::DrawTextA(dc, number.data(), length, &where,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  ::SelectClipRgn(dc, nullptr);
  ::SetBkMode(dc, OPAQUE);
  ::SetTextColor(dc, 0);
  ::SelectObject(dc, previous);
  ::DeleteObject(font);
  ::GdiFlush();
  CopyRect(canvas_.bits(), picture_.pixels(), canvas_.width(), box, 0xFF000000u);
}

void FieldPainter::PaintFailure(HDC target, int width, int height) {
  const std::string message = !picture_.failure().empty()
                                  ? picture_.failure()
                                  : "Not enough memory to draw the field area at " +
                                        std::to_string(width) + " x " + std::to_string(height) +
                                        " pixels. Make the window smaller.";
  RECT box{0, 0, width, height};
  ::FillRect(target, &box, ::GetSysColorBrush(COLOR_WINDOW));
  ::InflateRect(&box, -4, -4);
  ::SetBkMode(target, TRANSPARENT);
  ::SetTextColor(target, ::GetSysColor(COLOR_WINDOWTEXT));
  ::DrawTextA(target, message.c_str(), static_cast<int>(message.size()), &box,
              DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

void FieldPainter::Paint(HDC target, int width, int height,
                         std::optional<velnor::FieldRevisions> revisions,
                         const DrawFieldFunction& drawField, const HelpLineFunction& helpLine,
                         std::span<const velnor::Overlay> overlays) {
  DibCanvas canvas(target, width, height);
  GdiTextHook textHook(canvas);
  const auto background = static_cast<ColorRef>(::GetSysColor(COLOR_WINDOW));
  const PixelSurface* picture =
      &picture_.Render(width, height, background, revisions, &textHook, drawField);
  // Texts reach the picture only through a canvas; without one it may be
  // incomplete and is not kept.
  if (!canvas.valid() || !picture_.failure().empty()) {
    picture_.Forget();
    // An empty client area shows nothing; one too large for the memory (its
    // canvas or its picture) says so instead of a field.
    if (width > 0 && height > 0) PaintFailure(target, width, height);
    return;
  }

  GdiWriteNumberHook numbers(canvas, shown_);
  picture = &velnor::PictureWithOverlays(*picture, shown_, overlays, &numbers);
  ::GdiFlush();
  std::memcpy(canvas.bits(), picture->pixels(),
              static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel));
  if (const std::optional<velnor::HelpLineStroke> stroke = helpLine()) {
    GdiSurface gdi(canvas.dc());
    velnor::StrokeHelpLine(gdi, *stroke);
  }
  ::BitBlt(target, 0, 0, width, height, canvas.dc(), 0, 0, SRCCOPY);
}
