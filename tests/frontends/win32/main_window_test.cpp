// The real main window, made from the real resources by the program's own
// functions, driven by the messages a user's mouse and menu produce, and
// checked at the pixels its client area shows.
#include "frontends/win32/main_window.h"

#include <array>
#include <cstdio>
#include <string>

#include "frontends/win32/check.h"
#include "frontends/win32/resource.h"
#include "frontends/win32/window_driver.h"
#include "shell/commands.h"
#include "shell/shell_model.h"

namespace {

using driver::CaptureClient;
using driver::CellPixel;
using driver::Command;
using driver::DialogDriver;

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;
constexpr ColorRef kWhite = kEmptyCell;

constexpr std::array kToolCommands{IDM_TOOL_DDA_LINE,          IDM_TOOL_BRE_LINE,
                                   IDM_TOOL_MODIFIED_BRE_LINE, IDM_TOOL_BRE_CIRCLE,
                                   IDM_TOOL_MI_CIRCLE,         IDM_TOOL_FILLED_POLYGON,
                                   IDM_TOOL_CLIPPED_LINE,      IDM_TOOL_CLIPPED_POLYGON,
                                   IDM_TOOL_FLOOD_FILL,        IDM_TOOL_CLIP_RECT};

// The one tool item that carries the check mark, or 0 when it is not one.
int CheckedTool() {
  int checked = 0;
  int count = 0;
  for (int command : kToolCommands) {
    if (::GetMenuState(::GetMenu(MainWindow()), command, MF_BYCOMMAND) & MF_CHECKED) {
      checked = command;
      ++count;
    }
  }
  return count == 1 ? checked : 0;
}

void Press(POINT p) { ::SendMessageA(MainWindow(), WM_LBUTTONDOWN, MK_LBUTTON, driver::At(p)); }
void Drag(POINT p) { ::SendMessageA(MainWindow(), WM_MOUSEMOVE, MK_LBUTTON, driver::At(p)); }
void Hover(POINT p) { ::SendMessageA(MainWindow(), WM_MOUSEMOVE, 0, driver::At(p)); }
void Release(POINT p) { ::SendMessageA(MainWindow(), WM_LBUTTONUP, 0, driver::At(p)); }
void Click(POINT p) {
  Press(p);
  Release(p);
}

// Grid line k (vertical and horizontal alike) with the last paint's cell size.
int GridLine(int k) { return 20 + TheField().cellSize * (k + 1); }

CHECK_CASE(StartsWithTheEmptyFieldAndDdaLineChecked) {
  char text[64] = {};
  ::GetWindowTextA(MainWindow(), text, 64);
  CHECK_EQ(std::string(text), std::string("Velnor"));
  ::GetClassNameA(MainWindow(), text, 64);
  CHECK_EQ(std::string(text), std::string("VELNOR"));
  RECT outer{};
  ::GetWindowRect(MainWindow(), &outer);
  CHECK_EQ(outer.right - outer.left, 750L);
  CHECK_EQ(outer.bottom - outer.top, 500L);
  CHECK_EQ(::GetClassLongPtrA(MainWindow(), GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW),
           static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW));
  CHECK(::GetClassLongPtrA(MainWindow(), GCLP_HICON) != 0);
  CHECK(::GetClassLongPtrA(MainWindow(), GCLP_HICONSM) != 0);
  CHECK_EQ(CheckedTool(), IDM_TOOL_DDA_LINE);
  CHECK_EQ(TheShell().currentTool, IDM_TOOL_DDA_LINE);

  // Painted once before any mouse message, at a cell size of at least one.
  CHECK(TheField().cellSize >= 1);
  const auto capture = CaptureClient();
  const int h = TheField().size / 2;
  for (int k = 0; k <= 61; ++k) {
    const int middle = GridLine(30) + 2;  // inside a cell row, between lines
    CHECK_EQ(capture.At(GridLine(k), middle), 0u);
    CHECK_EQ(capture.At(middle, GridLine(k)), 0u);
    const bool axis = k == h || k == h + 1;
    // The axes are two pixels thick, the other lines one.
    CHECK_EQ(capture.At(GridLine(k) - 1, middle), axis ? 0u : kWhite);
    CHECK_EQ(capture.At(middle, GridLine(k) - 1), axis ? 0u : kWhite);
  }
  int painted = 0;
  for (int x = -30; x <= 30; ++x)
    for (int y = -30; y <= 30; ++y) painted += capture.At(CellPixel(x, y, 1)) != kWhite;
  CHECK_EQ(painted, 0);
  // "Field size:" and 61 x 61 are there at the top right.
  int dark = 0;
  for (int y = 20; y < 52; ++y)
    for (int x = capture.width - 110; x < capture.width - 60; ++x) dark += capture.At(x, y) == 0;
  CHECK(dark > 40);
}

CHECK_CASE(DraggedBresenhamLineLeavesCellsAndHelpLine) {
  DialogDriver::Instance().ExpectColor(255, 0, 0);
  Command(IDM_TOOL_BRE_LINE);
  CHECK(DialogDriver::Instance().Finished());
  CHECK_EQ(TheShell().currentColor, kRed);
  CHECK_EQ(CheckedTool(), IDM_TOOL_BRE_LINE);

  const POINT start = CellPixel(-3, 2);
  const POINT end = CellPixel(4, 2);
  Press(start);
  Drag(CellPixel(0, 5));
  Drag(end);
  Release(end);

  const auto capture = CaptureClient();
  for (int x = -4; x <= 5; ++x) {
    const bool onLine = x >= -3 && x <= 4;
    CHECK_EQ(capture.At(CellPixel(x, 2, 1)), onLine ? kRed : kWhite);
  }
  CHECK_EQ(capture.At(CellPixel(0, 3, 1)), kWhite);
  // The help line stays, from press to release, in the colour derived from red.
  const ColorRef helpColor = velnor::HelpLineColor(kRed);
  CHECK_EQ(helpColor, 0xB46419u);
  CHECK_EQ(capture.At(CellPixel(1, 2)), helpColor);
  CHECK_EQ(capture.At(CellPixel(-3, 2)), helpColor);
  CHECK(TheShell().helpLine.has_value());
  const velnor::HelpLine line = TheShell().helpLine.value_or(velnor::HelpLine{});
  CHECK(line.x0 == start.x && line.y0 == start.y && line.x1 == end.x && line.y1 == end.y);
}

CHECK_CASE(PolygonIsClosedAndFilledWithTheRightButton) {
  DialogDriver::Instance().ExpectColor(0, 0, 255);
  Command(IDM_TOOL_FILLED_POLYGON);
  CHECK(DialogDriver::Instance().Finished());
  CHECK_EQ(TheShell().currentColor, kBlue);
  CHECK(!TheShell().helpLine);  // choosing the tool cleared it
  CHECK_EQ(CheckedTool(), IDM_TOOL_FILLED_POLYGON);

  TheField().SetSpanPause(std::chrono::milliseconds(0));
  Click(CellPixel(-20, -20));
  Hover(CellPixel(-4, -20));  // without the button, the help line follows
  CHECK(TheShell().helpLine && TheShell().helpLine->x1 == CellPixel(-4, -20).x);
  Click(CellPixel(-4, -20));
  Hover(CellPixel(-12, -6));
  // The closing vertex is where the mouse was last seen, not the click.
  ::SendMessageA(MainWindow(), WM_RBUTTONDOWN, MK_RBUTTON, driver::At(CellPixel(25, 25)));

  CHECK(!TheShell().helpLine);
  CHECK_EQ(CheckedTool(), IDM_TOOL_FILLED_POLYGON);
  const auto capture = CaptureClient();
  CHECK_EQ(capture.At(CellPixel(-12, -15, 1)), kBlue);  // inside the triangle
  CHECK_EQ(capture.At(CellPixel(-12, -20, 1)), kBlue);  // on its lower edge
  CHECK_EQ(capture.At(CellPixel(-19, -8, 1)), kWhite);  // outside it
  CHECK_EQ(capture.At(CellPixel(25, 25, 1)), kWhite);
}

// Cancelling the colour dialog keeps the colour; the tool change stands.
CHECK_CASE(CancelledColourKeepsColourButChangesTool) {
  DialogDriver::Instance().ExpectAndPress(L"Color", IDCANCEL);
  Command(IDM_TOOL_BRE_CIRCLE);
  CHECK(DialogDriver::Instance().Finished());
  CHECK_EQ(TheShell().currentColor, kBlue);
  CHECK_EQ(CheckedTool(), IDM_TOOL_BRE_CIRCLE);
  CHECK_EQ(TheShell().currentTool, IDM_TOOL_BRE_CIRCLE);
}

// A polygon list takes 35 vertices; a further click adds none and the user
// is told so, in a message box over the main window.
CHECK_CASE(FullPolygonListIsReported) {
  DialogDriver::Instance().ExpectAndPress(L"Color", IDOK);
  Command(IDM_TOOL_FILLED_POLYGON);
  CHECK(DialogDriver::Instance().Finished());
  for (int i = 0; i < 35; ++i) Click(CellPixel(i - 17, (i % 2) * 3 - 20));
  CHECK(DialogDriver::Instance().Finished());  // no notice yet
  std::wstring notice;
  DialogDriver::Instance().Expect(L"Velnor", [&notice](HWND box) {
    notice = driver::WindowText(::GetDlgItem(box, 0xFFFF));
    driver::Press(box, IDOK);
  });
  Click(CellPixel(18, 5));
  CHECK(DialogDriver::Instance().Finished());
  CHECK(notice.find(L"35 vertices") != std::wstring::npos);
  ::SendMessageA(MainWindow(), WM_RBUTTONDOWN, MK_RBUTTON, 0);
  CHECK(!TheShell().helpLine);
}

CHECK_CASE(ClipRectIsFramedUntilRemoved) {
  Command(IDM_TOOL_CLIP_RECT);  // asks for no colour
  CHECK(DialogDriver::Instance().Finished());
  CHECK_EQ(CheckedTool(), IDM_TOOL_CLIP_RECT);
  Press(CellPixel(-5, -5));
  Drag(CellPixel(5, 5));
  Release(CellPixel(5, 5));

  const int h = TheField().size / 2;
  const int left = GridLine(-5 + h);         // the line left of column -5
  const int right = GridLine(5 + h + 1);     // the line right of column 5
  const int middle = CellPixel(0, -2, 1).y;  // a row inside, away from the help line
  auto capture = CaptureClient();
  for (int x : {left - 1, left, right - 1, right}) CHECK_EQ(capture.At(x, middle), kRed);

  Command(IDM_REMOVE_CLIP_RECT);
  capture = CaptureClient();
  CHECK_EQ(capture.At(left, middle), 0u);  // the grid line again
  CHECK_EQ(capture.At(left - 1, middle), kWhite);
  CHECK_EQ(capture.At(right, middle), 0u);
  CHECK_EQ(capture.At(right - 1, middle), kWhite);
}

CHECK_CASE(ClearAllEmptiesTheFieldAndKeepsToolAndColour) {
  Command(IDM_CLEAR_ALL);
  CHECK(DialogDriver::Instance().Finished());
  const auto capture = CaptureClient();
  int painted = 0;
  for (int x = -30; x <= 30; ++x)
    for (int y = -30; y <= 30; ++y) painted += capture.At(CellPixel(x, y, 1)) != kWhite;
  CHECK_EQ(painted, 0);
  CHECK(!TheShell().helpLine);
  CHECK_EQ(TheShell().currentTool, IDM_TOOL_CLIP_RECT);
  CHECK_EQ(TheShell().currentColor, kBlue);
  CHECK_EQ(CheckedTool(), IDM_TOOL_CLIP_RECT);
}

CHECK_CASE(ResizingRepaintsWithANewCellSize) {
  // A help line over row 3 from x = -6 to 6, left by the ClipRect tool.
  Press(CellPixel(-6, 3));
  Drag(CellPixel(6, 3));
  Release(CellPixel(6, 3));
  const POINT oldMiddle = CellPixel(0, 3);
  const ColorRef helpColor = velnor::HelpLineColor(TheShell().currentColor);
  CHECK_EQ(CaptureClient().At(oldMiddle), helpColor);

  // Not painted before the capture: the capture's paint is the first of
  // the new size.
  ::SetWindowPos(MainWindow(), nullptr, 0, 0, 1000, 800, SWP_NOMOVE | SWP_NOZORDER);
  RECT client{};
  ::GetClientRect(MainWindow(), &client);
  const auto capture = CaptureClient();
  const int cs = TheField().cellSize;
  CHECK(cs > 6);
  CHECK_EQ(capture.width, static_cast<int>(client.right));
  CHECK_EQ(capture.At(20 + cs * 31, 20 + cs * 20 + 2), 0u);  // the centre column's left axis
  // The help line went with its cells, in that very paint.
  CHECK_EQ(capture.At(CellPixel(0, 3)), helpColor);
  CHECK_EQ(capture.At(CellPixel(-6, 3)), helpColor);
  CHECK(capture.At(oldMiddle) != helpColor);
  Command(IDM_REMOVE_HELP_LINE);
  ::SetWindowPos(MainWindow(), nullptr, 0, 0, 750, 500, SWP_NOMOVE | SWP_NOZORDER);
  ::UpdateWindow(MainWindow());
}

// Alt with the characters "?" and "/" opens the About box, taken through the
// message loop's own step as a key press delivers it; the characters alone,
// or with Alt as key-down messages of other keys, do nothing.
CHECK_CASE(AcceleratorsOpenTheAboutBox) {
  const HACCEL table =
      ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
  for (char key : {'?', '/'}) {
    DialogDriver::Instance().ExpectAndPress(L"About", IDOK);
    // Bit 29 of the lParam: Alt was down.
    MSG alt{MainWindow(), WM_SYSCHAR, static_cast<WPARAM>(key), 0x20000001, 0, {}};
    HandleMessage(alt, table);
    CHECK(DialogDriver::Instance().Finished());
    MSG plain{MainWindow(), WM_CHAR, static_cast<WPARAM>(key), 1, 0, {}};
    HandleMessage(plain, table);
    CHECK(DialogDriver::Instance().Finished());
  }
  MSG other{MainWindow(), WM_SYSCHAR, 'a', 0x20000001, 0, {}};
  HandleMessage(other, table);
  CHECK(DialogDriver::Instance().Finished());
}

CHECK_CASE(ExitEndsTheLoopWithCodeZero) {
  Command(IDM_EXIT);
  CHECK(MainWindow() == nullptr);
  MSG message{};
  CHECK(::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0);
  CHECK_EQ(message.message, static_cast<UINT>(WM_QUIT));
  CHECK_EQ(message.wParam, 0u);
}

}  // namespace

int main(int argc, char** argv) { return driver::RunWindowChecks(argc, argv); }
