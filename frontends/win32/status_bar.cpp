#include "frontends/win32/status_bar.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "frontends/win32/wide_text.h"
#include "teaching/status_text.h"

namespace {

// A small icon of color framed in the window text's colour, so that white
// shows too. 32-bit with opaque alpha and an all-zero mask: every pixel is
// drawn as it is.
HICON MakeSwatch(ColorRef color) {
  const int side = ::GetSystemMetrics(SM_CXSMICON);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = side;
  info.bmiHeader.biHeight = -side;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP colour = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (colour == nullptr) return nullptr;
  // A ColorRef is 0x00BBGGRR; a DIB pixel 0xAARRGGBB.
  const auto pixelOf = [](COLORREF c) {
    return 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
  };
  const DWORD fill = pixelOf(color);
  const DWORD frame = pixelOf(::GetSysColor(COLOR_WINDOWTEXT));
  auto* pixels = static_cast<DWORD*>(bits);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
      pixels[y * side + x] = edge ? frame : fill;
    }
  }
  const std::vector<BYTE> zeros(static_cast<std::size_t>((side + 15) / 16 * 2) * side, 0);
  const HBITMAP mask = ::CreateBitmap(side, side, 1, 1, zeros.data());
  ICONINFO icon{};
  icon.fIcon = TRUE;
  icon.hbmMask = mask;
  icon.hbmColor = colour;
  const HICON swatch = mask != nullptr ? ::CreateIconIndirect(&icon) : nullptr;
  if (mask != nullptr) ::DeleteObject(mask);
  ::DeleteObject(colour);
  return swatch;
}

}  // namespace

StatusBar::~StatusBar() {
  if (swatch_ != nullptr) ::DestroyIcon(swatch_);
}

bool StatusBar::Create(HWND parent, int id) {
  // SBT_TOOLTIPS: a part whose text is cut shows the whole of it as a tip.
  window_ = ::CreateWindowExW(
      0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | SBT_TOOLTIPS, 0, 0, 0, 0,
      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  if (window_ == nullptr) return false;
  SetParts();
  return true;
}

int StatusBar::Layout() {
  if (window_ == nullptr) return 0;
  ::SendMessageW(window_, WM_SIZE, 0, 0);  // the bar places itself at the parent's bottom
  SetParts();
  return height();
}

int StatusBar::height() const {
  if (window_ == nullptr || !::IsWindowVisible(window_)) return 0;
  RECT rect{};
  ::GetWindowRect(window_, &rect);
  return rect.bottom - rect.top;
}

void StatusBar::SetPart(Part part, const std::string& utf8) {
  if (window_ == nullptr) return;
  std::wstring text = WideFromUtf8(utf8);
  // The same text again (a help line moving) costs no repaint of the bar.
  if (text == texts_[part]) return;
  texts_[part] = std::move(text);
  SetParts();
  ::SendMessageW(window_, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(texts_[part].c_str()));
  if (part == kNotice) {
    ::SendMessageW(window_, SB_SETTIPTEXTW, part, reinterpret_cast<LPARAM>(texts_[part].c_str()));
  }
}

void StatusBar::SetToolStatus(const std::string& utf8, std::optional<ColorRef> swatch) {
  if (window_ == nullptr) return;
  if (swatch != swatchColor_ || (swatch && swatch_ == nullptr)) {
    const HICON previous = swatch_;
    swatch_ = swatch ? MakeSwatch(*swatch) : nullptr;
    swatchColor_ = swatch;
    ::SendMessageW(window_, SB_SETICON, kTool, reinterpret_cast<LPARAM>(swatch_));
    // Only once the bar no longer shows it.
    if (previous != nullptr) ::DestroyIcon(previous);
    SetParts();
  }
  SetPart(kTool, utf8);
}

void StatusBar::ShowMenuTip(const std::string& utf8) {
  if (window_ == nullptr) return;
  const std::wstring tip = WideFromUtf8(utf8);
  ::SendMessageW(window_, SB_SIMPLE, TRUE, 0);
  ::SendMessageW(window_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(tip.c_str()));
}

void StatusBar::EndMenuTip() {
  if (window_ != nullptr && showingMenuTip()) ::SendMessageW(window_, SB_SIMPLE, FALSE, 0);
}

bool StatusBar::showingMenuTip() const {
  return window_ != nullptr && ::SendMessageW(window_, SB_ISSIMPLE, 0, 0) != FALSE;
}

std::string StatusBar::menuTip() const {
  if (!showingMenuTip()) return {};
  // In simple mode the bar answers its one text for any part.
  return PartText(0);
}

HICON StatusBar::swatchIcon() const {
  if (window_ == nullptr) return nullptr;
  return reinterpret_cast<HICON>(::SendMessageW(window_, SB_GETICON, kTool, 0));
}

int StatusBar::PartWidth(Part part) const {
  if (window_ == nullptr) return 0;
  int edges[kPartCount] = {};
  ::SendMessageW(window_, SB_GETPARTS, kPartCount, reinterpret_cast<LPARAM>(edges));
  RECT client{};
  ::GetClientRect(window_, &client);
  const int right = edges[part] < 0 ? static_cast<int>(client.right) : edges[part];
  return right - (part == 0 ? 0 : edges[part - 1]);
}

int StatusBar::TextWidth(const std::wstring& text) const {
  if (text.empty()) return 0;
  const HDC dc = ::GetDC(window_);
  const HGDIOBJ previous =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(window_, WM_GETFONT, 0, 0)));
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  ::SelectObject(dc, previous);
  ::ReleaseDC(window_, dc);
  // Room for the part's borders and the sizing grip.
  return extent.cx + 2 * ::GetSystemMetrics(SM_CXVSCROLL);
}

void StatusBar::SetParts() {
  RECT client{};
  ::GetClientRect(window_, &client);
  // Shared as every front-end shares its bar (velnor::ShareStatusBar), so
  // that a long text is cut rather than widening the window, and the cell
  // under the mouse last.
  velnor::StatusPartWidths needed{TextWidth(texts_[kCell]), TextWidth(texts_[kNotice]),
                                  TextWidth(texts_[kPolygon]), TextWidth(texts_[kTool]),
                                  TextWidth(texts_[kRecord])};
  if (swatch_ != nullptr) needed.tool += ::GetSystemMetrics(SM_CXSMICON) + 4;
  const velnor::StatusPartWidths shared =
      velnor::ShareStatusBar(static_cast<int>(client.right), needed);
  const int cell = shared.cell;
  const int notice = shared.notice;
  int edges[kPartCount] = {cell, cell + notice, cell + notice + shared.polygon,
                           cell + notice + shared.polygon + shared.tool, -1};
  ::SendMessageW(window_, SB_SETPARTS, kPartCount, reinterpret_cast<LPARAM>(edges));
}

std::string StatusBar::PartText(int part) const {
  if (window_ == nullptr) return {};
  const auto length = LOWORD(::SendMessageW(window_, SB_GETTEXTLENGTHW, part, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::SendMessageW(window_, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return Utf8FromWide(text);
}
