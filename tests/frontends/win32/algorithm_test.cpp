// The Algorithm panel, the algorithm's columns in the Writes list, the
// structures over the field and Predict mode in the real main window, driven
// by the messages a user's mouse, keys and menu produce and checked at the
// texts and pixels the window shows.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/win32/algorithm_panel.h"
#include "frontends/win32/check.h"
#include "frontends/win32/field_painter.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/number_dialog.h"
#include "frontends/win32/png_codec.h"
#include "frontends/win32/resource.h"
#include "frontends/win32/wide_text.h"
#include "frontends/win32/window_driver.h"
#include "frontends/win32/writes_panel.h"
#include "teaching/overlay_painter.h"
#include "teaching/structure_overlays.h"
#include "teaching/teaching_controller.h"
#include "teaching/view_menu.h"

// After windows.h: the common dialogs' control ids.
#include <dlgs.h>

namespace {

using driver::CaptureClient;
using driver::CellPixel;
using driver::Command;
namespace v = velnor;
using Part = AlgorithmPanel::Part;

void Press(POINT p) { ::SendMessageA(MainWindow(), WM_LBUTTONDOWN, MK_LBUTTON, driver::At(p)); }
void Drag(POINT p) { ::SendMessageA(MainWindow(), WM_MOUSEMOVE, MK_LBUTTON, driver::At(p)); }
void Release(POINT p) { ::SendMessageA(MainWindow(), WM_LBUTTONUP, 0, driver::At(p)); }

void Settle() {
  for (int i = 0; i < 3; ++i) {
    driver::Pump();
    ::Sleep(10);
  }
}

// A key press as the message loop gets it.
void Key(UINT virtualKey, bool control = false) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = control ? 0x80 : 0;
  keys[VK_SHIFT] = keys[VK_MENU] = 0;
  ::SetKeyboardState(keys);
  MSG message{};
  message.hwnd = MainWindow();
  message.message = WM_KEYDOWN;
  message.wParam = virtualKey;
  message.lParam = 1;
  HandleMessage(message, nullptr);
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
}

bool Checked(int command) {
  return (::GetMenuState(ViewMenu(), static_cast<UINT>(command), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// No record, no panel, no mode: a fresh start for a case.
void StartFresh() {
  v::TeachingController& controller = TheController();
  if (controller.predicting()) Command(v::kCmdPredict);
  if (controller.inspecting()) Command(v::kCmdInspectCells);
  if (controller.panelShown()) Command(v::kCmdWritesPanel);
  if (controller.algorithmPanelShown()) Command(v::kCmdAlgorithmPanel);
  // The test programs share one Wine desktop, which cascades their windows;
  // at the left edge this one has the screen's room for a panel beside the
  // field, as the checks that the field keeps its width expect.
  ::SetWindowPos(MainWindow(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Command(IDM_CLEAR_ALL);
  Settle();
}

void ChooseTool(int tool, int red = 0, int green = 0, int blue = 0) {
  driver::DialogDriver::Instance().ExpectColor(red, green, blue);
  Command(tool);
  CHECK(driver::DialogDriver::Instance().Finished());
}

void DragCells(int x0, int y0, int x1, int y1) {
  Press(CellPixel(x0, y0));
  Drag(CellPixel(x1, y1));
  Release(CellPixel(x1, y1));
  Command(IDM_REMOVE_HELP_LINE);
  Settle();
}

// A paused replay standing at position.
void ReplayTo(std::int64_t position) {
  Key('R', true);
  if (TheTeaching().playing()) Command(v::kCmdPlayPause);
  Command(v::kCmdToStart);
  for (std::int64_t i = 0; i < position; ++i) Command(v::kCmdStepForward);
  Settle();
}

std::string CellWords(const v::CellWrite& write) {
  return "(" + std::to_string(write.x) + ", " + std::to_string(write.y) + ")";
}

bool StartsWithMark(const std::string& text) {
  return text.rfind(Utf8FromWide(AlgorithmPanel::kLitMark), 0) == 0;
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

// The image export's dialogs: scale 1, then the path typed and OK.
void ExpectImageExport(const std::wstring& path) {
  driver::DialogDriver& dialogs = driver::DialogDriver::Instance();
  dialogs.Expect(L"Export image", [](HWND dialog) {
    ::SetDlgItemInt(dialog, kNumberDialogEdit, 1, FALSE);
    driver::Press(dialog, IDOK);
  });
  dialogs.Expect(L"Export image", [path](HWND dialog) {
    // The name field is an edit in older templates, a combo box in newer ones.
    for (int id : {cmb13, edt1}) {
      if (::GetDlgItem(dialog, id) != nullptr) ::SetDlgItemTextW(dialog, id, path.c_str());
    }
    driver::Press(dialog, IDOK);
  });
}

RECT PlaceOf(HWND window) {
  RECT box{};
  ::GetWindowRect(window, &box);
  ::MapWindowPoints(nullptr, MainWindow(), reinterpret_cast<POINT*>(&box), 2);
  return box;
}

CHECK_CASE(AlgorithmPanelTextsFollowTheReplayStepByStep) {
  StartFresh();
  ChooseTool(IDM_TOOL_BRE_LINE);
  DragCells(0, 0, 6, 2);
  const v::OperationRecord* record = TheTeaching().lastRecord();
  if (!CHECK(record != nullptr && record->writes().size() == 7)) return;
  const auto writes = record->writes();
  RECT client{};
  ::GetClientRect(MainWindow(), &client);
  const LONG fieldWidth = FieldArea().right;

  AlgorithmPanel& panel = TheAlgorithmPanel();
  Key(VK_F8);
  Settle();
  CHECK(panel.visible());
  CHECK(Checked(v::kCmdAlgorithmPanel));
  // Beside the field, the window grown for it: the field keeps its width.
  CHECK_EQ(FieldArea().right, fieldWidth);
  CHECK(PlaceOf(panel.window()).left >= FieldArea().right);
  // Outside a replay with no write chosen: the algorithm, and what to do.
  CHECK_EQ(panel.text(AlgorithmPanel::kTitle), TheController().algorithmPanel().title);
  CHECK(!panel.text(AlgorithmPanel::kTitle).empty());
  CHECK(!panel.text(AlgorithmPanel::kNotice).empty());
  CHECK(panel.text(AlgorithmPanel::kWrite).empty());

  ReplayTo(0);
  CHECK_EQ(panel.text(AlgorithmPanel::kWrite), std::string("Before write 1 of 7"));
  const std::vector<std::string> steps = panel.stepTexts();
  CHECK(!steps.empty());
  CHECK(std::none_of(steps.begin(), steps.end(), StartsWithMark));

  // Each step forward relights the panel for the write it stands at.
  std::string lastDecision;
  for (std::int64_t position = 1; position <= 3; ++position) {
    Command(v::kCmdStepForward);
    Settle();
    const v::AlgorithmPanelTexts texts = TheController().algorithmPanel();
    const v::CellWrite& write = writes[static_cast<std::size_t>(position - 1)];
    CHECK_EQ(panel.text(AlgorithmPanel::kWrite),
             "Write " + std::to_string(position) + " of 7 at " + CellWords(write));
    CHECK_EQ(panel.text(AlgorithmPanel::kDecision), texts.decision);
    CHECK(!texts.decision.empty() && texts.decision != lastDecision);
    lastDecision = texts.decision;
    CHECK(!texts.litSteps.empty());
    const std::vector<std::string> shown = panel.stepTexts();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const bool lit = std::find(texts.litSteps.begin(), texts.litSteps.end(),
                                 static_cast<int>(i)) != texts.litSteps.end();
      CHECK_EQ(StartsWithMark(shown[i]), lit);
      CHECK_EQ(panel.isLit(static_cast<int>(i)), lit);
    }
  }

  // With the Writes panel open too, the two share the column, Writes on top.
  WritesPanel& writesPanel = TheWritesPanel();
  if (!writesPanel.visible()) Command(v::kCmdWritesPanel);
  Settle();
  const RECT top = PlaceOf(writesPanel.window());
  const RECT below = PlaceOf(panel.window());
  CHECK_EQ(top.left, below.left);
  CHECK(top.bottom <= below.top && below.top > 0);
  CHECK_EQ(FieldArea().right, fieldWidth);
  // In a lower window the panel is too low for every step: the wheel over
  // it scrolls it, even with the focus in the list.
  RECT frame{};
  ::GetWindowRect(MainWindow(), &frame);
  const auto resize = [](const RECT& r, int height) {
    ::SetWindowPos(MainWindow(), nullptr, 0, 0, r.right - r.left, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Wine passes a new size through the X server, which takes its time on a
    // loaded machine: wait until the window has it (at most about 5 s).
    for (int i = 0; i < 150; ++i) {
      Settle();
      RECT now{};
      ::GetWindowRect(MainWindow(), &now);
      if (now.bottom - now.top == height) break;
    }
  };
  resize(frame, (frame.bottom - frame.top) / 2);
  RECT onScreen{};
  ::GetWindowRect(panel.window(), &onScreen);
  const POINT over{(onScreen.left + onScreen.right) / 2, (onScreen.top + onScreen.bottom) / 2};
  const auto wheel = [&](int notches) {
    MSG message{};
    message.hwnd = writesPanel.list();
    message.message = WM_MOUSEWHEEL;
    message.wParam = MAKEWPARAM(0, notches * WHEEL_DELTA);
    message.lParam = MAKELPARAM(over.x, over.y);
    HandleMessage(message, nullptr);
  };
  wheel(20);
  CHECK_EQ(panel.scrollPosition(), 0);
  wheel(-1);
  CHECK(panel.scrollPosition() > 0);
  wheel(1);
  CHECK_EQ(panel.scrollPosition(), 0);
  resize(frame, frame.bottom - frame.top);

  // The list's own columns for this algorithm, and a row's values in them.
  const std::vector<std::string_view> columns = TheController().valueColumns();
  CHECK_EQ(writesPanel.columnCount(), static_cast<int>(5 + columns.size()));
  CHECK_EQ(writesPanel.ColumnTitle(5), std::string("e"));
  CHECK_EQ(writesPanel.ColumnTitle(6), std::string("minorStep"));
  const std::vector<std::string> values = TheController().ValuesOf(2);
  if (CHECK_EQ(values.size(), std::size_t{2})) {
    CHECK(!values[0].empty());
    CHECK_EQ(writesPanel.CellText(2, 5), values[0]);
    CHECK_EQ(writesPanel.CellText(2, 6), values[1]);
  }
  Command(v::kCmdEndReplay);

  // Another algorithm brings its own columns in place of these.
  ChooseTool(IDM_TOOL_DDA_LINE);
  DragCells(-3, 1, 3, -1);
  Settle();
  CHECK_EQ(writesPanel.columnCount(), 7);
  CHECK_EQ(writesPanel.ColumnTitle(5), std::string("xRun"));
  CHECK_EQ(writesPanel.ColumnTitle(6), std::string("yRun"));
  CHECK_EQ(panel.text(AlgorithmPanel::kTitle), TheController().algorithmPanel().title);
  CHECK(panel.text(AlgorithmPanel::kTitle).rfind("DDA", 0) == 0);

  // Both closed: the room goes back.
  Command(v::kCmdWritesPanel);
  Key(VK_F8);
  Settle();
  CHECK(!panel.visible());
  RECT after{};
  ::GetClientRect(MainWindow(), &after);
  CHECK_EQ(after.right, client.right);
  CHECK_EQ(FieldArea().right, client.right);
}

CHECK_CASE(FloodFrontierPixelsAreThePixelSurfacePicture) {
  StartFresh();
  ChooseTool(IDM_TOOL_BRE_CIRCLE);
  DragCells(0, 0, 4, 0);  // radius 4 round the origin
  ChooseTool(IDM_TOOL_FLOOD_FILL, 255, 0, 0);
  DragCells(0, 0, 0, 0);
  const v::OperationRecord* record = TheTeaching().lastRecord();
  if (!CHECK(record != nullptr && record->writes().size() > 10)) return;
  ReplayTo(8);
  const v::RecordTrace* trace = TheController().lastTrace();
  if (!CHECK(trace != nullptr)) return;
  const std::vector<v::Cell> frontier = v::FloodFrontier(*record, *trace, 8);
  CHECK(frontier.size() >= 2);
  const std::vector<v::Overlay> overlays = TheController().Overlays();
  CHECK_EQ(
      std::count_if(overlays.begin(), overlays.end(),
                    [](const v::Overlay& o) { return o.kind == v::OverlayKind::kFloodFrontier; }),
      static_cast<std::ptrdiff_t>(frontier.size()));

  // The window's pixels are the shared painter's on the pixel surface: the
  // field, then every overlay in the controller's order.
  const RECT area = FieldArea();
  const auto capture = CaptureClient();
  const HDC screen = ::GetDC(nullptr);
  {
    DibCanvas canvas(screen, area.right, area.bottom);
    GdiTextHook text(canvas);
    PixelSurface expected;
    expected.Reset(area.right, area.bottom, static_cast<ColorRef>(::GetSysColor(COLOR_WINDOW)));
    expected.SetTextHook(&text);
    TheShell().PaintField(expected, area.right, area.bottom);
    GdiWriteNumberHook numbers(canvas, expected);
    v::PaintOverlays(expected, overlays, &numbers);
    int differing = 0;
    for (int y = 0; y < area.bottom; ++y)
      for (int x = 0; x < area.right; ++x)
        differing += (capture.pixels[static_cast<std::size_t>(y) * capture.width + x] |
                      0xFF000000u) != expected.PixelAt(x, y);
    CHECK_EQ(differing, 0);
  }
  ::ReleaseDC(nullptr, screen);

  // The frontier's marks stand on its cells (over their grid lines at
  // most), each of them marked, and nowhere else.
  std::vector<v::PixelBox> marked;
  for (const v::Cell& cell : frontier) {
    const std::optional<v::PixelBox> box = TheTeaching().CellBox(cell);
    if (CHECK(box.has_value()))
      marked.push_back({box->left - 2, box->top - 2, box->right + 2, box->bottom + 2});
  }
  std::vector<int> inkOn(marked.size(), 0);
  int strays = 0;
  for (int py = 0; py < area.bottom; ++py) {
    for (int px = 0; px < area.right; ++px) {
      if (capture.At(px, py) != v::kFloodFrontierColor) continue;
      bool on = false;
      for (std::size_t i = 0; i < marked.size(); ++i) {
        const v::PixelBox& b = marked[i];
        if (px >= b.left && px < b.right && py >= b.top && py < b.bottom) {
          ++inkOn[i];
          on = true;
        }
      }
      strays += !on;
    }
  }
  CHECK_EQ(strays, 0);
  CHECK(std::none_of(inkOn.begin(), inkOn.end(), [](int n) { return n == 0; }));
  Command(v::kCmdEndReplay);
}

CHECK_CASE(ExportedReplayShowsTheClipRegionsAndOutcodesAsTheWindowDoes) {
  StartFresh();
  Command(IDM_TOOL_CLIP_RECT);
  DragCells(-4, 4, 4, -3);
  ChooseTool(IDM_TOOL_CLIPPED_LINE);
  DragCells(-8, -6, 7, 6);
  ReplayTo(3);
  const std::vector<v::Overlay> overlays = TheController().Overlays();
  const auto labelled = [&](v::OverlayKind kind) {
    return std::count_if(overlays.begin(), overlays.end(),
                         [&](const v::Overlay& o) { return o.kind == kind && !o.text.empty(); });
  };
  CHECK_EQ(labelled(v::OverlayKind::kOutcode), std::ptrdiff_t{2});
  CHECK(labelled(v::OverlayKind::kClipRegion) >= 1);

  wchar_t folder[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"velnor-structures-" +
                            std::to_wstring(::GetCurrentProcessId()) + L".png";
  ExpectImageExport(path);
  Command(v::kCmdExportImage);
  CHECK(driver::DialogDriver::Instance().Finished());
  const auto decoded = DecodePng(ReadBytes(path));
  ::DeleteFileW(path.c_str());
  if (!CHECK(decoded.has_value())) return;
  // Cut to the field, and there pixel for pixel what the window shows: the
  // regions' and the ends' outcodes in the same font.
  const RECT area = FieldArea();
  const v::PixelBox bounds =
      TheTeaching().FieldBounds(TheField().cellSize, area.right, area.bottom);
  if (!CHECK(decoded->width == bounds.right - bounds.left &&
             decoded->height == bounds.bottom - bounds.top)) {
    return;
  }
  const auto capture = CaptureClient();
  int differing = 0;
  for (int y = 0; y < decoded->height; ++y)
    for (int x = 0; x < decoded->width; ++x)
      differing +=
          decoded->pixels[static_cast<std::size_t>(y) * decoded->width + x] !=
          (capture
               .pixels[static_cast<std::size_t>(y + bounds.top) * capture.width + x + bounds.left] |
           0xFF000000u);
  CHECK_EQ(differing, 0);
  Command(v::kCmdEndReplay);
  Command(IDM_REMOVE_CLIP_RECT);
}

CHECK_CASE(PredictClicksAreJudgedScoredAndKeptFromTheShell) {
  StartFresh();
  ChooseTool(IDM_TOOL_BRE_LINE);
  DragCells(0, 0, 6, 2);
  const v::OperationRecord* record = TheTeaching().lastRecord();
  if (!CHECK(record != nullptr && record->writes().size() == 7)) return;
  const auto writes = record->writes();
  Command(v::kCmdWritesPanel);

  Key('P', true);  // Ctrl+P: a replay at its start, one write per answer
  Settle();
  CHECK(TheController().predicting());
  CHECK(Checked(v::kCmdPredict));
  CHECK_EQ(TheTeaching().replayPosition(), std::int64_t{0});
  AlgorithmPanel& panel = TheAlgorithmPanel();
  CHECK(panel.visible());
  CHECK_EQ(panel.text(AlgorithmPanel::kPredict), TheController().algorithmPanel().predict);
  CHECK(panel.text(AlgorithmPanel::kScore).empty());
  // The list keeps the answers to itself.
  WritesPanel& list = TheWritesPanel();
  CHECK_EQ(list.CellText(1, 1), std::string("?"));
  CHECK_EQ(list.CellText(1, 0), std::string("1"));

  // Right: the cell write 1 paints.
  Press(CellPixel(writes[0].x, writes[0].y));
  Release(CellPixel(writes[0].x, writes[0].y));
  Settle();
  CHECK_EQ(TheTeaching().replayPosition(), std::int64_t{1});
  CHECK(panel.text(AlgorithmPanel::kPredict)
            .rfind("Right: write 1 painted " + CellWords(writes[0]), 0) == 0);
  CHECK_EQ(panel.text(AlgorithmPanel::kScore), std::string("Score: 1 of 1 right"));
  CHECK_EQ(list.CellText(1, 1), std::to_string(writes[0].x));
  CHECK_EQ(list.CellText(2, 1), std::string("?"));

  // Wrong: three cells above write 2's; the reason comes with the answer.
  const v::CellWrite& second = writes[1];
  Press(CellPixel(second.x, second.y + 3));
  Release(CellPixel(second.x, second.y + 3));
  Settle();
  CHECK_EQ(TheTeaching().replayPosition(), std::int64_t{2});
  const std::string answer = panel.text(AlgorithmPanel::kPredict);
  CHECK(answer.rfind("Wrong: you chose (" + std::to_string(second.x) + ", " +
                         std::to_string(second.y + 3) + "); write 2 painted " + CellWords(second),
                     0) == 0);
  CHECK(answer.find("Why: ") != std::string::npos);
  CHECK_EQ(panel.text(AlgorithmPanel::kScore), std::string("Score: 1 of 2 right"));
  CHECK_EQ(answer, TheController().algorithmPanel().predict);

  // The shell heard none of it: the same record, no new line drawn.
  CHECK(TheTeaching().lastRecord() == record);
  CHECK(TheTeaching().replaying());

  // Predict mode ends with its replay; the list shows every row again.
  Key(VK_ESCAPE);
  Settle();
  CHECK(!TheController().predicting());
  CHECK(!Checked(v::kCmdPredict));
  CHECK_EQ(list.CellText(5, 1), std::to_string(writes[4].x));
}

// A press Predict took stays Predict's until the button comes up, even when
// Esc ends the mode while it is held: the rest of that drag draws nothing
// and the help line does not follow it.
CHECK_CASE(PredictPressOutlivedByEscDrawsNothing) {
  StartFresh();
  ChooseTool(IDM_TOOL_DDA_LINE);
  Press(CellPixel(0, 0));
  Drag(CellPixel(5, 2));
  Release(CellPixel(5, 2));  // the help line stays, from (0, 0)
  Settle();
  const v::OperationRecord* stroke = TheTeaching().lastRecord();
  if (!CHECK(stroke != nullptr)) return;
  const std::uint64_t strokeId = stroke->id();

  Key('R', true);
  Key('P', true);
  Settle();
  CHECK(TheController().predicting());
  Press(CellPixel(0, 0));  // taken as the answer for write 1
  CHECK_EQ(TheTeaching().replayPosition(), std::int64_t{1});
  Key(VK_ESCAPE);  // the button still held
  Settle();
  CHECK(!TheController().predicting());
  CHECK(!TheTeaching().replaying());
  const unsigned fieldRevision = TheShell().fieldRevision();
  const std::optional<v::HelpLine> helpLine = TheShell().helpLine;
  const driver::Capture before = CaptureClient();

  Drag(CellPixel(-20, 10));
  Release(CellPixel(-20, 10));
  Settle();
  CHECK_EQ(TheTeaching().lastRecord()->id(), strokeId);
  CHECK_EQ(TheShell().fieldRevision(), fieldRevision);
  CHECK(TheShell().helpLine == helpLine);
  CHECK(CaptureClient().pixels == before.pixels);

  // The next press is the tool's again.
  DragCells(-3, 0, -3, 4);
  CHECK(TheTeaching().lastRecord()->id() != strokeId);
}

}  // namespace

int main(int argc, char** argv) { return driver::RunWindowChecks(argc, argv); }
