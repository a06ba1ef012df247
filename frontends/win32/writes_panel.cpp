/*
 * Builds a child window that lists the writes of one recorded operation and carries the replay's
 * buttons, sliders, status and legend. The list is virtual: RefreshRows hands it a row count, and
 * it asks back through WM_NOTIFY for a cell's text and look as it paints, answered from the
 * teaching model's last record. User input runs from PanelProc through Handle to the callbacks in
 * handlers_, while changes the program makes to the selection are kept from being reported. Create
 * has to succeed first. After a new record, RefreshRows comes before SetAppliedWrites, because it
 * resets the applied position.
 */
#include "frontends/win32/writes_panel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>

#include "field/pixel_surface.h"
#include "frontends/win32/wide_text.h"
#include "teaching/overlay_painter.h"

namespace {

constexpr wchar_t kPanelClass[] = L"VelnorWritesPanel";
// Posted to itself once the list's selection has settled after a click or
// a key: the list sends several changes for one move (the old rows off,
// the new ones on), and only where they end is the user's choice.
constexpr UINT kSelectionSettled = WM_APP + 1;

constexpr int kButtons = WritesPanel::kButtonCount;

// The ids travel as the child windows' menu handles and come back in the low word of WM_COMMAND.
// Button i has the id 102 + i, and kIdPositionCaption starts behind the last button, so the ids
// stay distinct when a button is added.
enum ControlId : int {
  kIdHeading = 100,
  kIdStatus,
  kIdFirstButton,  // + Button
  kIdPositionCaption = kIdFirstButton + kButtons,
  kIdPositionBar,
  kIdPositionLabel,
  kIdSpeedCaption,
  kIdSpeedBar,
  kIdSpeedLabel,
  kIdSwatchFirst,
  kIdLegendFirst,
  kIdSwatchSecond,
  kIdLegendSecond,
  kIdLegendText,
  kIdList,
};

// Both the order on screen and the list's subitem numbers. kColumnCount, 5, is also the index of
// the first of the algorithm's value columns.
enum Column { kNumber, kX, kY, kColour, kWhere, kColumnCount };

// Room in the Colour column, before the text, for the swatch of the colour.
constexpr wchar_t kSwatchRoom[] = L"      ";

constexpr int kMargin = 6;
constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 24;

// The list and trackbar messages take int positions, the model counts in 64 bits. -1 becomes 0,
// and 3000000000 becomes 2147483647 instead of wrapping round.
int NonNegativeInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

std::wstring WindowTextOf(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  // GetWindowTextW also writes a terminator: for "abc" the length is 3 and the buffer holds 4.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::GetWindowTextW(window, text.data(), length + 1);
  // Drops the terminator again, or a comparison with a text from WideFromUtf8 would never match.
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Measures in whatever font the dc holds, so callers select font_ first and put the previous font
// back before they release the dc.
int TextWidth(HDC dc, const wchar_t* text) {
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &extent);
  return extent.cx;
}

}  // namespace

WritesPanel::WritesPanel(const velnor::Teaching& teaching,
                         const velnor::TeachingController& controller, Handlers handlers)
    : teaching_(teaching), controller_(controller), handlers_(std::move(handlers)) {}

WritesPanel::~WritesPanel() {
  // This takes the child controls along, and the WM_DESTROY it sends sets window_ to nullptr. When
  // the parent window went first, that has already happened and there is nothing left to destroy.
  if (window_ != nullptr && ::IsWindow(window_)) ::DestroyWindow(window_);
  // A pop-up is not a child of the panel and does not go with it. Its owner is the top-level
  // window above the panel, and IsWindow tells whether that has already taken it along.
  if (tooltips_ != nullptr && ::IsWindow(tooltips_)) ::DestroyWindow(tooltips_);
  // WM_SETFONT leaves the font with the caller, so the fonts go last, after the controls that draw
  // with them.
  if (font_ != nullptr) ::DeleteObject(font_);
  if (headingFont_ != nullptr) ::DeleteObject(headingFont_);
}

// Leaves the panel hidden and of zero size: Place and SetVisible bring it on screen. The common
// controls' classes must be registered by then, or the trackbars and the list cannot be made and
// the result is false.
bool WritesPanel::Create(HWND parent, const std::array<ButtonSetup, kButtonCount>& buttons,
                         MarkColors markColors, int speedSteps) {
  markColors_ = markColors;
  const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  RegisterPanelClass(instance, kPanelClass, &WritesPanel::PanelProc);
  // `this` reaches WindowOwner through WM_NCCREATE. window_ is assigned only when the call
  // returns, so the messages sent during creation go to DefWindowProcW and Handle never sees a
  // half-made panel. WS_EX_CONTROLPARENT lets Tab reach the controls inside.
  window_ =
      ::CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"Writes", WS_CHILD | WS_CLIPCHILDREN, 0,
                        0, 0, 0, parent, nullptr, instance, this);
  if (window_ == nullptr) return false;

  // The controls take the system's message font, as dialogs do.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // Must exist before the first MakeControl, which hands font_ to the control it makes.
  font_ = ::CreateFontIndirectW(&metrics.lfMessageFont);
  LOGFONTW bold = metrics.lfMessageFont;
  bold.lfWeight = FW_BOLD;
  headingFont_ = ::CreateFontIndirectW(&bold);

  // MakeControl gives it the plain font; the bold one replaces that at once.
  heading_ = MakeControl(L"STATIC", L"Writes", SS_LEFT, kIdHeading);
  ::SendMessageW(heading_, WM_SETFONT, reinterpret_cast<WPARAM>(headingFont_), FALSE);
  status_ = MakeControl(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kIdStatus);
  for (int i = 0; i < kButtonCount; ++i) {
    // Kept by button index: WM_COMMAND brings only the control's id back.
    buttonCommands_[i] = buttons[i].command;
    // Owner-drawn for the media glyphs; never a tab stop, so that Space
    // stays Play/Pause rather than pressing a focused button.
    buttons_[i] = MakeControl(L"BUTTON", L"", BS_OWNERDRAW, kIdFirstButton + i);
  }
  positionCaption_ = MakeControl(L"STATIC", L"Position", SS_LEFT, kIdPositionCaption);
  positionBar_ =
      MakeControl(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, kIdPositionBar);
  positionLabel_ = MakeControl(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kIdPositionLabel);
  speedCaption_ = MakeControl(L"STATIC", L"Speed", SS_LEFT, kIdSpeedCaption);
  // This range is fixed here, while the position bar gets its own from SetReplayBar. A page step
  // is an eighth of the range but at least 1: 100 steps give 12, and 5 steps give 1 where the
  // division gives 0.
  speedBar_ = MakeControl(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, kIdSpeedBar);
  ::SendMessageW(speedBar_, TBM_SETRANGEMIN, FALSE, 0);
  ::SendMessageW(speedBar_, TBM_SETRANGEMAX, TRUE, speedSteps);
  ::SendMessageW(speedBar_, TBM_SETPAGESIZE, 0, std::max(1, speedSteps / 8));
  speedLabel_ = MakeControl(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kIdSpeedLabel);
  // An owner-drawn static paints nothing itself: it sends the panel WM_DRAWITEM, which ends in
  // DrawSwatch.
  swatchFirst_ = MakeControl(L"STATIC", L"", SS_OWNERDRAW, kIdSwatchFirst);
  legendFirst_ = MakeControl(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kIdLegendFirst);
  swatchSecond_ = MakeControl(L"STATIC", L"", SS_OWNERDRAW, kIdSwatchSecond);
  legendSecond_ = MakeControl(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kIdLegendSecond);
  legendText_ = MakeControl(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kIdLegendText);
  // Made without MakeControl, which passes no extended style, so the font is sent by hand below.
  // With LVS_OWNERDATA the list stores no rows and asks for a cell's text when it needs it, which
  // keeps long records cheap.
  list_ = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0, 0,
      0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdList)), instance, nullptr);
  // Only the controls the replay cannot do without are checked; a label or button that failed does
  // not make Create fail.
  for (HWND control : {positionBar_, speedBar_, list_}) {
    if (control == nullptr) return false;
  }
  ::SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  ::SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_GRIDLINES);
  // Needs both list_ and font_, and also sets lineHeight_, on which Layout builds its heights.
  MakeColumns();

  tooltips_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                                nullptr, instance, nullptr);
  // Without a tooltip window the loop is skipped and Create still succeeds.
  for (int i = 0; i < kButtonCount && tooltips_ != nullptr; ++i) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is named by its button's handle rather than by a rectangle, and the tooltip
    // subclasses that button to see the mouse itself, so the panel relays no mouse messages.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(buttons_[i]);
    tool.lpszText = const_cast<wchar_t*>(buttons[i].tooltip.c_str());
    ::SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  return true;
}

// Needs window_ as the parent and font_ for the text. Controls start at zero size and get their
// place from Layout. Returns nullptr when the window cannot be made.
HWND WritesPanel::MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, int id) {
  const HWND control = ::CreateWindowExW(
      0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window_, GWLP_HINSTANCE)), nullptr);
  if (control != nullptr)
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return control;
}

// Adds the fixed columns, once, from Create. Widths come from sample texts measured in the list's
// own font, so they follow the user's font size.
void WritesPanel::MakeColumns() {
  const HDC dc = ::GetDC(list_);
  const HGDIOBJ previous = ::SelectObject(dc, font_);
  TEXTMETRICW text{};
  ::GetTextMetricsW(dc, &text);
  lineHeight_ = text.tmHeight;
  const int padding = TextWidth(dc, L"0000");
  struct ColumnSetup {
    const wchar_t* title;
    int width;
    int format;
  };
  // In the order of Column: index i becomes subitem i, which TextOf switches on. The number column
  // fits seven digits plus the padding of four.
  const ColumnSetup columns[kColumnCount] = {
      {L"#", TextWidth(dc, L"0000000") + padding, LVCFMT_RIGHT},
      {L"x", TextWidth(dc, L"-0000") + padding, LVCFMT_RIGHT},
      {L"y", TextWidth(dc, L"-0000") + padding, LVCFMT_RIGHT},
      {L"Colour", TextWidth(dc, kSwatchRoom) + TextWidth(dc, L"#000000") + padding, LVCFMT_LEFT},
      {L"Where", TextWidth(dc, L"outside the grid") + padding, LVCFMT_LEFT},
  };
  ::SelectObject(dc, previous);
  ::ReleaseDC(list_, dc);

  int total = 0;
  for (int i = 0; i < kColumnCount; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(columns[i].title);
    column.cx = columns[i].width;
    column.fmt = columns[i].format;
    column.iSubItem = i;
    ::SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    total += columns[i].width;
  }
  // Wide enough for every write's own column: a sideways scroll would hide
  // "Where". The algorithm's columns after it may need one; the Algorithm
  // panel shows the same values for the write at hand.
  preferredWidth_ =
      total + ::GetSystemMetrics(SM_CXVSCROLL) + 4 * ::GetSystemMetrics(SM_CXEDGE) + 2 * kMargin;
}

// Replaces the columns behind the fixed ones by those the controller names now. Equal names return
// early, which spares a rebuild and keeps widths the user has dragged.
void WritesPanel::MakeValueColumns() {
  // Own copies of the names, since they are kept in valueColumns_ and compared at the next call.
  std::vector<std::string> wanted;
  for (const std::string_view name : controller_.valueColumns()) wanted.emplace_back(name);
  if (wanted == valueColumns_) return;
  // Each delete moves the later columns down by one, so the index stays the same. With three value
  // columns, index 5 is deleted three times and the fourth try returns FALSE.
  while (::SendMessageW(list_, LVM_DELETECOLUMN, kColumnCount, 0) != FALSE) {
  }
  valueColumns_ = std::move(wanted);
  const HDC dc = ::GetDC(list_);
  const HGDIOBJ previous = ::SelectObject(dc, font_);
  // As wide as their names or a short number: longer values (a row's active
  // edges) are cut here and whole in the CSV.
  const int shortNumber = TextWidth(dc, L"-00000");
  const int padding = TextWidth(dc, L"00");
  for (std::size_t i = 0; i < valueColumns_.size(); ++i) {
    std::wstring title = WideFromUtf8(valueColumns_[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.pszText = title.data();
    column.cx = std::max(TextWidth(dc, title.c_str()), shortNumber) + padding;
    column.fmt = LVCFMT_LEFT;
    // The first value column is subitem 5; TextOf subtracts kColumnCount again to find the value.
    column.iSubItem = kColumnCount + static_cast<int>(i);
    ::SendMessageW(list_, LVM_INSERTCOLUMNW, column.iSubItem, reinterpret_cast<LPARAM>(&column));
  }
  ::SelectObject(dc, previous);
  ::ReleaseDC(list_, dc);
}

void WritesPanel::SetVisible(bool visible) {
  if (window_ != nullptr) ::ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

void WritesPanel::Place(int x, int y, int width, int height) {
  if (window_ == nullptr) return;
  ::MoveWindow(window_, x, y, width, height, TRUE);
  // A move that keeps the size sends no WM_SIZE, so the layout is run here as well; after a change
  // of size it just runs twice.
  Layout();
}

// Stacks the controls from top to bottom, with y as the top of the next one, and gives the list
// the height that remains. Depends on lineHeight_ from MakeColumns. In a panel too small for them,
// sizes that would be negative become 0.
void WritesPanel::Layout() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const int width = client.right - 2 * kMargin;
  const int line = lineHeight_ + 2;
  int y = kMargin;
  const auto place = [](HWND control, int x, int top, int w, int h) {
    ::MoveWindow(control, x, top, std::max(0, w), std::max(0, h), TRUE);
  };
  place(heading_, kMargin, y, width, line);
  y += line + 2;
  // The record's status wraps over up to three lines.
  place(status_, kMargin, y, width, 3 * lineHeight_);
  y += 3 * lineHeight_ + 4;
  // Each button starts 32 pixels after the one before it: x is 6, 38, 70 and so on.
  for (int i = 0; i < kButtonCount; ++i) {
    place(buttons_[i], kMargin + i * (kButtonWidth + 2), y, kButtonWidth, kButtonHeight);
  }
  y += kButtonHeight + 6;

  const HDC dc = ::GetDC(window_);
  const HGDIOBJ previous = ::SelectObject(dc, font_);
  const int captionWidth = std::max(TextWidth(dc, L"Position"), TextWidth(dc, L"Speed")) + 6;
  // Room for a position and a total of seven digits each, so the bars keep their width while the
  // numbers grow.
  const int labelWidth = TextWidth(dc, L"0000000 / 0000000") + 4;
  ::SelectObject(dc, previous);
  ::ReleaseDC(window_, dc);
  const int barLeft = kMargin + captionWidth;
  const int barWidth = width - captionWidth - labelWidth;
  const int barHeight = std::max(24, line + 6);
  // Centres the text beside the taller bar: with a line height of 15, line is 17, barHeight 24 and
  // the offset 3.
  const int textOffset = (barHeight - line) / 2;
  place(positionCaption_, kMargin, y + textOffset, captionWidth, line);
  place(positionBar_, barLeft, y, barWidth, barHeight);
  place(positionLabel_, barLeft + barWidth + 2, y + textOffset, labelWidth, line);
  y += barHeight + 2;
  place(speedCaption_, kMargin, y + textOffset, captionWidth, line);
  place(speedBar_, barLeft, y, barWidth, barHeight);
  place(speedLabel_, barLeft + barWidth + 2, y + textOffset, labelWidth, line);
  y += barHeight + 6;

  // Hidden, not just left unplaced: they would otherwise stay where they were, in the room the
  // list now takes.
  for (HWND control : {swatchFirst_, legendFirst_, swatchSecond_, legendSecond_, legendText_}) {
    ::ShowWindow(control, legendShown_ ? SW_SHOW : SW_HIDE);
  }
  if (legendShown_) {
    const int side = std::max(14, lineHeight_);
    place(swatchFirst_, kMargin, y, side, side);
    place(legendFirst_, kMargin + side + 6, y + (side - line) / 2, width - side - 6, line);
    y += side + 3;
    place(swatchSecond_, kMargin, y, side, side);
    place(legendSecond_, kMargin + side + 6, y + (side - line) / 2, width - side - 6, line);
    y += side + 3;
    place(legendText_, kMargin, y, width, 2 * lineHeight_);
    y += 2 * lineHeight_ + 6;
  }
  // With a client height of 600 and y at 250, the list gets 344 pixels and leaves the margin below
  // it.
  place(list_, kMargin, y, width, client.bottom - kMargin - y);
}

// --- What it shows ------------------------------------------------------------

void WritesPanel::SetStatus(const std::string& utf8) {
  const std::wstring text = WideFromUtf8(utf8);
  // Setting the same text again would repaint the label and make it flicker on frequent updates.
  if (text == statusTextWide_) return;
  statusTextWide_ = text;
  ::SetWindowTextW(status_, text.c_str());
}

// Only the Play/Pause glyph depends on playing_, so that button alone is repainted by hand.
// EnableWindow repaints a button whose state it changes, and is called just for those.
void WritesPanel::SetButtons(bool playing, const std::array<bool, kButtonCount>& enabled) {
  if (playing != playing_) {
    playing_ = playing;
    ::InvalidateRect(buttons_[kPlayPause], nullptr, TRUE);
  }
  for (int i = 0; i < kButtonCount; ++i) {
    if ((::IsWindowEnabled(buttons_[i]) != FALSE) != enabled[i]) {
      ::EnableWindow(buttons_[i], enabled[i]);
    }
  }
}

// The range goes first: a trackbar cuts a position to the range it has, so a new position beyond
// the old maximum would be lost. Only the last message asks for a redraw. Counts above INT_MAX are
// pinned to it.
void WritesPanel::SetReplayBar(std::int64_t total, std::int64_t position, bool enabled,
                               const std::string& positionText, std::int64_t pageStep) {
  // Set programmatically, a trackbar sends no scroll message: nothing here
  // reads as the user's move.
  ::SendMessageW(positionBar_, TBM_SETRANGEMIN, FALSE, 0);
  ::SendMessageW(positionBar_, TBM_SETRANGEMAX, FALSE, NonNegativeInt(total));
  ::SendMessageW(positionBar_, TBM_SETPAGESIZE, 0, std::max(1, NonNegativeInt(pageStep)));
  ::SendMessageW(positionBar_, TBM_SETPOS, TRUE, NonNegativeInt(position));
  if ((::IsWindowEnabled(positionBar_) != FALSE) != enabled) ::EnableWindow(positionBar_, enabled);
  const std::wstring text = WideFromUtf8(positionText);
  if (WindowTextOf(positionLabel_) != text) ::SetWindowTextW(positionLabel_, text.c_str());
}

// Sends the thumb a position only if it differs, so a call with the value the user has just
// dragged to leaves the drag alone.
void WritesPanel::SetSpeed(int sliderValue, const std::string& text) {
  if (static_cast<int>(::SendMessageW(speedBar_, TBM_GETPOS, 0, 0)) != sliderValue) {
    ::SendMessageW(speedBar_, TBM_SETPOS, TRUE, sliderValue);
  }
  const std::wstring wide = WideFromUtf8(text);
  if (WindowTextOf(speedLabel_) != wide) ::SetWindowTextW(speedLabel_, wide.c_str());
}

void WritesPanel::SetLegend(bool shown, const std::string& onlyFirst, const std::string& onlySecond,
                            const std::string& counts) {
  // Texts passed with shown false are dropped; the hidden labels keep their old ones.
  if (shown) {
    ::SetWindowTextW(legendFirst_, WideFromUtf8(onlyFirst).c_str());
    ::SetWindowTextW(legendSecond_, WideFromUtf8(onlySecond).c_str());
    ::SetWindowTextW(legendText_, WideFromUtf8(counts).c_str());
  }
  // Only showing or hiding changes the heights, so new counts in a visible legend need no new
  // layout.
  if (shown == legendShown_) return;
  legendShown_ = shown;
  Layout();
}

// Takes over the model's last record after it changed, and starts with no selection and no applied
// position.
void WritesPanel::RefreshRows() {
  const velnor::OperationRecord* record = teaching_.lastRecord();
  // Serves only to be compared with lastRecord() later, to tell whether the list still matches the
  // model; it is never read through.
  shownRecord_ = record;
  // A record too long to list has released its writes: it lists none.
  // Counted, not read: the list is read only for the rows on screen.
  rows_ = record == nullptr
              ? 0
              : static_cast<int>(std::min<std::int64_t>(record->listedWrites(), INT_MAX));
  // Counts every row as applied until SetAppliedWrites gives the real position.
  applied_ = INT64_MAX;
  // The cached values belong to a row of the old record; without this, the same row of the new one
  // would show them.
  valuesRow_ = -1;
  MakeValueColumns();
  // The list sends its change notifications while these messages run. The flag keeps OnNotify from
  // taking them for the user's choice.
  movingSelection_ = true;
  ::SendMessageW(list_, LVM_SETITEMCOUNT, rows_, LVSICF_NOSCROLL);
  // State 0 under this mask clears both bits, and the index -1 means all rows.
  LVITEMW off{};
  off.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&off));
  // A new operation's writes are read from the first one on.
  if (rows_ > 0) ::SendMessageW(list_, LVM_ENSUREVISIBLE, 0, FALSE);
  movingSelection_ = false;
  ::InvalidateRect(list_, nullptr, TRUE);
}

void WritesPanel::SetAppliedWrites(std::int64_t applied) {
  // Predict mode begun or ended: the rows not yet applied show or keep
  // their cells and values.
  if (controller_.hidesUnappliedWrites() != hidingUnapplied_) {
    // The two differ here, so flipping is the same as assigning. Unapplied rows switch between "?"
    // and their contents, so the whole list is repainted and the range below is not needed.
    hidingUnapplied_ = !hidingUnapplied_;
    applied_ = applied;
    ::InvalidateRect(list_, nullptr, TRUE);
    return;
  }
  if (applied == applied_) return;
  // Only the rows between the old and the new position change their look.
  const std::int64_t low = std::min(applied, applied_);
  // Going from 3 to 7 applied writes redraws the indexes 3 to 6, which are the writes 4 to 7.
  // Straight after RefreshRows applied_ is INT64_MAX, and the cap at rows_ turns that into "down
  // to the last row".
  const std::int64_t high = std::min<std::int64_t>(std::max(applied, applied_), rows_);
  applied_ = applied;
  if (low < high) {
    ::SendMessageW(list_, LVM_REDRAWITEMS, NonNegativeInt(low), NonNegativeInt(high - 1));
  }
}

// Takes write numbers, which start at 1, and replaces the selection by them; row indexes are one
// lower. Numbers without a row are skipped, and an empty span just clears the selection.
// onRowChosen is not called for this.
void WritesPanel::SelectRows(std::span<const std::int64_t> numbers) {
  movingSelection_ = true;
  LVITEMW off{};
  off.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&off));
  for (const std::int64_t number : numbers) {
    if (number < 1 || number > rows_) continue;
    LVITEMW on{};
    on.stateMask = LVIS_SELECTED;
    on.state = LVIS_SELECTED;
    ::SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(number - 1),
                   reinterpret_cast<LPARAM>(&on));
  }
  // The last number becomes the current row, the one CurrentNumber returns. If it has no row,
  // nothing gets the focus and the list does not scroll, even when earlier numbers were selected.
  if (!numbers.empty() && numbers.back() >= 1 && numbers.back() <= rows_) {
    LVITEMW current{};
    current.stateMask = LVIS_FOCUSED;
    current.state = LVIS_FOCUSED;
    ::SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(numbers.back() - 1),
                   reinterpret_cast<LPARAM>(&current));
    // The last row first, then the first: the first stays in view.
    ::SendMessageW(list_, LVM_ENSUREVISIBLE, NonNegativeInt(numbers.back() - 1), FALSE);
    ::SendMessageW(list_, LVM_ENSUREVISIBLE, NonNegativeInt(numbers.front() - 1), FALSE);
  }
  movingSelection_ = false;
}

// --- For the tests --------------------------------------------------------------

std::string WritesPanel::statusText() const { return Utf8FromWide(WindowTextOf(status_)); }
std::string WritesPanel::positionText() const { return Utf8FromWide(WindowTextOf(positionLabel_)); }
std::string WritesPanel::legendText() const { return Utf8FromWide(WindowTextOf(legendText_)); }
bool WritesPanel::legendShown() const { return legendShown_; }
// Asks the control rather than rows_, so the answer is what the list was really told.
int WritesPanel::rowCount() const {
  return static_cast<int>(::SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
}

// A list view has no message for its number of columns; its header control holds one item for
// each.
int WritesPanel::columnCount() const {
  const auto header = reinterpret_cast<HWND>(::SendMessageW(list_, LVM_GETHEADER, 0, 0));
  return static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

// Empty for a column that does not exist; a title is cut after 63 characters.
std::string WritesPanel::ColumnTitle(int column) const {
  wchar_t title[64] = {};
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = title;
  info.cchTextMax = 64;
  if (!::SendMessageW(list_, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&info))) return {};
  return Utf8FromWide(title);
}

// The message makes the list send LVN_GETDISPINFOW to the panel, so this runs through FillRowText
// and TextOf. The result therefore has the "?" of a hidden row and the blanks in front of a
// colour. A number below 1 reads the first row.
std::string WritesPanel::CellText(std::int64_t writeNumber, int column) const {
  // What the list itself asks for as it draws the row.
  wchar_t text[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  ::SendMessageW(list_, LVM_GETITEMTEXTW, NonNegativeInt(writeNumber - 1),
                 reinterpret_cast<LPARAM>(&item));
  return Utf8FromWide(text);
}

std::vector<std::int64_t> WritesPanel::SelectedNumbers() const {
  std::vector<std::int64_t> numbers;
  int row = -1;
  // The search begins after the given row, so -1 starts at the top, and it returns -1 at the end.
  // Selected rows 2 and 5 give the numbers 3 and 6, in ascending order.
  while ((row = static_cast<int>(
              ::SendMessageW(list_, LVM_GETNEXTITEM, row, MAKELPARAM(LVNI_SELECTED, 0)))) >= 0) {
    numbers.push_back(std::int64_t{row} + 1);
  }
  return numbers;
}

// The row with the list's focus mark, whether it is selected or not; ReportSelection checks that
// separately.
std::optional<std::int64_t> WritesPanel::CurrentNumber() const {
  const int row = static_cast<int>(
      ::SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_FOCUSED, 0)));
  if (row < 0) return std::nullopt;
  return std::int64_t{row} + 1;
}

// Drives the list with real mouse messages. onRowChosen is not called from here: the change posts
// kSelectionSettled, and the report comes once that message is dispatched.
void WritesPanel::ClickRow(std::int64_t writeNumber) {
  RECT row{};
  // On the way in, left names the part of the row wanted; the list then overwrites it with the
  // rectangle. That is in client coordinates, hence the scroll into view first.
  row.left = LVIR_BOUNDS;
  const int index = NonNegativeInt(writeNumber - 1);
  ::SendMessageW(list_, LVM_ENSUREVISIBLE, index, FALSE);
  ::SendMessageW(list_, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&row));
  const LPARAM at = MAKELPARAM(row.left + 4, (row.top + row.bottom) / 2);
  ::SendMessageW(list_, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(list_, WM_LBUTTONUP, 0, at);
}

// --- Messages ---------------------------------------------------------------------

LRESULT CALLBACK WritesPanel::PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* panel = WindowOwner<WritesPanel>(window, message, lParam);
  // No owner is stored before WM_NCCREATE, window_ is unset until creation is over, and both are
  // cleared by WM_DESTROY. Outside that span the default procedure takes the message.
  if (panel == nullptr || panel->window_ == nullptr) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return panel->Handle(message, wParam, lParam);
}

LRESULT WritesPanel::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Id 104 is button 2 and sends buttonCommands_[2].
      if (HIWORD(wParam) == BN_CLICKED && id >= kIdFirstButton && id < kIdFirstButton + kButtons &&
          handlers_.onCommand) {
        handlers_.onCommand(buttonCommands_[id - kIdFirstButton]);
      }
      return 0;
    }
    case WM_HSCROLL:
      OnScroll(reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case kSelectionSettled:
      // Cleared before the report, so a change of selection during the handler posts a message of
      // its own.
      selectionReportPending_ = false;
      ReportSelection();
      return 0;
    // WM_NCDESTROY still follows. With the user data cleared it no longer reaches this object, and
    // the null window_ keeps the destructor and Place from using a dead handle.
    case WM_DESTROY:
      ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

// The kind of scroll is not looked at: a drag, a page step and the final release all lead to
// reading the thumb's position. One move can therefore call the handler several times, also with
// the same value.
void WritesPanel::OnScroll(HWND bar) {
  const int value = static_cast<int>(::SendMessageW(bar, TBM_GETPOS, 0, 0));
  if (bar == positionBar_ && handlers_.onPositionChosen) handlers_.onPositionChosen(value);
  if (bar == speedBar_ && handlers_.onSpeedMoved) handlers_.onSpeedMoved(value);
}

LRESULT WritesPanel::OnNotify(NMHDR& header) {
  // The header and the tooltips send WM_NOTIFY too, and their codes are not meant for the rows.
  if (header.hwndFrom != list_) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW:
      FillRowText(reinterpret_cast<NMLVDISPINFOW&>(header));
      return 0;
    case NM_CUSTOMDRAW:
      // The result has to reach the list: it tells which drawing stages to announce next.
      return OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(header));
    case LVN_ITEMCHANGED:
    // A virtual list reports a range of rows, as after a Shift-click, by this code instead of one
    // item at a time. However many notifications a move brings, only the first posts a message
    // until that one is handled.
    case LVN_ODSTATECHANGED:
      if (!movingSelection_ && !selectionReportPending_) {
        selectionReportPending_ = true;
        ::PostMessageW(window_, kSelectionSettled, 0, 0);
      }
      return 0;
    default:
      return 0;
  }
}

void WritesPanel::ReportSelection() {
  if (!handlers_.onRowChosen) return;
  // The current row when it is selected, else the last selected one: what
  // the user moved to.
  const std::optional<std::int64_t> current = CurrentNumber();
  std::optional<std::int64_t> chosen;
  // The focus can rest on an unselected row, for instance after a Ctrl-click took it out of the
  // selection.
  if (current &&
      (::SendMessageW(list_, LVM_GETITEMSTATE, NonNegativeInt(*current - 1), LVIS_SELECTED) &
       LVIS_SELECTED)) {
    chosen = current;
  } else {
    // The search from -1 finds the topmost selected row. With nothing selected, chosen stays empty
    // and the handler is still called, so that it learns the choice is gone.
    const int first = static_cast<int>(::SendMessageW(
        list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
    if (first >= 0) chosen = std::int64_t{first} + 1;
  }
  handlers_.onRowChosen(chosen);
}

void WritesPanel::FillRowText(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return;
  const std::wstring text = TextOf(item.iItem, item.iSubItem);
  // The buffer is the list's and its size includes the terminator: with room for 260, a text of
  // 300 characters is cut to 259.
  const std::size_t length = std::min<std::size_t>(text.size(), item.cchTextMax - 1);
  text.copy(item.pszText, length);
  item.pszText[length] = L'\0';
}

std::wstring WritesPanel::TextOf(int row, int column) const {
  // The record is read afresh: the list may paint between an operation that
  // replaced it and the RefreshRows that follows, and must then show nothing.
  const velnor::OperationRecord* record = teaching_.lastRecord();
  // A different record, or one whose writes were released, gives blank cells instead of a read
  // past the end.
  if (record == nullptr || record != shownRecord_ || row < 0 || row >= rows_ ||
      static_cast<std::size_t>(row) >= record->writes().size()) {
    return {};
  }
  const velnor::CellWrite& write = record->writes()[static_cast<std::size_t>(row)];
  const std::int64_t number = std::int64_t{row} + 1;
  // In Predict mode the rows ahead would give the answer away.
  if (column != kNumber && number > applied_ && hidingUnapplied_) return L"?";
  switch (column) {
    case kNumber:
      return std::to_wstring(number);
    case kX:
      return std::to_wstring(write.x);
    case kY:
      return std::to_wstring(write.y);
    case kColour:
      // The blanks keep the text clear of the swatch that OnCustomDraw paints over the start of
      // the cell.
      return kSwatchRoom + WideFromUtf8(velnor::HexColor(write.color));
    case kWhere:
      return write.inside ? L"inside" : L"outside the grid";
    default:
      break;
  }
  // Column 5 is value 0. A column past the known names gives an empty text.
  const auto value = static_cast<std::size_t>(column - kColumnCount);
  if (column < kColumnCount || value >= valueColumns_.size()) return {};
  // The list asks cell by cell, so the values of one row are fetched once and reused for its other
  // columns. The cache holds a single row, and RefreshRows empties it.
  if (valuesRow_ != row) {
    rowValues_ = controller_.ValuesOf(number);
    valuesRow_ = row;
  }
  // A write may have fewer values than there are columns; the rest stay blank.
  return value < rowValues_.size() ? WideFromUtf8(rowValues_[value]) : std::wstring();
}

// Each stage is announced only if the one before asked for it: list, row, cell and, for the Colour
// cell, after its text. Returning CDRF_DODEFAULT too early silently drops the colours or the
// swatch.
LRESULT WritesPanel::OnCustomDraw(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      // Selected rows keep the highlight colours without the focus, so the
      // replay's current row shows while the field is being watched: the
      // list's own highlight is drawn only while it has the focus.
      draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const auto row = static_cast<std::int64_t>(draw.nmcd.dwItemSpec);
      // Asked of the list, since the selected bit in uItemState was cleared at the row's stage.
      const bool selected =
          (::SendMessageW(list_, LVM_GETITEMSTATE, draw.nmcd.dwItemSpec, LVIS_SELECTED) &
           LVIS_SELECTED) != 0;
      // Writes not yet applied in the replayed picture are greyed.
      const bool applied = row + 1 <= applied_;
      // Selection wins over applied: a selected row not yet applied has the highlight colours, not
      // grey.
      draw.clrText = ::GetSysColor(selected  ? COLOR_HIGHLIGHTTEXT
                                   : applied ? COLOR_WINDOWTEXT
                                             : COLOR_GRAYTEXT);
      draw.clrTextBk = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
      return draw.iSubItem == kColour ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
    }
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM: {
      const velnor::OperationRecord* record = teaching_.lastRecord();
      const auto row = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
      // The same test for a stale record as in TextOf. A row that shows "?" gets no swatch either,
      // as its colour would give the answer away.
      if (record == nullptr || record != shownRecord_ || row >= record->writes().size() ||
          (hidingUnapplied_ && static_cast<std::int64_t>(row) + 1 > applied_)) {
        return CDRF_DODEFAULT;
      }
      // LVM_GETSUBITEMRECT reads its question from the rectangle, the subitem from top and the
      // part from left, and writes the answer over both.
      RECT cell{};
      cell.top = draw.iSubItem;
      cell.left = LVIR_BOUNDS;
      ::SendMessageW(list_, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
      // A cell 20 pixels high gets a square of 14, with 3 free above and below; 4 is the least in
      // very low rows.
      const int side = std::max(4, static_cast<int>(cell.bottom - cell.top) - 6);
      const RECT swatch{cell.left + 6, cell.top + 3, cell.left + 6 + side, cell.top + 3 + side};
      const HBRUSH brush = ::CreateSolidBrush(record->writes()[row].color);
      ::FillRect(draw.nmcd.hdc, &swatch, brush);
      ::DeleteObject(brush);
      ::FrameRect(draw.nmcd.hdc, &swatch, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
      return CDRF_DODEFAULT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

void WritesPanel::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType == ODT_STATIC) {
    // Only the two swatches are owner-drawn statics, so one that is not the first is the second.
    DrawSwatch(item.hDC, item.rcItem, item.hwndItem == swatchFirst_);
    return;
  }
  if (item.CtlType != ODT_BUTTON) return;
  const bool enabled = (item.itemState & ODS_DISABLED) == 0;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  RECT rect = item.rcItem;
  ::DrawFrameControl(item.hDC, &rect, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
  for (int i = 0; i < kButtonCount; ++i) {
    if (item.hwndItem == buttons_[i])
      DrawButtonGlyph(item.hDC, rect, static_cast<Button>(i), enabled);
  }
}

// The media glyphs of the replay bar, drawn as filled shapes: a bar is a
// rectangle, an arrow head a triangle.
void WritesPanel::DrawButtonGlyph(HDC dc, const RECT& rect, Button which, bool enabled) {
  const COLORREF color = ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const HBRUSH brush = ::CreateSolidBrush(color);
  const HPEN pen = ::CreatePen(PS_SOLID, 1, color);
  // What was selected before goes back in at the end: GDI does not delete a brush or pen that is
  // still selected into a dc.
  const HGDIOBJ previousBrush = ::SelectObject(dc, brush);
  const HGDIOBJ previousPen = ::SelectObject(dc, pen);
  const int cx = (rect.left + rect.right) / 2;
  const int cy = (rect.top + rect.bottom) / 2;
  constexpr int kHalf = 5;  // half the glyph's height
  const auto bar = [&](int left) {
    // FillRect leaves out the right and bottom edges while Polygon draws its outline on them. The
    // + 1 makes the bar reach cy + 5 as the triangle does, 11 rows in all.
    const RECT box{left, cy - kHalf, left + 2, cy + kHalf + 1};
    ::FillRect(dc, &box, brush);
  };
  // The direction follows from the arguments: a tip to the right of the base points right.
  const auto triangle = [&](int tip, int base) {
    const POINT points[3] = {{base, cy - kHalf}, {base, cy + kHalf}, {tip, cy}};
    ::Polygon(dc, points, 3);
  };
  switch (which) {
    case kPlayPause:
      // The glyph shows what a press will do. The pause bars are 3 pixels wide each with 2 between
      // them.
      if (playing_) {
        const RECT left{cx - 4, cy - kHalf, cx - 1, cy + kHalf + 1};
        const RECT right{cx + 1, cy - kHalf, cx + 4, cy + kHalf + 1};
        ::FillRect(dc, &left, brush);
        ::FillRect(dc, &right, brush);
      } else {
        triangle(cx + 4, cx - 3);
      }
      break;
    case kToStart:
      bar(cx - 5);
      triangle(cx - 3, cx + 4);
      break;
    case kStepBack:
      // Two heads in a row, the second with its tip on the base of the first.
      triangle(cx - 6, cx);
      triangle(cx, cx + 6);
      break;
    case kStepForward:
      triangle(cx + 6, cx);
      triangle(cx, cx - 6);
      break;
    case kToEnd:
      triangle(cx + 3, cx - 4);
      bar(cx + 4);
      break;
    default:
      break;
  }
  ::SelectObject(dc, previousPen);
  ::SelectObject(dc, previousBrush);
  ::DeleteObject(pen);
  ::DeleteObject(brush);
}

// A cell-like swatch with a comparison mark on it, painted as the field
// paints the mark.
void WritesPanel::DrawSwatch(HDC dc, const RECT& rect, bool onlyFirst) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // The frame takes a pixel on each side, so a smaller swatch has no inside for the mark.
  if (width <= 2 || height <= 2) return;
  // The mark is painted on a surface in memory, because PaintComparisonMark draws on that type,
  // and then copied to the dc in one go.
  PixelSurface surface(width, height);
  const SurfaceObject frame = surface.CreatePen(0x787878, 1);
  const SurfaceObject hollow = surface.CreateHollowBrush();
  const SurfaceObject previousPen = surface.SelectObject(frame);
  const SurfaceObject previousBrush = surface.SelectObject(hollow);
  surface.Rectangle(0, 0, width, height);
  surface.SelectObject(previousPen);
  surface.SelectObject(previousBrush);
  surface.DeleteObject(frame);
  surface.DeleteObject(hollow);
  velnor::PaintComparisonMark(
      surface, {1, 1, width - 1, height - 1},
      onlyFirst ? velnor::OverlayKind::kOnlyFirstMark : velnor::OverlayKind::kOnlySecondMark,
      onlyFirst ? markColors_.onlyFirst : markColors_.onlySecond);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, like the surface
  info.bmiHeader.biPlanes = 1;
  // With 32 bits a pixel, rows need no padding: 16 pixels take 64 bytes, and the surface's pixels
  // are read as rows that follow each other directly.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ::SetDIBitsToDevice(dc, rect.left, rect.top, static_cast<DWORD>(width),
                      static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height),
                      surface.pixels(), &info, DIB_RGB_COLORS);
}
