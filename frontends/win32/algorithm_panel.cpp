/*
 * Runs a scrolling child window made of static labels. Show compares the new texts with what the
 * labels hold, changes those that differ, and then calls Layout, which stacks the labels, hides
 * the empty ones and sets the scroll bar. scroll_ is the offset shared by layout and scrolling: a
 * label stands at its place in the content less scroll_. Create comes first; until it has made the
 * window, Show and Place do nothing.
 */
#include "frontends/win32/algorithm_panel.h"

#include <algorithm>

#include "frontends/win32/wide_text.h"

namespace {

constexpr wchar_t kPanelClass[] = L"VelnorAlgorithmPanel";
constexpr COLORREF kLitBackground = RGB(255, 236, 150);
constexpr int kMargin = 6;
constexpr int kGap = 4;      // between the parts
constexpr int kStepGap = 2;  // between the steps
constexpr int kWheelLines = 3;

std::wstring WindowTextOf(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  // GetWindowTextW also writes a terminator, hence the extra character: a text of 5 needs a buffer
  // of 6, cut back to 5 afterwards.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

AlgorithmPanel::~AlgorithmPanel() {
  // The window goes first, and its labels with it, because they still use the fonts and the brush
  // deleted below.
  if (window_ != nullptr && ::IsWindow(window_)) ::DestroyWindow(window_);
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(boldFont_),
                         static_cast<HGDIOBJ>(litBrush_)}) {
    if (object != nullptr) ::DeleteObject(object);
  }
}

bool AlgorithmPanel::Create(HWND parent) {
  const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  RegisterPanelClass(instance, kPanelClass, &AlgorithmPanel::PanelProc);
  // The panel itself travels as the creation parameter, for WindowOwner to find in PanelProc.
  // Without WS_VISIBLE the window stays hidden until SetVisible.
  window_ = ::CreateWindowExW(0, kPanelClass, L"Algorithm", WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL,
                              0, 0, 0, 0, parent, nullptr, instance, this);
  if (window_ == nullptr) return false;
  // The system's message font, as the Writes panel and dialogs have it.
  NONCLIENTMETRICSW metrics{};
  // The system call fails unless the size is filled in.
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  font_ = ::CreateFontIndirectW(&metrics.lfMessageFont);
  LOGFONTW bold = metrics.lfMessageFont;
  bold.lfWeight = FW_BOLD;
  boldFont_ = ::CreateFontIndirectW(&bold);
  litBrush_ = ::CreateSolidBrush(kLitBackground);

  heading_ = MakeLabel(boldFont_);
  ::SetWindowTextW(heading_, L"Algorithm");
  for (int part = 0; part < kPartCount; ++part) {
    const bool bold = part == kTitle || part == kWrite || part == kPredict || part == kScore;
    parts_[part] = MakeLabel(bold ? boldFont_ : font_);
    if (parts_[part] == nullptr) return false;
  }
  ::ShowScrollBar(window_, SB_VERT, FALSE);
  return heading_ != nullptr;
}

// Labels start hidden and without a size; Layout shows them once they have text. SS_NOPREFIX keeps
// an ampersand as a plain character. The label only borrows the font, which the panel deletes.
HWND AlgorithmPanel::MakeLabel(HFONT font) {
  const HWND label = ::CreateWindowExW(
      0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window_, nullptr,
      reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window_, GWLP_HINSTANCE)), nullptr);
  if (label != nullptr) ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return label;
}

void AlgorithmPanel::SetVisible(bool visible) {
  if (window_ != nullptr) ::ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

void AlgorithmPanel::Place(int x, int y, int width, int height) {
  if (window_ == nullptr) return;
  ::MoveWindow(window_, x, y, width, height, TRUE);
  Layout();
}

// --- What it shows ------------------------------------------------------------

void AlgorithmPanel::SetLabel(HWND label, const std::wstring& text) {
  // Setting an equal text would still repaint the label, which would flicker during a fast replay.
  if (WindowTextOf(label) != text) ::SetWindowTextW(label, text.c_str());
}

// Keeps lit_ as long as steps_, and shownSteps_ at least as long, so Show can index all three
// together even when a label could not be made. New labels are unlit and in the regular font,
// matching lit_. Positions are left to the Layout call in Show.
void AlgorithmPanel::RebuildSteps(const std::vector<std::string>& steps) {
  for (HWND label : steps_) ::DestroyWindow(label);
  steps_.clear();
  for (const std::string& step : steps) {
    const HWND label = MakeLabel(font_);
    if (label == nullptr) break;
    ::SetWindowTextW(label, WideFromUtf8(step).c_str());
    steps_.push_back(label);
  }
  shownSteps_ = steps;
  lit_.assign(steps_.size(), false);
  scroll_ = 0;
}

void AlgorithmPanel::Show(const velnor::AlgorithmPanelTexts& texts) {
  if (window_ == nullptr) return;
  // The labels are made again only when the algorithm's steps change: a
  // replay at speed relights them many times a second.
  if (texts.steps != shownSteps_) RebuildSteps(texts.steps);
  HWND firstLit = nullptr;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    // litSteps holds zero-based indexes in any order; an index beyond the labels matches nothing.
    // With 4 and 2 lit, firstLit is the label of step 2.
    const bool lit = std::find(texts.litSteps.begin(), texts.litSteps.end(), static_cast<int>(i)) !=
                     texts.litSteps.end();
    // Noted before the unchanged labels are skipped, as a step that stays lit must still be
    // scrolled to.
    if (lit && firstLit == nullptr) firstLit = steps_[i];
    if (lit == lit_[i]) continue;
    lit_[i] = lit;
    // Taken from the stored step and not from the label, whose text may already carry the mark.
    const std::wstring step = WideFromUtf8(shownSteps_[i]);
    ::SendMessageW(steps_[i], WM_SETFONT, reinterpret_cast<WPARAM>(lit ? boldFont_ : font_), FALSE);
    ::SetWindowTextW(steps_[i], (lit ? kLitMark + step : step).c_str());
  }
  std::string context;
  for (const std::string& line : texts.context) context += (context.empty() ? "" : "\n") + line;
  // The order must be that of the Part enumeration. A part added there without an entry here would
  // leave a null pointer, dereferenced in the loop below.
  const std::string* const values[kPartCount] = {&texts.title, &texts.predict,  &texts.score,
                                                 &texts.write, &texts.decision, &context,
                                                 &texts.notice};
  for (int part = 0; part < kPartCount; ++part) {
    std::string shown = *values[part];
    // An empty score stays empty, so Layout hides the label and no bare prefix is shown.
    if (part == kScore && !shown.empty()) shown = "Score: " + shown;
    SetLabel(parts_[part], WideFromUtf8(shown));
  }
  // Must come before the scrolling below, which reads where the labels stand and whether they are
  // visible.
  Layout();
  // In Predict mode the answer, otherwise the step that made the write,
  // stays in sight as the replay moves.
  if (!texts.predict.empty()) {
    // The question comes second so that it wins when both do not fit.
    ScrollIntoView(parts_[kScore]);
    ScrollIntoView(parts_[kPredict]);
  } else if (firstLit != nullptr) {
    ScrollIntoView(firstLit);
  }
}

// --- Layout and scrolling -------------------------------------------------------

int AlgorithmPanel::TextHeight(HWND label, int width) const {
  const std::wstring text = WindowTextOf(label);
  const HDC dc = ::GetDC(window_);
  const auto font = reinterpret_cast<HGDIOBJ>(::SendMessageW(label, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = ::SelectObject(dc, font != nullptr ? font : font_);
  RECT box{0, 0, std::max(1, width), 0};
  ::DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &box,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL);
  ::SelectObject(dc, previous);
  ::ReleaseDC(window_, dc);
  return box.bottom - box.top;
}

void AlgorithmPanel::Layout() {
  // Showing or hiding the scroll bar resizes the client area, which sends WM_SIZE and would enter
  // Layout again from inside itself.
  if (window_ == nullptr || layingOut_) return;
  layingOut_ = true;
  bool moved = false;
  // Twice at most: showing or hiding the scroll bar changes the width.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client{};
    ::GetClientRect(window_, &client);
    const int width = client.right - 2 * kMargin;
    int y = kMargin;
    const auto place = [&](HWND label, int gapAfter) {
      const bool shown = ::GetWindowTextLengthW(label) > 0;
      if (!shown) {
        if (::IsWindowVisible(label)) {
          ::ShowWindow(label, SW_HIDE);
          moved = true;
        }
        return;
      }
      const int height = TextHeight(label, width);
      // With y at 60 and scroll_ at 20 the label's top is at 40 in the window.
      const RECT wanted{kMargin, y - scroll_, kMargin + std::max(0, width), y - scroll_ + height};
      RECT now{};
      ::GetWindowRect(label, &now);
      ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&now), 2);
      // Labels already in place are left alone, so an unchanged layout causes no repaint.
      if (!::EqualRect(&now, &wanted) || !::IsWindowVisible(label)) {
        ::MoveWindow(label, wanted.left, wanted.top, wanted.right - wanted.left, height, FALSE);
        ::ShowWindow(label, SW_SHOWNA);
        moved = true;
      }
      y += height + gapAfter;
    };
    place(heading_, kGap);
    // The parts before kWrite stand above the steps and the rest below, so the order of the
    // enumeration is also the order on screen.
    for (int part = kTitle; part < kWrite; ++part) place(parts_[part], kGap);
    for (HWND step : steps_) place(step, kStepGap);
    // The last step was followed by the step gap of 2; this widens it to the 4 used between parts.
    if (!steps_.empty()) y += kGap - kStepGap;
    for (int part = kWrite; part < kPartCount; ++part) place(parts_[part], kGap);
    contentHeight_ = y + kMargin;

    const int page = client.bottom;
    const int maxScroll = std::max(0, contentHeight_ - page);
    const bool needsBar = maxScroll > 0;
    // Happens when the text shrinks or the panel grows: with 500 of content and a page of 300, an
    // offset of 250 becomes 200.
    if (scroll_ > maxScroll) {
      scroll_ = maxScroll;
      continue;  // placed again at the clamped position
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range includes its end, and Windows stops the thumb at nMax - nPage + 1: for 500 of
    // content and a page of 300 that is 499 - 300 + 1 = 200, the same as maxScroll. An empty range
    // hides the bar.
    info.nMax = needsBar ? contentHeight_ - 1 : 0;
    info.nPage = needsBar ? static_cast<UINT>(page) : 0;
    info.nPos = scroll_;
    ::SetScrollInfo(window_, SB_VERT, &info, TRUE);
    RECT after{};
    ::GetClientRect(window_, &after);
    // The same width means the bar did not come or go, so the wrapping measured in this pass still
    // holds.
    if (after.right == client.right) break;
  }
  // The labels moved without repainting, each on its own: one repaint of
  // the panel and all of them leaves no stale text where they stood.
  if (moved)
    ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  layingOut_ = false;
}

void AlgorithmPanel::ScrollTo(int position) {
  RECT client{};
  ::GetClientRect(window_, &client);
  // Callers may pass any position, such as a negative one after a page up. The limit uses the
  // content height from the last Layout, and is 0 when everything fits.
  const int clamped =
      std::clamp(position, 0, std::max(0, contentHeight_ - static_cast<int>(client.bottom)));
  if (clamped == scroll_) return;
  scroll_ = clamped;
  Layout();
}

void AlgorithmPanel::ScrollIntoView(HWND label) {
  if (label == nullptr || !::IsWindowVisible(label)) return;
  RECT client{};
  ::GetClientRect(window_, &client);
  RECT box{};
  ::GetWindowRect(label, &box);
  ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&box), 2);
  // Leaves a margin at the edge: with scroll_ at 100 and a top of -30 the new offset is 64, which
  // puts the label's top at 6.
  if (box.top < 0) {
    ScrollTo(scroll_ + box.top - kMargin);
  } else if (box.bottom > client.bottom) {
    // Its top stays in sight when it is higher than the panel.
    ScrollTo(scroll_ + std::min<int>(box.bottom - client.bottom + kMargin, box.top - kMargin));
  }
}

// --- For the tests --------------------------------------------------------------

std::string AlgorithmPanel::text(Part part) const {
  const HWND label = parts_[part];
  // A hidden panel makes its labels count as invisible too, so the result is then empty whatever
  // they hold.
  if (label == nullptr || !::IsWindowVisible(label)) return {};
  return Utf8FromWide(WindowTextOf(label));
}

std::vector<std::string> AlgorithmPanel::stepTexts() const {
  std::vector<std::string> texts;
  for (HWND step : steps_) texts.push_back(Utf8FromWide(WindowTextOf(step)));
  return texts;
}

bool AlgorithmPanel::isLit(int step) const {
  // The sign is tested before the cast, which would turn a negative step into a huge index.
  return step >= 0 && static_cast<std::size_t>(step) < lit_.size() && lit_[step];
}

HWND AlgorithmPanel::stepLabel(int step) const {
  return step >= 0 && static_cast<std::size_t>(step) < steps_.size() ? steps_[step] : nullptr;
}

// --- Messages ---------------------------------------------------------------------

LRESULT CALLBACK AlgorithmPanel::PanelProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  auto* panel = WindowOwner<AlgorithmPanel>(window, message, lParam);
  // window_ is still null while CreateWindowExW runs and is null again after WM_DESTROY; the
  // default handling takes those messages, so Handle can rely on window_.
  if (panel == nullptr || panel->window_ == nullptr) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return panel->Handle(message, wParam, lParam);
}

LRESULT AlgorithmPanel::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    // A label asks for its colours here before it paints. The background colour fills behind the
    // letters and the returned brush fills the rest, so both must be the same yellow. The panel
    // keeps ownership of the brush.
    case WM_CTLCOLORSTATIC: {
      const auto label = reinterpret_cast<HWND>(lParam);
      const auto dc = reinterpret_cast<HDC>(wParam);
      for (std::size_t i = 0; i < steps_.size(); ++i) {
        if (steps_[i] == label && lit_[i]) {
          ::SetBkColor(dc, kLitBackground);
          ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
          return reinterpret_cast<LRESULT>(litBrush_);
        }
      }
      break;
    }
    case WM_VSCROLL: {
      RECT client{};
      ::GetClientRect(window_, &client);
      // One line is the height of the heading, and at least 1 so that a step is never zero.
      const int line = std::max(1, TextHeight(heading_, 100));
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          ScrollTo(scroll_ - line);
          break;
        case SB_LINEDOWN:
          ScrollTo(scroll_ + line);
          break;
        case SB_PAGEUP:
          ScrollTo(scroll_ - client.bottom);
          break;
        case SB_PAGEDOWN:
          ScrollTo(scroll_ + client.bottom);
          break;
        case SB_TOP:
          ScrollTo(0);
          break;
        case SB_BOTTOM:
          // Beyond the last valid position on purpose; ScrollTo clamps it.
          ScrollTo(contentHeight_);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          SCROLLINFO info{};
          info.cbSize = sizeof info;
          // The position inside the message has only 16 bits, so the full one is asked for.
          info.fMask = SIF_TRACKPOS;
          ::GetScrollInfo(window_, SB_VERT, &info);
          ScrollTo(info.nTrackPos);
          break;
        }
        default:
          break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      // Turning the wheel away from the user gives a positive count and scrolls up, hence the
      // minus. With a heading 15 high, one notch moves 45.
      ScrollTo(scroll_ - notches * kWheelLines * std::max(1, TextHeight(heading_, 100)));
      return 0;
    }
    // Cuts the link both ways: later messages no longer reach the panel, and its methods and
    // destructor see that the window is gone.
    case WM_DESTROY:
      ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}
