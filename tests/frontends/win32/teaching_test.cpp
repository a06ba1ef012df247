// The teaching features of the real main window: the View menu and its keys,
// replay, compare, inspect, the Writes panel, the status bar and the
// exports, driven by the messages a user's mouse, keys and menu produce and
// checked at the pixels the window shows and in the files it writes.
#include "teaching/teaching.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "edit/edit_menu.h"
#include "field/field_geometry.h"
#include "frontends/win32/check.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/number_dialog.h"
#include "frontends/win32/png_codec.h"
#include "frontends/win32/resource.h"
#include "frontends/win32/status_bar.h"
#include "frontends/win32/wide_text.h"
#include "frontends/win32/window_driver.h"
#include "frontends/win32/writes_panel.h"
#include "shell/commands.h"
#include "teaching/teaching_controller.h"
#include "teaching/view_menu.h"

// After windows.h: the common dialogs' control ids, the known folders.
#include <dlgs.h>
#include <shlobj.h>

namespace {

using driver::CaptureClient;
using driver::CellPixel;
using driver::Command;
using driver::DialogDriver;
namespace v = velnor;

using CellSet = std::set<std::pair<int, int>>;

DialogDriver& Dialogs() { return DialogDriver::Instance(); }

void Press(POINT p) { ::SendMessageA(MainWindow(), WM_LBUTTONDOWN, MK_LBUTTON, driver::At(p)); }
void Drag(POINT p) { ::SendMessageA(MainWindow(), WM_MOUSEMOVE, MK_LBUTTON, driver::At(p)); }
void Hover(POINT p) { ::SendMessageA(MainWindow(), WM_MOUSEMOVE, 0, driver::At(p)); }
void Release(POINT p) { ::SendMessageA(MainWindow(), WM_LBUTTONUP, 0, driver::At(p)); }

// Lets posted messages (the panel's settled selection, paints) through.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    driver::Pump();
    ::Sleep(10);
  }
}

// A fresh start for a case: no record, the help line gone, nothing shown.
void StartFresh() {
  if (TheController().inspecting()) Command(v::kCmdInspectCells);
  if (TheController().panelShown()) Command(v::kCmdWritesPanel);
  // The test programs share one Wine desktop, which cascades their windows;
  // at the left edge this one has the screen's room for a panel beside the
  // field, as the checks that the field keeps its width expect.
  ::SetWindowPos(MainWindow(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Command(IDM_CLEAR_ALL);
  Settle();
}

// Picks a quick-draw tool, answering its colour dialog with black.
void ChooseTool(int tool) {
  Dialogs().ExpectColor(0, 0, 0);
  Command(tool);
  CHECK(Dialogs().Finished());
}

// A drag from cell to cell with the current tool, its help line removed
// afterwards so that only cells and overlays show.
void DragCells(int x0, int y0, int x1, int y1) {
  Press(CellPixel(x0, y0));
  Drag(CellPixel(x1, y1));
  Release(CellPixel(x1, y1));
  Command(IDM_REMOVE_HELP_LINE);
  Settle();
}

CellSet PaintedCells(void (*draw)(RasterField&)) {
  RasterField field;
  draw(field);
  CellSet cells;
  for (int x = -30; x <= 30; ++x)
    for (int y = -30; y <= 30; ++y)
      if (field.GetCell(x, y) != kEmptyCell) cells.insert({x, y});
  return cells;
}

// Cells whose middle pixel is not white in the window's picture.
CellSet ShownCells(const driver::Capture& capture) {
  CellSet cells;
  for (int x = -30; x <= 30; ++x)
    for (int y = -30; y <= 30; ++y)
      if (capture.At(CellPixel(x, y)) != kEmptyCell) cells.insert({x, y});
  return cells;
}

// Pixels of one colour on a cell: its interior, the grid lines around it
// and, with margin 1, the neighbours' edge pixels an outline covers.
int PixelsOfColorAt(const driver::Capture& capture, int x, int y, ColorRef color, int margin = 0) {
  const int cs = TheField().cellSize;
  const POINT corner = CellPixel(x, y, 0);  // the cell's top-left grid crossing
  int count = 0;
  for (int py = corner.y - margin; py <= corner.y + cs + margin; ++py)
    for (int px = corner.x - margin; px <= corner.x + cs + margin; ++px)
      count += capture.At(px, py) == color;
  return count;
}

int PixelsOfColor(const driver::Capture& capture, ColorRef color) {
  const RECT area = FieldArea();
  int count = 0;
  for (int py = 0; py < area.bottom; ++py)
    for (int px = 0; px < area.right; ++px) count += capture.At(px, py) == color;
  return count;
}

std::wstring MenuString(HMENU menu, int position) {
  wchar_t text[128] = {};
  ::GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
  return text;
}

bool Enabled(int command) {
  const UINT state = ::GetMenuState(ViewMenu(), static_cast<UINT>(command), MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

bool Checked(int command) {
  return (::GetMenuState(ViewMenu(), static_cast<UINT>(command), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// A key press as the message loop gets it, with the modifiers held.
void Key(UINT virtualKey, bool control = false, bool shift = false, HWND target = nullptr) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = control ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_MENU] = 0;
  ::SetKeyboardState(keys);
  MSG message{};
  message.hwnd = target != nullptr ? target : MainWindow();
  message.message = WM_KEYDOWN;
  message.wParam = virtualKey;
  message.lParam = 1;
  HandleMessage(message, nullptr);
  keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
  ::SetKeyboardState(keys);
}

std::wstring NewFolder() {
  wchar_t base[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, base);
  static int serial = 0;
  const std::wstring folder = std::wstring(base) + L"velnor-teaching-" +
                              std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++serial);
  ::CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::vector<std::uint8_t> ReadBytes(const std::wstring& path) {
  std::vector<std::uint8_t> bytes;
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(::GetFileSize(file, nullptr));
  DWORD read = 0;
  ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

bool Exists(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The Save dialog: the name typed into its file name field, then OK. The
// folder it opened in is kept in offeredFolder when one is given.
void ExpectSavePath(const std::wstring& caption, const std::wstring& path,
                    std::wstring* offeredFolder = nullptr) {
  Dialogs().Expect(caption, [path, offeredFolder](HWND dialog) {
    if (offeredFolder != nullptr) {
      wchar_t folder[MAX_PATH] = {};
      ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
      *offeredFolder = folder;
    }
    // The name field is an edit in older templates, a combo box in newer ones.
    for (int id : {cmb13, edt1}) {
      if (::GetDlgItem(dialog, id) != nullptr) ::SetDlgItemTextW(dialog, id, path.c_str());
    }
    driver::Press(dialog, IDOK);
  });
}

void ExpectScale(int scale) {
  Dialogs().Expect(L"Export image", [scale](HWND dialog) {
    ::SetDlgItemInt(dialog, kNumberDialogEdit, static_cast<UINT>(scale), FALSE);
    driver::Press(dialog, IDOK);
  });
}

CHECK_CASE(ViewMenuStandsBeforeHelpWithTheSharedItemsAndStates) {
  StartFresh();
  const HMENU bar = ::GetMenu(MainWindow());
  std::vector<std::wstring> popups;
  for (int i = 0; i < ::GetMenuItemCount(bar); ++i) popups.push_back(MenuString(bar, i));
  std::vector<std::wstring> expected;
  for (const v::MenuPopup& popup : v::kMainMenu) {
    if (popup.text == v::kViewMenuBefore) expected.push_back(L"&View");
    expected.push_back(WideFromUtf8(popup.text));
    if (popup.text == v::kEditMenuAfter) expected.push_back(L"&Edit");
  }
  CHECK(popups == expected);

  const HMENU view = ViewMenu();
  if (!CHECK_EQ(::GetMenuItemCount(view), static_cast<int>(v::kViewItems.size()))) return;
  for (std::size_t i = 0; i < v::kViewItems.size(); ++i) {
    const v::ViewMenuItem& item = v::kViewItems[i];
    const int position = static_cast<int>(i);
    if (item.kind == v::ViewItemKind::kSeparator) {
      CHECK(::GetMenuState(view, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR);
      continue;
    }
    std::wstring text = WideFromUtf8(item.text);
    if (!item.shortcut.empty()) text += L"\t" + WideFromUtf8(item.shortcut);
    CHECK(MenuString(view, position) == text);
    CHECK_EQ(::GetSubMenu(view, position) != nullptr, item.kind == v::ViewItemKind::kSubmenu);
  }
  // Nothing recorded yet: only the settings, the panel and the image export.
  for (int command : {v::kCmdReplayLast, v::kCmdPlayPause, v::kCmdStepForward, v::kCmdStepBack,
                      v::kCmdToStart, v::kCmdToEnd, v::kCmdEndReplay, v::kCmdExportWrites}) {
    CHECK(!Enabled(command));
  }
  for (int command :
       {v::kCmdInspectCells, v::kCmdShowWriteNumbers, v::kCmdWritesPanel, v::kCmdExportImage}) {
    CHECK(Enabled(command));
    CHECK(!Checked(command));
  }
  CHECK(!TheWritesPanel().visible());
  // The status bar is there from the start, the field laid out above it.
  CHECK(TheStatusBar().height() > 0);
  RECT client{};
  ::GetClientRect(MainWindow(), &client);
  CHECK_EQ(FieldArea().bottom, client.bottom - TheStatusBar().height());
  CHECK_EQ(FieldArea().right, client.right);
}

CHECK_CASE(DdaDragReplayedToWriteThreeShowsExactlyThreeCells) {
  StartFresh();
  ChooseTool(IDM_TOOL_DDA_LINE);
  DragCells(-8, -3, 9, 4);
  const v::OperationRecord* record = TheTeaching().lastRecord();
  if (!CHECK(record != nullptr && record->writes().size() > 3)) return;
  const auto writes = record->writes();
  const RECT before = FieldArea();

  Key('R', true);  // Ctrl+R
  Settle();
  CHECK(TheTeaching().replaying());
  CHECK(TheWritesPanel().visible());         // opened for the replay, beside the field
  CHECK(FieldArea().right == before.right);  // the window grew to make room
  Command(v::kCmdPlayPause);                 // pause at once: the steps below decide
  CHECK(!TheTeaching().playing());
  Command(v::kCmdToStart);
  for (int i = 0; i < 3; ++i) Command(v::kCmdStepForward);
  Settle();
  CHECK_EQ(TheTeaching().replayPosition(), std::int64_t{3});

  const auto capture = CaptureClient();
  // The DDA line writes its start cell twice (once before the walk, once
  // as its first step), so writes 1 .. 3 cover two cells.
  CellSet firstThree;
  for (int i = 0; i < 3; ++i) firstThree.insert({writes[i].x, writes[i].y});
  CHECK(writes[0].x == writes[1].x && writes[0].y == writes[1].y);
  CHECK_EQ(firstThree.size(), std::size_t{2});
  CHECK(ShownCells(capture) == firstThree);
  // The current write's outline is there, and only around write 3's cell.
  CHECK(PixelsOfColorAt(capture, writes[2].x, writes[2].y, v::kCurrentWriteOutlineColor) > 0);
  CHECK_EQ(PixelsOfColor(capture, v::kCurrentWriteOutlineColor),
           PixelsOfColorAt(capture, writes[2].x, writes[2].y, v::kCurrentWriteOutlineColor, 1));

  WritesPanel& panel = TheWritesPanel();
  CHECK_EQ(panel.positionText(), "3 / " + std::to_string(writes.size()));
  CHECK_EQ(::SendMessageW(panel.positionBar(), TBM_GETPOS, 0, 0), LRESULT{3});
  CHECK_EQ(panel.rowCount(), static_cast<int>(writes.size()));
  CHECK(panel.CurrentNumber() == std::optional<std::int64_t>(3));  // the list follows
  CHECK(Enabled(v::kCmdStepBack) && Enabled(v::kCmdStepForward));
  CHECK(::IsWindowEnabled(panel.button(WritesPanel::kStepBack)));

  // One write on, the picture holds exactly three cells.
  Command(v::kCmdStepForward);
  CellSet firstFour = firstThree;
  firstFour.insert({writes[3].x, writes[3].y});
  CHECK_EQ(firstFour.size(), std::size_t{3});
  CHECK(ShownCells(CaptureClient()) == firstFour);

  // A row clicked in the list moves the replay there.
  panel.ClickRow(5);
  Settle();
  CHECK_EQ(TheTeaching().replayPosition(), std::int64_t{5});

  // Esc ends the replay: the finished picture, every write applied.
  Key(VK_ESCAPE);
  Settle();
  CHECK(!TheTeaching().replaying());
  CHECK(!::IsWindowEnabled(panel.positionBar()));
  CHECK(!Enabled(v::kCmdStepForward));
  CHECK_EQ(panel.positionText(),
           std::to_string(writes.size()) + " / " + std::to_string(writes.size()));
  CHECK(panel.SelectedNumbers().empty());
  CHECK_EQ(PixelsOfColor(CaptureClient(), v::kCurrentWriteOutlineColor), 0);
}

CHECK_CASE(PlayingRunsByTheTimerToTheEnd) {
  StartFresh();
  ChooseTool(IDM_TOOL_DDA_LINE);
  DragCells(-10, 0, 10, 3);
  Command(v::kCmdReplayLast);
  // The speed trackbar's far right: the fastest replay.
  ::SendMessageW(TheWritesPanel().speedBar(), TBM_SETPOS, TRUE, v::kSpeedSliderSteps);
  ::SendMessageW(TheWritesPanel().window(), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                 reinterpret_cast<LPARAM>(TheWritesPanel().speedBar()));
  CHECK_EQ(TheTeaching().replaySpeed(), v::Teaching::kMaxSpeed);
  const std::int64_t total = TheTeaching().lastRecord()->totalWrites();
  for (int i = 0; i < 200 && TheTeaching().replayPosition() < total; ++i) {
    driver::Pump();
    ::Sleep(10);
  }
  CHECK_EQ(TheTeaching().replayPosition(), total);
  CHECK(!TheTeaching().playing());
  CHECK_EQ(TheWritesPanel().positionText(), std::to_string(total) + " / " + std::to_string(total));
  Command(v::kCmdEndReplay);
}

CHECK_CASE(ViewKeysGoToTheEnabledItemsOnlyAndNotUnderAModalDialog) {
  StartFresh();
  ChooseTool(IDM_TOOL_DDA_LINE);
  DragCells(0, 0, 6, 2);
  Key('R', true);
  Key(VK_SPACE);  // pause
  CHECK(TheTeaching().replaying() && !TheTeaching().playing());
  Key(VK_HOME);
  CHECK_EQ(TheTeaching().replayPosition(), std::int64_t{0});
  // With the focus in the list, the View keys still drive the replay.
  const HWND list = TheWritesPanel().list();
  Key(VK_RIGHT, false, false, list);
  Key(VK_RIGHT, false, false, list);
  CHECK_EQ(TheTeaching().replayPosition(), std::int64_t{2});
  Key(VK_LEFT, false, false, list);
  CHECK_EQ(TheTeaching().replayPosition(), std::int64_t{1});
  Key(VK_END);
  CHECK_EQ(TheTeaching().replayPosition(), TheTeaching().lastRecord()->totalWrites());
  // While the window is disabled under a modal dialog, the keys do nothing.
  ::EnableWindow(MainWindow(), FALSE);
  Key(VK_HOME);
  Key(VK_F9);
  ::EnableWindow(MainWindow(), TRUE);
  CHECK_EQ(TheTeaching().replayPosition(), TheTeaching().lastRecord()->totalWrites());
  CHECK(TheWritesPanel().visible());
  Key(VK_ESCAPE);
  CHECK(!TheTeaching().replaying());
  // A disabled item's key is not the command's: Esc again changes nothing.
  CHECK(!ViewCommandForKey(VK_ESCAPE, false, false, false).has_value());
  Key(VK_F9);
  CHECK(!TheWritesPanel().visible());
  CHECK(!TheController().panelShown());
  // Ctrl+Shift+E is the writes export, not Ctrl+E's image export.
  CHECK(ViewCommandForKey('E', true, true, false) == std::optional<int>(v::kCmdExportWrites));
  CHECK(ViewCommandForKey('E', true, false, false) == std::optional<int>(v::kCmdExportImage));
  CHECK(!ViewCommandForKey('E', false, false, false).has_value());
}

CHECK_CASE(BresenhamCircleComparedWithMichenerShowsNoMarks) {
  StartFresh();
  ChooseTool(IDM_TOOL_BRE_CIRCLE);
  DragCells(0, 0, 7, 0);  // radius 7
  CHECK(PaintedCells([](RasterField& f) { f.DrawCircleBresenham(0, 0, 7, 0); }) ==
        PaintedCells([](RasterField& f) { f.DrawCircleMichener(0, 0, 7, 0); }));
  ::SendMessageW(MainWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(CompareMenu()), 0);
  const HMENU compare = CompareMenu();
  CHECK_EQ(::GetMenuItemCount(compare), 3);
  CHECK(MenuString(compare, 0) == L"MI Circle");
  CHECK(::GetMenuState(compare, 1, MF_BYPOSITION) & MF_SEPARATOR);
  CHECK(MenuString(compare, 2) == L"&End comparison");
  CHECK(::GetMenuState(compare, 2, MF_BYPOSITION) & MF_GRAYED);

  Command(v::kCmdCompareFirst);
  Settle();
  CHECK(TheTeaching().comparison() != nullptr);
  CHECK(TheWritesPanel().visible() && TheWritesPanel().legendShown());
  const std::string legend = TheWritesPanel().legendText();
  CHECK(legend.find("BRE Circle only: 0") != std::string::npos &&
        legend.find("MI Circle only: 0") != std::string::npos);
  const auto capture = CaptureClient();
  CHECK_EQ(PixelsOfColor(capture, v::kOnlyFirstMarkColor), 0);
  CHECK_EQ(PixelsOfColor(capture, v::kOnlySecondMarkColor), 0);
  Command(v::kCmdEndComparison);
}

CHECK_CASE(DdaAgainstBresenhamMarksExactlyTheDifferingCells) {
  StartFresh();
  ChooseTool(IDM_TOOL_DDA_LINE);
  DragCells(0, 0, 12, 2);
  const CellSet dda = PaintedCells([](RasterField& f) { f.DrawLineDDA(0, 0, 12, 2, 0); });
  const CellSet bresenham =
      PaintedCells([](RasterField& f) { f.DrawLineBresenham(0, 0, 12, 2, 0); });
  CellSet onlyDda;
  CellSet onlyBresenham;
  std::set_difference(dda.begin(), dda.end(), bresenham.begin(), bresenham.end(),
                      std::inserter(onlyDda, onlyDda.begin()));
  std::set_difference(bresenham.begin(), bresenham.end(), dda.begin(), dda.end(),
                      std::inserter(onlyBresenham, onlyBresenham.begin()));
  CHECK(!onlyDda.empty() && !onlyBresenham.empty());

  ::SendMessageW(MainWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(CompareMenu()), 0);
  CHECK(MenuString(CompareMenu(), 0) == L"BRE Line");
  Command(v::kCmdCompareFirst);
  Settle();
  const std::string legend = TheWritesPanel().legendText();
  CHECK(legend.find("DDA Line only: " + std::to_string(onlyDda.size())) != std::string::npos);
  CHECK(legend.find("BRE Line only: " + std::to_string(onlyBresenham.size())) != std::string::npos);

  // Marks sit in exactly the cells one algorithm painted, the other not.
  const auto capture = CaptureClient();
  for (int x = -2; x <= 14; ++x) {
    for (int y = -2; y <= 4; ++y) {
      const bool first = PixelsOfColorAt(capture, x, y, v::kOnlyFirstMarkColor) > 0;
      const bool second = PixelsOfColorAt(capture, x, y, v::kOnlySecondMarkColor) > 0;
      if (!CHECK_EQ(first, onlyDda.count({x, y}) == 1) ||
          !CHECK_EQ(second, onlyBresenham.count({x, y}) == 1)) {
        std::printf("    at cell (%d, %d)\n", x, y);
      }
    }
  }
  ::SendMessageW(MainWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(CompareMenu()), 0);
  CHECK(::GetMenuState(CompareMenu(), 0, MF_BYPOSITION) & MF_CHECKED);
  Command(v::kCmdEndComparison);
  CHECK(!TheWritesPanel().legendShown());
  const auto after = CaptureClient();
  CHECK_EQ(PixelsOfColor(after, v::kOnlyFirstMarkColor), 0);
  CHECK_EQ(PixelsOfColor(after, v::kOnlySecondMarkColor), 0);
}

CHECK_CASE(InspectSelectsTheCellsWritesAndTellsTheShellNothing) {
  StartFresh();
  ChooseTool(IDM_TOOL_BRE_CIRCLE);
  DragCells(0, 0, 5, 0);
  const v::OperationRecord* record = TheTeaching().lastRecord();
  const v::Operation circle = record->operation();
  const unsigned fieldRevision = TheShell().fieldRevision();
  const std::optional<v::HelpLine> helpLine = TheShell().helpLine;
  const std::vector<std::int64_t> atTop = TheTeaching().WritesAt({0, 5});
  CHECK(!atTop.empty());

  Command(v::kCmdInspectCells);
  CHECK(Checked(v::kCmdInspectCells));
  // The question-mark cursor over the field.
  POINT screen = CellPixel(0, 0);
  ::ClientToScreen(MainWindow(), &screen);
  ::SetCursorPos(screen.x, screen.y);
  ::SendMessageW(MainWindow(), WM_SETCURSOR, reinterpret_cast<WPARAM>(MainWindow()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  CHECK(::GetCursor() == ::LoadCursorA(nullptr, IDC_HELP));

  Press(CellPixel(0, 5));
  Release(CellPixel(0, 5));
  Settle();
  CHECK(TheWritesPanel().visible());
  CHECK(TheWritesPanel().SelectedNumbers() == atTop);
  CHECK(TheTeaching().lastRecord() == record);
  CHECK_EQ(TheShell().fieldRevision(), fieldRevision);
  CHECK(TheShell().helpLine == helpLine);
  const auto capture = CaptureClient();
  CHECK(PixelsOfColorAt(capture, 0, 5, v::kSelectedWriteOutlineColor) > 0);
  CHECK_EQ(PixelsOfColor(capture, v::kSelectedWriteOutlineColor),
           PixelsOfColorAt(capture, 0, 5, v::kSelectedWriteOutlineColor, 1));

  // A row picked in the list selects its write instead.
  TheWritesPanel().ClickRow(1);
  Settle();
  CHECK(TheTeaching().selectedWrite() == std::optional<std::int64_t>(1));

  Command(v::kCmdInspectCells);
  CHECK(!Checked(v::kCmdInspectCells));
  // Out of inspect mode a click draws again.
  DragCells(3, 3, 6, 3);
  CHECK(TheTeaching().lastRecord()->operation() != circle);
}

CHECK_CASE(StatusBarTellsTheCellUnderTheMouseAndTheRecord) {
  StartFresh();
  CHECK_EQ(TheStatusBar().recordText(), std::string());
  ChooseTool(IDM_TOOL_DDA_LINE);
  DragCells(0, 0, 4, 2);
  CHECK_EQ(TheStatusBar().recordText(), TheTeaching().RecordStatus());
  CHECK(TheStatusBar().recordText().rfind("Last operation: DDA Line", 0) == 0);
  Hover(CellPixel(2, 1));
  CHECK_EQ(TheStatusBar().cellText(),
           TheTeaching().CellStatus(CellPixel(2, 1).x, CellPixel(2, 1).y));
  CHECK(TheStatusBar().cellText().rfind("Cell (2, 1)", 0) == 0);
  ::SendMessageW(MainWindow(), WM_MOUSELEAVE, 0, 0);
  CHECK_EQ(TheStatusBar().cellText(), std::string());
}

// In a narrow window an intensity line's cell text, the tool's and the
// record's do not fit side by side: the record gives way, not the cell.
CHECK_CASE(StatusBarCutsNotTheCellUnderTheMouse) {
  StartFresh();
  RECT outer{};
  ::GetWindowRect(MainWindow(), &outer);
  ::SetWindowPos(MainWindow(), nullptr, 0, 0, 600, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Settle();
  Command(IDM_TOOL_MODIFIED_BRE_LINE);
  DragCells(-18, -10, 20, 3);
  Hover(CellPixel(-18, -10));  // its start cell: "... grey 34   painted by write 1"
  StatusBar& bar = TheStatusBar();
  CHECK(bar.cellText().find("painted by write") != std::string::npos);
  const std::wstring text = WideFromUtf8(bar.cellText());
  const HDC dc = ::GetDC(bar.window());
  const HGDIOBJ font =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(bar.window(), WM_GETFONT, 0, 0)));
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  ::SelectObject(dc, font);
  ::ReleaseDC(bar.window(), dc);
  if (!CHECK(bar.PartWidth(StatusBar::kCell) > extent.cx))
    std::printf("    cell part %d for a text of %ld\n", bar.PartWidth(StatusBar::kCell),
                static_cast<long>(extent.cx));
  CHECK_EQ(bar.PartWidth(StatusBar::kRecord), 0);
  ::SendMessageW(MainWindow(), WM_MOUSELEAVE, 0, 0);  // room again for the record
  CHECK(bar.PartWidth(StatusBar::kRecord) > 0);
  ::SetWindowPos(MainWindow(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CHECK_CASE(ExportedImageIsTheFieldAsShownAndTheFolderIsOfferedAgain) {
  StartFresh();
  ChooseTool(IDM_TOOL_BRE_LINE);
  DragCells(-12, -5, 14, 9);
  const std::wstring folder = NewFolder();
  const std::wstring one = folder + L"\\one.png";
  // The first export of the run is offered in the home folder.
  std::wstring firstOffered;
  ExpectScale(1);
  ExpectSavePath(L"Export image", one, &firstOffered);
  Key('E', true);  // Ctrl+E
  CHECK(Dialogs().Finished());
  wchar_t home[MAX_PATH] = {};
  ::SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, home);
  CHECK(!firstOffered.empty() && firstOffered == home);

  const auto decoded = DecodePng(ReadBytes(one));
  if (CHECK(decoded.has_value())) {
    // Cut to the field itself: the grid, its labels and margins.
    const RECT area = FieldArea();
    const v::PixelBox bounds =
        TheTeaching().FieldBounds(TheField().cellSize, area.right, area.bottom);
    CHECK(bounds.left == 0 && bounds.top == 0 && bounds.right < area.right);
    CHECK_EQ(decoded->width, bounds.right);
    CHECK_EQ(decoded->height, bounds.bottom);
    // Pixel for pixel the field area as the window paints it.
    const auto capture = CaptureClient();
    int differing = 0;
    for (int y = 0; y < decoded->height; ++y)
      for (int x = 0; x < decoded->width; ++x)
        differing +=
            decoded->pixels[static_cast<std::size_t>(y) * decoded->width + x] !=
            (capture.pixels[static_cast<std::size_t>(y) * capture.width + x] | 0xFF000000u);
    CHECK_EQ(differing, 0);
  }

  // The next export opens where the last one went, with the name typed
  // without its suffix given one.
  std::wstring offered;
  ExpectScale(2);
  ExpectSavePath(L"Export image", folder + L"\\two", &offered);
  Command(v::kCmdExportImage);
  CHECK(Dialogs().Finished());
  CHECK(offered == folder);
  const auto twice = DecodePng(ReadBytes(folder + L"\\two.png"));
  if (CHECK(twice.has_value())) {
    const int w = 2 * static_cast<int>(FieldArea().right);
    const int h = 2 * static_cast<int>(FieldArea().bottom);
    const int cellSize = static_cast<int>(field_geometry::CellSizeFor(TheField().size, w, h));
    const v::PixelBox bounds = TheTeaching().FieldBounds(cellSize, w, h);
    CHECK_EQ(twice->width, bounds.right);
    CHECK_EQ(twice->height, bounds.bottom);
  }

  // A scale below 1 (or above the largest) is refused with a word and the
  // dialog stays; it was once exported at another scale than asked for.
  Dialogs().Expect(L"Export image", [](HWND dialog) {
    ::SetDlgItemInt(dialog, kNumberDialogEdit, 0, FALSE);
    driver::Press(dialog, IDOK);
  });
  Dialogs().Expect(L"Export image", [](HWND box) {
    CHECK(driver::WindowText(::GetDlgItem(box, 0xFFFF)) == L"Type a whole number from 1 to 8.");
    driver::Press(box, IDOK);
  });
  Dialogs().ExpectAndPress(L"Export image", IDCANCEL);
  Command(v::kCmdExportImage);
  CHECK(Dialogs().Finished());

  // Cancelled at the scale: no save dialog, no file.
  Dialogs().ExpectAndPress(L"Export image", IDCANCEL);
  Command(v::kCmdExportImage);
  CHECK(Dialogs().Finished());
}

CHECK_CASE(ExportedWritesReadBackLineByLine) {
  StartFresh();
  ChooseTool(IDM_TOOL_DDA_LINE);
  // From inside the grid to beyond its edge: writes inside and outside.
  DragCells(20, 0, 30, 0);
  Press(CellPixel(25, 25));
  Drag(CellPixel(25, 25));
  ::SendMessageA(MainWindow(), WM_LBUTTONUP, 0,
                 driver::At(POINT{CellPixel(30, 25).x + 40, CellPixel(30, 25).y}));
  Command(IDM_REMOVE_HELP_LINE);
  const v::OperationRecord* record = TheTeaching().lastRecord();
  if (!CHECK(record != nullptr && record->outsideWrites() > 0)) return;
  CHECK(Enabled(v::kCmdExportWrites));

  const std::wstring path = NewFolder() + L"\\writes.csv";
  ExpectSavePath(L"Export writes", path);
  Key('E', true, true);  // Ctrl+Shift+E
  CHECK(Dialogs().Finished());
  const auto bytes = ReadBytes(path);
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    if (!CHECK(end != std::string::npos)) break;  // every line ends with "\n"
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // The operation and its input first, then the header and the writes.
  if (!CHECK_EQ(lines.size(), record->writes().size() + 2)) return;
  CHECK(lines[0].rfind("# DDA Line,\"from (", 0) == 0);
  lines.erase(lines.begin());
  // The DDA's running point follows each write's own fields.
  CHECK_EQ(lines[0], std::string("number,x,y,colour,inside,xRun,yRun"));
  int outside = 0;
  for (std::size_t i = 0; i < record->writes().size(); ++i) {
    const v::CellWrite& write = record->writes()[i];
    const std::string fields = std::to_string(i + 1) + "," + std::to_string(write.x) + "," +
                               std::to_string(write.y) + "," + v::HexColor(write.color) + "," +
                               (write.inside ? "inside" : "outside") + ",";
    CHECK_EQ(lines[i + 1].substr(0, fields.size()), fields);
    outside += !write.inside;
  }
  CHECK(outside > 0);
}

CHECK_CASE(UnwritablePathWarnsWithTheReasonAndWritesNoFile) {
  StartFresh();
  ChooseTool(IDM_TOOL_DDA_LINE);
  DragCells(0, 0, 5, 5);
  const std::wstring folder = NewFolder();
  const std::wstring path = folder + L"\\missing\\writes.csv";
  std::wstring warning;
  ExpectSavePath(L"Export writes", path);
  Dialogs().Expect(L"Velnor", [&warning](HWND box) {
    warning = driver::WindowText(::GetDlgItem(box, 0xFFFF));
    driver::Press(box, IDOK);
  });
  Command(v::kCmdExportWrites);
  CHECK(Dialogs().Finished());
  CHECK_EQ(Utf8FromWide(warning),
           "Could not save " + Utf8FromWide(path) + ": the folder does not exist");
  CHECK(!Exists(path));
  CHECK(!Exists(folder + L"\\missing"));

  // A failed save does not move the folder the next dialog offers.
  std::wstring offered;
  Dialogs().Expect(L"Export writes", [&offered](HWND dialog) {
    wchar_t shown[MAX_PATH] = {};
    ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(shown));
    offered = shown;
    driver::Press(dialog, IDCANCEL);
  });
  Command(v::kCmdExportWrites);
  CHECK(Dialogs().Finished());
  CHECK(offered != folder + L"\\missing");
}

}  // namespace

int main(int argc, char** argv) { return driver::RunWindowChecks(argc, argv); }
