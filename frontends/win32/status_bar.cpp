#include "frontends/win32/status_bar.h"

#include <commctrl.h>

#include <algorithm>

#include "frontends/win32/wide_text.h"

bool StatusBar::Create(HWND parent, int id) {
  window_ = ::CreateWindowExW(
      0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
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

void StatusBar::SetCellText(const std::string& utf8) {
  if (window_ == nullptr) return;
  const std::wstring text = WideFromUtf8(utf8);
  ::SendMessageW(window_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void StatusBar::SetRecordText(const std::string& utf8) {
  if (window_ == nullptr) return;
  recordText_ = WideFromUtf8(utf8);
  SetParts();
  ::SendMessageW(window_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(recordText_.c_str()));
}

void StatusBar::SetParts() {
  RECT client{};
  ::GetClientRect(window_, &client);
  // The record's part is as wide as its text, up to half the bar; the
  // cell's takes the rest, so a long text is cut rather than widening the
  // window.
  int recordWidth = 0;
  if (!recordText_.empty()) {
    const HDC dc = ::GetDC(window_);
    const HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(window_, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, recordText_.c_str(), static_cast<int>(recordText_.size()), &extent);
    ::SelectObject(dc, previous);
    ::ReleaseDC(window_, dc);
    recordWidth = extent.cx + 2 * ::GetSystemMetrics(SM_CXVSCROLL);
  }
  recordWidth = std::min(recordWidth, static_cast<int>(client.right) / 2);
  int edges[2] = {std::max(0, static_cast<int>(client.right) - recordWidth), -1};
  ::SendMessageW(window_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

std::string StatusBar::PartText(int part) const {
  if (window_ == nullptr) return {};
  const auto length = LOWORD(::SendMessageW(window_, SB_GETTEXTLENGTHW, part, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::SendMessageW(window_, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return Utf8FromWide(text);
}
