#include "frontends/win32/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/win32/algorithm_panel.h"
#include "frontends/win32/atomic_save.h"
#include "frontends/win32/desktop.h"
#include "frontends/win32/edit_popup.h"
#include "frontends/win32/field_area_texts.h"
#include "frontends/win32/field_painter.h"
#include "frontends/win32/menu_tips.h"
#include "frontends/win32/number_dialog.h"
#include "frontends/win32/png_codec.h"
#include "frontends/win32/resource.h"
#include "frontends/win32/save_dialog.h"
#include "frontends/win32/status_bar.h"
#include "frontends/win32/wide_text.h"
#include "frontends/win32/writes_panel.h"
#include "shell/commands.h"
#include "teaching/status_text.h"
#include "teaching/view_menu.h"

// The resource numbers are the model's command, dialog and control numbers.
static_assert(IDM_ABOUT == velnor::kCmdAbout && IDM_EXIT == velnor::kCmdExit);
static_assert(IDM_SETUP == velnor::kCmdSetup && IDM_CLEAR_ALL == velnor::kCmdClearAll);
static_assert(IDM_DRAW_DDA_LINE == velnor::kCmdDrawDdaLine &&
              IDM_DRAW_BRE_LINE == velnor::kCmdDrawBreLine);
static_assert(IDM_DRAW_BRE_CIRCLE == velnor::kCmdDrawBreCircle &&
              IDM_DRAW_MI_CIRCLE == velnor::kCmdDrawMiCircle);
static_assert(IDM_FILTER == velnor::kCmdFilter &&
              IDM_REMOVE_HELP_LINE == velnor::kCmdRemoveHelpLine &&
              IDM_REMOVE_CLIP_RECT == velnor::kCmdRemoveClipRect);
static_assert(IDM_TOOL_DDA_LINE == velnor::kToolDdaLine &&
              IDM_TOOL_BRE_LINE == velnor::kToolBreLine &&
              IDM_TOOL_BRE_CIRCLE == velnor::kToolBreCircle &&
              IDM_TOOL_MI_CIRCLE == velnor::kToolMiCircle &&
              IDM_TOOL_FILLED_POLYGON == velnor::kToolFilledPolygon &&
              IDM_TOOL_MODIFIED_BRE_LINE == velnor::kToolIntensityLine &&
              IDM_TOOL_FLOOD_FILL == velnor::kToolFill &&
              IDM_TOOL_CLIP_RECT == velnor::kToolClipRect &&
              IDM_TOOL_CLIPPED_LINE == velnor::kToolClippedLine &&
              IDM_TOOL_CLIPPED_POLYGON == velnor::kToolClippedPolygon);
static_assert(IDD_ABOUT == velnor::kDlgAbout && IDD_SETUP == velnor::kDlgSetup &&
              IDD_DDA_LINE == velnor::kDlgDdaLine && IDD_BRE_LINE == velnor::kDlgBreLine &&
              IDD_BRE_CIRCLE == velnor::kDlgBreCircle && IDD_MI_CIRCLE == velnor::kDlgMiCircle &&
              IDD_FILTER == velnor::kDlgFilter);
static_assert(IDC_CHOOSE_COLOR == velnor::kCtlColorButton &&
              IDC_GRID_SIZE == velnor::kCtlGridSize && IDC_START_X == velnor::kCtlStartX &&
              IDC_START_Y == velnor::kCtlStartY && IDC_END_X == velnor::kCtlEndX &&
              IDC_END_Y == velnor::kCtlEndY && IDC_RADIUS == velnor::kCtlRadius &&
              IDC_MASK_EVEN == velnor::kCtlMask0 && IDC_MASK_CENTRE == velnor::kCtlMask1 &&
              IDC_MASK_WEIGHTED == velnor::kCtlMask2);
static_assert(velnor::kIdOk == IDOK && velnor::kIdCancel == IDCANCEL);

char windowTitle[100];
char windowClassName[100];
HINSTANCE appInstance;

namespace {

constexpr int kStatusBarId = 300;
constexpr UINT_PTR kReplayTimerId = 1;

HWND mainWindow = nullptr;
HMENU viewMenu = nullptr;
HMENU compareMenu = nullptr;
HMENU editMenu = nullptr;

// What only the window system can do, for the whole program: the shell
// model's colour dialog, dialogs and notices, the teaching views and
// exports, and the Edit popup's files.
class Win32AppHost final : public velnor::AppHost {
 public:
  // --- The shell model ---
  bool PickColor(ColorRef& color, void* owner) override {
    return ::PickColor(color, owner != nullptr ? static_cast<HWND>(owner) : mainWindow);
  }
  void Invalidate() override;
  void SetMenuCheck(int command, bool checked) override {
    if (mainWindow != nullptr) CheckToolItem(mainWindow, command, checked);
  }
  void RunDialog(int dialogId) override { ::RunDialog(dialogId, mainWindow); }
  void DestroyMainWindow() override {
    if (mainWindow != nullptr) ::DestroyWindow(mainWindow);
  }
  void ShowNotice(std::string_view message) override {
    const std::string text(message);
    ::MessageBoxA(mainWindow, text.c_str(), windowTitle, MB_OK | MB_ICONINFORMATION);
  }
  void ToolStatusChanged() override;

  // --- The teaching controller and the edit controller alike ---
  std::optional<std::string> AskSavePath(const velnor::SaveRequest& request) override {
    const std::optional<std::wstring> path = ::AskSavePath(
        mainWindow, {WideFromUtf8(request.title), WideFromUtf8(request.filterName),
                     WideFromUtf8(request.pattern), WideFromUtf8(request.suffix),
                     WideFromUtf8(request.defaultName), WideFromUtf8(request.folder)});
    if (!path) return std::nullopt;
    return Utf8FromWide(*path);
  }
  void Warn(std::string_view message) override {
    ::MessageBoxW(mainWindow, WideFromUtf8(message).c_str(), WideFromUtf8(windowTitle).c_str(),
                  MB_OK | MB_ICONWARNING);
  }
  velnor::AreaSize FieldAreaSize() const override {
    const RECT area = FieldArea();
    return {area.right, area.bottom};
  }

  // --- The teaching controller ---
  void ShowWritesPanel(bool shown) override;
  void SelectWriteRows(std::span<const std::int64_t> numbers) override;
  std::optional<int> AskNumber(const velnor::NumberRequest& request) override {
    return ::AskNumber(mainWindow, {WideFromUtf8(request.title), WideFromUtf8(request.label),
                                    request.value, request.minimum, request.maximum,
                                    WideFromUtf8(velnor::NumberOutOfRangeText(request))});
  }
  std::string SaveImage(const PixelSurface& image, const std::string& path) override {
    exportTextHook_.Release();  // the picture is drawn: its texts' canvas is done with
    const auto png = EncodePng(image.pixels(), image.width(), image.height());
    if (!png) return "the picture could not be encoded as PNG";
    return Utf8FromWide(SaveFileAtomically(WideFromUtf8(path), *png));
  }
  std::string SaveBytes(std::string_view bytes, const std::string& path) override {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return Utf8FromWide(SaveFileAtomically(WideFromUtf8(path), {data, bytes.size()}));
  }
  TextHook* FieldTextHook() override { return &exportTextHook_; }
  void DrawOverlays(PixelSurface& image, std::span<const velnor::Overlay> overlays) override {
    // Write numbers and the structures' labels in the field's own font, as
    // the window shows them, through a canvas of the picture's size.
    const HDC screen = ::GetDC(nullptr);
    DibCanvas canvas(screen, image.width(), image.height());
    ::ReleaseDC(nullptr, screen);
    GdiWriteNumberHook numbers(canvas, image);
    velnor::PaintOverlays(image, overlays, canvas.valid() ? &numbers : nullptr);
  }
  void TeachingChanged() override { SyncTeaching(); }
  void ShowAlgorithmPanel(bool shown) override;
  std::string ProgramFolder() const override { return ProgramFolderUtf8(); }
  bool OpenDocument(const std::string& path) override {
    return OpenWithItsProgram(mainWindow, path);
  }

  // --- The edit controller ---
  std::optional<std::string> AskOpenPath(const velnor::OpenRequest& request) override {
    const std::optional<std::wstring> path =
        ::AskOpenPath(mainWindow, {WideFromUtf8(request.title), WideFromUtf8(request.filterName),
                                   WideFromUtf8(request.pattern), WideFromUtf8(request.folder)});
    if (!path) return std::nullopt;
    return Utf8FromWide(*path);
  }
  velnor::PictureFile ReadPicture(const std::string& path, int largestSide) override {
    return ReadSavedFieldFile(WideFromUtf8(path), largestSide);
  }
  std::string WritePicture(const velnor::SavedPicture& picture, const std::string& path) override {
    return Utf8FromWide(WriteSavedFieldFile(picture, WideFromUtf8(path)));
  }
  void EditChanged() override;

 private:
  OwnCanvasTextHook exportTextHook_;
};

void ShowCellStatus();
void ShowToolStatus();
void ShowNoticeStatus();

// Constructed in this order before WinMain runs, destroyed after it
// returns: the host outlives the app, which owns the field and everything
// over it.
Win32AppHost host;
velnor::App app(host);
FieldPainter painter;
StatusBar statusBar;
AlgorithmPanel algorithmPanel;
WritesPanel writesPanel(app.teaching(), app.teachingController(),
                        {[](int command) { app.OnCommand(command); },
                         [](std::int64_t position) {
                           app.teachingController().OnPositionChosen(position);
                         },
                         [](int value) { app.teachingController().OnSpeedSliderMoved(value); },
                         [](std::optional<std::int64_t> number) {
                           app.teachingController().OnWriteRowChosen(number);
                         }});

// What the panel showed at the last sync, to tell what moved since.
struct PanelSync {
  const velnor::OperationRecord* record = nullptr;
  std::int64_t total = -1;
  bool replaying = false;
  std::int64_t followedPosition = -1;
};
PanelSync panelSync;

// The client width added to make room for the panels, given back when both hide.
int widthAddedForPanel = 0;
// Whether Windows was asked to tell when the mouse leaves the client area,
// which clears the cell's text.
bool mouseLeaveTracked = false;
// The replay's clock: the time since the last tick is what it moves on by.
std::chrono::steady_clock::time_point lastReplayTick;
bool replayTimerRunning = false;

void Win32AppHost::Invalidate() {
  // With no window, InvalidateRect would repaint every window on the desktop.
  if (mainWindow == nullptr) return;
  const RECT area = FieldArea();
  ::InvalidateRect(mainWindow, &area, TRUE);
}

void Win32AppHost::ToolStatusChanged() {
  ShowToolStatus();
  ShowNoticeStatus();  // a dialog may have read its fields
}

void Win32AppHost::EditChanged() { SyncEditMenu(editMenu, app); }

bool InField(int x, int y) {
  const RECT area = FieldArea();
  return x >= 0 && y >= 0 && x < area.right && y < area.bottom;
}

void PaintClient(HDC dc) {
  const RECT area = FieldArea();
  const std::vector<velnor::Overlay> overlays = app.teachingController().Overlays();
  // A replay step shows another picture through the same paint code: the
  // teaching revision names the picture as much as the field's.
  painter.Paint(
      dc, area.right, area.bottom,
      velnor::FieldRevisions{app.shell().fieldRevision(), app.teaching().revision()},
      [](DrawSurface& surface, int width, int height) {
        app.shell().PaintField(surface, width, height);
      },
      [] { return app.shell().HelpLineToStroke(); }, overlays);
  DrawFieldAreaTexts(dc, area, app.teachingController());
  // The paint found the cell size, which decides whether write numbers show.
  ShowNoticeStatus();
}

// --- Layout -----------------------------------------------------------------------

void LayOut() {
  if (mainWindow == nullptr) return;
  statusBar.Layout();
  const RECT area = FieldArea();
  RECT client{};
  ::GetClientRect(mainWindow, &client);
  const int width = client.right - area.right;
  // One column beside the field; with both panels open the writes get more
  // of it than the steps.
  if (writesPanel.visible() && algorithmPanel.visible()) {
    const int writesHeight = area.bottom * 3 / 5;
    writesPanel.Place(area.right, 0, width, writesHeight);
    algorithmPanel.Place(area.right, writesHeight, width, area.bottom - writesHeight);
  } else if (writesPanel.visible()) {
    writesPanel.Place(area.right, 0, width, area.bottom);
  } else if (algorithmPanel.visible()) {
    algorithmPanel.Place(area.right, 0, width, area.bottom);
  }
  ::InvalidateRect(mainWindow, &area, TRUE);
}

bool PanelsShown() { return writesPanel.visible() || algorithmPanel.visible(); }

// The panels open beside the field rather than over its cells, as far as
// the screen has room; closing the last one gives the room back.
void MakeRoomForPanels() {
  const bool shown = PanelsShown();
  RECT frame{};
  ::GetWindowRect(mainWindow, &frame);
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;
  if (!shown) {
    if (widthAddedForPanel > 0) {
      ::SetWindowPos(mainWindow, nullptr, 0, 0, frameWidth - widthAddedForPanel, frameHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    widthAddedForPanel = 0;
    return;
  }
  if (widthAddedForPanel > 0 || ::IsZoomed(mainWindow)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(mainWindow, MONITOR_DEFAULTTONEAREST), &monitor);
  const int available = monitor.rcWork.right - frame.left;
  const int wanted = frameWidth + writesPanel.preferredWidth();
  const int grown = std::max(frameWidth, std::min(wanted, available));
  widthAddedForPanel = grown - frameWidth;
  if (widthAddedForPanel > 0) {
    ::SetWindowPos(mainWindow, nullptr, 0, 0, grown, frameHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Win32AppHost::ShowWritesPanel(bool shown) {
  if (mainWindow == nullptr || shown == writesPanel.visible()) return;
  writesPanel.SetVisible(shown);
  MakeRoomForPanels();
  LayOut();
}

void Win32AppHost::ShowAlgorithmPanel(bool shown) {
  if (mainWindow == nullptr || shown == algorithmPanel.visible()) return;
  algorithmPanel.SetVisible(shown);
  // A hidden panel is not kept up to date: its values are worked out once
  // it shows.
  if (shown) algorithmPanel.Show(app.teachingController().algorithmPanel());
  MakeRoomForPanels();
  LayOut();
}

void Win32AppHost::SelectWriteRows(std::span<const std::int64_t> numbers) {
  writesPanel.SelectRows(numbers);
}

// --- The View menu ------------------------------------------------------------------

std::wstring MenuText(const velnor::ViewMenuItem& item) {
  std::wstring text = WideFromUtf8(item.text);
  if (!item.shortcut.empty()) text += L"\t" + WideFromUtf8(item.shortcut);
  return text;
}

void BuildViewMenu(HWND window) {
  const HMENU bar = ::GetMenu(window);
  if (bar == nullptr) return;
  viewMenu = ::CreatePopupMenu();
  for (const velnor::ViewMenuItem& item : velnor::kViewItems) {
    switch (item.kind) {
      case velnor::ViewItemKind::kSeparator:
        ::AppendMenuW(viewMenu, MF_SEPARATOR, 0, nullptr);
        break;
      case velnor::ViewItemKind::kSubmenu:
        compareMenu = ::CreatePopupMenu();
        ::AppendMenuW(viewMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(compareMenu),
                      MenuText(item).c_str());
        break;
      case velnor::ViewItemKind::kCommand:
      case velnor::ViewItemKind::kCheckable:
        ::AppendMenuW(viewMenu, MF_STRING, static_cast<UINT_PTR>(item.command),
                      MenuText(item).c_str());
        break;
    }
  }
  // Right before "&Help", the popups of the menu resource left as they are.
  const std::wstring before = WideFromUtf8(velnor::kViewMenuBefore);
  int position = ::GetMenuItemCount(bar);
  for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
    wchar_t text[64] = {};
    ::GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    if (before == text) {
      position = i;
      break;
    }
  }
  ::InsertMenuW(bar, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                reinterpret_cast<UINT_PTR>(viewMenu), WideFromUtf8(velnor::kViewMenuText).c_str());
  ::DrawMenuBar(window);
}

// The siblings, a separator and "&End comparison", as the submenu opens.
void FillCompareMenu() {
  while (::GetMenuItemCount(compareMenu) > 0) ::DeleteMenu(compareMenu, 0, MF_BYPOSITION);
  for (const velnor::CompareItem& item : app.teachingController().CompareItems()) {
    ::AppendMenuW(compareMenu, MF_STRING, static_cast<UINT_PTR>(item.command),
                  WideFromUtf8(item.label).c_str());
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    info.fType = MFT_STRING | MFT_RADIOCHECK;  // one sibling is compared at a time
    info.fState = app.ItemState(item.command).checked ? MFS_CHECKED : MFS_UNCHECKED;
    ::SetMenuItemInfoW(compareMenu, static_cast<UINT>(item.command), FALSE, &info);
  }
  ::AppendMenuW(compareMenu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(compareMenu, MF_STRING, velnor::kCmdEndComparison,
                WideFromUtf8(velnor::kEndComparisonText).c_str());
  ::EnableMenuItem(
      compareMenu, velnor::kCmdEndComparison,
      MF_BYCOMMAND | (app.ItemState(velnor::kCmdEndComparison).enabled ? MF_ENABLED : MF_GRAYED));
}

void SyncViewMenu() {
  if (viewMenu == nullptr) return;
  for (const velnor::ViewMenuItem& item : velnor::kViewItems) {
    if (item.kind == velnor::ViewItemKind::kSeparator) continue;
    const velnor::MenuItemState state = app.ItemState(item.command);
    if (item.kind == velnor::ViewItemKind::kSubmenu) {
      // The submenu stands by position: its item id is the popup's handle.
      for (int i = 0; i < ::GetMenuItemCount(viewMenu); ++i) {
        if (::GetSubMenu(viewMenu, i) == compareMenu) {
          ::EnableMenuItem(viewMenu, static_cast<UINT>(i),
                           MF_BYPOSITION | (state.enabled ? MF_ENABLED : MF_GRAYED));
        }
      }
      continue;
    }
    ::EnableMenuItem(viewMenu, static_cast<UINT>(item.command),
                     MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
    if (item.kind == velnor::ViewItemKind::kCheckable) {
      ::CheckMenuItem(viewMenu, static_cast<UINT>(item.command),
                      MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
    }
  }
}

// --- The panel, the status bar, the timer ---------------------------------------------

void SyncPanel() {
  namespace v = velnor;
  const v::TeachingController& controller = app.teachingController();
  writesPanel.SetStatus(controller.panelStatus());
  writesPanel.SetButtons(
      controller.playing(),
      {app.ItemState(v::kCmdPlayPause).enabled, app.ItemState(v::kCmdToStart).enabled,
       app.ItemState(v::kCmdStepBack).enabled, app.ItemState(v::kCmdStepForward).enabled,
       app.ItemState(v::kCmdToEnd).enabled});
  const v::ReplayBar bar = controller.replayBar();
  writesPanel.SetReplayBar(bar.total, bar.position, bar.enabled, bar.positionText, bar.pageStep);
  writesPanel.SetSpeed(controller.speedSliderValue(), controller.speedText());
  const std::optional<v::LegendTexts> legend = controller.legend();
  writesPanel.SetLegend(legend.has_value(), legend ? legend->onlyFirst : "",
                        legend ? legend->onlySecond : "", legend ? legend->counts : "");

  const v::OperationRecord* record = app.teaching().lastRecord();
  const std::int64_t total = record != nullptr ? record->totalWrites() : -1;
  if (record != panelSync.record || total != panelSync.total) {
    writesPanel.RefreshRows();
    panelSync.record = record;
    panelSync.total = total;
  }
  writesPanel.SetAppliedWrites(controller.appliedWrites());
  // The list follows a replay as it moves, and only then, so that a paused
  // replay can be looked at; the rows it walked over are no selection of
  // the user's once it ends.
  const bool replaying = app.teaching().replaying();
  if (replaying && (!panelSync.replaying || bar.position != panelSync.followedPosition)) {
    const std::int64_t current[] = {bar.position};
    writesPanel.SelectRows(bar.position > 0 ? std::span<const std::int64_t>(current)
                                            : std::span<const std::int64_t>());
    panelSync.followedPosition = bar.position;
  } else if (!replaying && panelSync.replaying) {
    writesPanel.SelectRows({});
  }
  panelSync.replaying = replaying;
  if (algorithmPanel.visible()) algorithmPanel.Show(controller.algorithmPanel());
}

void ShowCellStatus() { statusBar.SetCellText(app.cellStatus()); }

// The tool and colour in use, and the polygon being entered.
void ShowToolStatus() {
  const velnor::ToolStatus status = app.shell().toolStatus();
  statusBar.SetToolStatus(status.text, status.swatch);
  statusBar.SetPolygonText(app.teachingController().polygonStatus(app.shell().currentTool));
}

void ShowNoticeStatus() {
  statusBar.SetNoticeText(velnor::StatusNoticeText(app.teachingController().writeNumbersNotice(),
                                                   app.shell().typedReadingNotice()));
}

void SyncReplayTimer() {
  const bool wanted = app.teachingController().wantsReplayTimer();
  if (wanted && !replayTimerRunning) {
    // The clock starts with the timer, so a pause does not count as replay time.
    lastReplayTick = std::chrono::steady_clock::now();
    ::SetTimer(mainWindow, kReplayTimerId,
               static_cast<UINT>(velnor::TeachingController::kReplayTick.count()), nullptr);
  } else if (!wanted && replayTimerRunning) {
    ::KillTimer(mainWindow, kReplayTimerId);
  }
  replayTimerRunning = wanted;
}

void OnReplayTimer() {
  const auto now = std::chrono::steady_clock::now();
  const std::chrono::duration<double> elapsed = now - lastReplayTick;
  lastReplayTick = now;
  app.teachingController().OnReplayTick(elapsed);
}

// --- The mouse ------------------------------------------------------------------------

// Told when the mouse leaves the client area, to clear the cell's text.
void TrackMouseLeave() {
  if (mouseLeaveTracked) return;
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = mainWindow;
  mouseLeaveTracked = ::TrackMouseEvent(&track) != FALSE;
}

}  // namespace

velnor::App& TheApp() { return app; }
RasterField& TheField() { return app.field(); }
velnor::Shell& TheShell() { return app.shell(); }
HWND MainWindow() { return mainWindow; }
velnor::Teaching& TheTeaching() { return app.teaching(); }
velnor::TeachingController& TheController() { return app.teachingController(); }
WritesPanel& TheWritesPanel() { return writesPanel; }
AlgorithmPanel& TheAlgorithmPanel() { return algorithmPanel; }
StatusBar& TheStatusBar() { return statusBar; }
HMENU ViewMenu() { return viewMenu; }
velnor::EditController& TheEditController() { return app.edit(); }
HMENU EditMenu() { return editMenu; }
HMENU CompareMenu() { return compareMenu; }

RECT FieldArea() {
  RECT area{};
  if (mainWindow == nullptr) return area;
  ::GetClientRect(mainWindow, &area);
  area.bottom = std::max<LONG>(0, area.bottom - statusBar.height());
  // Both panels share one column, as wide as the Writes panel wants.
  if (PanelsShown()) {
    area.right =
        std::max<LONG>(0, area.right - std::min<LONG>(writesPanel.preferredWidth(), area.right));
  }
  return area;
}

void SyncTeaching() {
  if (mainWindow == nullptr) return;
  const RECT area = FieldArea();
  ::InvalidateRect(mainWindow, &area, FALSE);
  SyncViewMenu();
  SyncPanel();
  statusBar.SetRecordText(app.teaching().RecordStatus());
  ShowNoticeStatus();
  ShowCellStatus();
  ShowToolStatus();
  SyncReplayTimer();
}

void LoadWindowStrings(HINSTANCE instance) {
  ::LoadStringA(instance, IDS_WINDOW_TITLE, windowTitle, 100);
  ::LoadStringA(instance, IDS_WINDOW_CLASS, windowClassName, 100);
}

void RegisterMainClass(HINSTANCE instance) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;  // any resize repaints the whole client area
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_VELNOR));
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN_MENU);
  windowClass.lpszClassName = windowClassName;
  windowClass.hIconSm = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_VELNOR_SMALL));
  ::RegisterClassExA(&windowClass);
}

bool CreateMainWindow(HINSTANCE instance, int showCommand) {
  appInstance = instance;
  // The status bar, the panel's trackbars, list and tooltips.
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES;
  ::InitCommonControlsEx(&controls);
  // y is ignored when x is CW_USEDEFAULT; the class menu applies. The field
  // paints around the status bar and the panel, never over them.
  const HWND window = ::CreateWindowExA(
      0, windowClassName, windowTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, 0,
      velnor::kWindowWidth, velnor::kWindowHeight, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return false;
  ::ShowWindow(window, showCommand);
  // Paint at once, so that the cell size is known before the first mouse message.
  ::UpdateWindow(window);
  return true;
}

namespace {

// The teaching views, made as the main window is created.
void CreateTeachingViews(HWND window) {
  BuildViewMenu(window);
  editMenu = BuildEditMenu(window);
  SyncEditMenu(editMenu, app);
  statusBar.Create(window, kStatusBarId);
  std::array<WritesPanel::ButtonSetup, WritesPanel::kButtonCount> buttons;
  const int commands[WritesPanel::kButtonCount] = {velnor::kCmdPlayPause, velnor::kCmdToStart,
                                                   velnor::kCmdStepBack, velnor::kCmdStepForward,
                                                   velnor::kCmdToEnd};
  for (int i = 0; i < WritesPanel::kButtonCount; ++i) {
    buttons[i].command = commands[i];
    // The key is how to learn it: "Step forward (Right)".
    for (const velnor::ViewMenuItem& item : velnor::kViewItems) {
      if (item.command != commands[i]) continue;
      std::wstring text;
      for (wchar_t c : WideFromUtf8(item.text)) {
        if (c != L'&') text += c;
      }
      buttons[i].tooltip = text + L" (" + WideFromUtf8(item.shortcut) + L")";
    }
  }
  writesPanel.Create(window, buttons, {velnor::kOnlyFirstMarkColor, velnor::kOnlySecondMarkColor},
                     velnor::kSpeedSliderSteps);
  algorithmPanel.Create(window);
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Mouse positions: the low and high 16 bits, read as unsigned, so that a
  // position left of or above the client area is a large one, outside the
  // field area either way.
  const int x = LOWORD(lParam);
  const int y = HIWORD(lParam);
  switch (message) {
    case WM_CREATE:
      mainWindow = window;
      CreateTeachingViews(window);
      app.Start();
      SyncTeaching();
      return 0;
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = ::BeginPaint(window, &paint);
      PaintClient(dc);
      ::EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:  // a capture of the client area, drawn as a paint would
      PaintClient(reinterpret_cast<HDC>(wParam));
      return 0;
    // The app decides who takes each of these (Predict, inspect or the
    // tool) and drops what lies outside the field area: the window has no
    // mouse capture. Every repaint they cause is asked for through the host.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      app.OnPointerPress(
          message == WM_LBUTTONDOWN ? velnor::PointerButton::kLeft : velnor::PointerButton::kRight,
          x, y);
      ShowCellStatus();
      return 0;
    case WM_MOUSEMOVE:
      TrackMouseLeave();
      app.OnPointerMove(x, y, (wParam & MK_LBUTTON) != 0);
      ShowCellStatus();
      return 0;
    case WM_MOUSELEAVE:
      mouseLeaveTracked = false;
      app.OnPointerLeave();
      ShowCellStatus();
      return 0;
    case WM_LBUTTONUP:
      app.OnPointerRelease(velnor::PointerButton::kLeft, x, y);
      ShowCellStatus();
      return 0;
    case WM_SETCURSOR:
      // Inspect mode shows the question-mark cursor over the field,
      // Predict mode the pointing hand.
      if (const velnor::PointerMode mode = app.pointerMode();
          LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window &&
          mode != velnor::PointerMode::kDraw) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(window, &cursor);
        if (InField(cursor.x, cursor.y)) {
          ::SetCursor(
              ::LoadCursorA(nullptr, mode == velnor::PointerMode::kPredict ? IDC_HAND : IDC_HELP));
          return TRUE;
        }
      }
      break;
    case WM_TIMER:
      if (wParam == kReplayTimerId) {
        OnReplayTimer();
        return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      if (reinterpret_cast<HMENU>(wParam) == compareMenu) FillCompareMenu();
      if (reinterpret_cast<HMENU>(wParam) == viewMenu) SyncViewMenu();
      if (reinterpret_cast<HMENU>(wParam) == editMenu) SyncEditMenu(editMenu, app);
      break;
    case WM_MENUSELECT:
      OnMenuSelect(wParam, lParam);
      return 0;
    case WM_EXITMENULOOP:
      OnExitMenuLoop();
      break;
    case WM_COMMAND:
      if (app.OnCommand(LOWORD(wParam))) return 0;
      break;
    case WM_SYSCHAR:
      // Alt with "?" or "/" where TranslateAcceleratorA has not already made
      // them the About command: Wine's matches character-code entries with
      // Alt only on key-down messages, which never carry these codes.
      if ((lParam & (1 << 29)) != 0) {
        for (const velnor::Accelerator& accelerator : velnor::kAccelerators) {
          if (wParam == static_cast<WPARAM>(static_cast<unsigned char>(accelerator.character))) {
            app.OnCommand(accelerator.command);
            return 0;
          }
        }
      }
      break;
    case WM_DESTROY:
      if (replayTimerRunning) ::KillTimer(window, kReplayTimerId);
      replayTimerRunning = false;
      mainWindow = nullptr;
      ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

ViewKey ParseViewKey(std::string_view shortcut) {
  ViewKey key;
  struct Named {
    std::string_view name;
    UINT virtualKey;
  };
  static constexpr Named kNamed[] = {{"Space", VK_SPACE}, {"Esc", VK_ESCAPE}, {"Left", VK_LEFT},
                                     {"Right", VK_RIGHT}, {"Home", VK_HOME},  {"End", VK_END}};
  while (!shortcut.empty()) {
    const std::size_t plus = shortcut.find('+');
    // A lone "+" at the end would be the key itself.
    const std::string_view part = plus == std::string_view::npos || plus + 1 == shortcut.size()
                                      ? shortcut
                                      : shortcut.substr(0, plus);
    shortcut.remove_prefix(part.size() == shortcut.size() ? part.size() : part.size() + 1);
    if (part == "Ctrl") {
      key.control = true;
    } else if (part == "Shift") {
      key.shift = true;
    } else if (part == "Alt") {
      key.alt = true;
    } else if (part.size() == 1 && part[0] >= 'A' && part[0] <= 'Z') {
      key.virtualKey = static_cast<UINT>(part[0]);
    } else if (part.size() >= 2 && part[0] == 'F' && part[1] >= '1' && part[1] <= '9') {
      key.virtualKey = VK_F1 + static_cast<UINT>(std::stoi(std::string(part.substr(1)))) - 1;
    } else {
      for (const Named& named : kNamed) {
        if (named.name == part) key.virtualKey = named.virtualKey;
      }
    }
  }
  return key;
}

std::optional<int> ViewCommandForKey(UINT virtualKey, bool control, bool shift, bool alt) {
  for (const velnor::ViewMenuItem& item : velnor::kViewItems) {
    if (item.shortcut.empty()) continue;
    const ViewKey key = ParseViewKey(item.shortcut);
    if (key.virtualKey != virtualKey || key.control != control || key.shift != shift ||
        key.alt != alt) {
      continue;
    }
    // A disabled item's key is left to the control with the focus (Left
    // moves in the list while no replay runs).
    if (!app.ItemState(item.command).enabled) return std::nullopt;
    return item.command;
  }
  return std::nullopt;
}

void HandleMessage(MSG& message, HACCEL accelerators) {
  // The View keys work wherever the focus is in the main window, panel
  // included, and only while the window takes input: a modal dialog runs
  // its own loop and has disabled the window.
  const bool forMainWindow =
      mainWindow != nullptr && (message.hwnd == mainWindow || ::IsChild(mainWindow, message.hwnd));
  if (forMainWindow && (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
      ::IsWindowEnabled(mainWindow)) {
    const auto down = [](int key) { return (::GetKeyState(key) & 0x8000) != 0; };
    if (const std::optional<int> command = ViewCommandForKey(
            static_cast<UINT>(message.wParam), down(VK_CONTROL), down(VK_SHIFT), down(VK_MENU))) {
      app.OnCommand(*command);
      return;
    }
    if (const std::optional<int> command =
            EditCommandForKey(app, static_cast<UINT>(message.wParam), down(VK_CONTROL),
                              down(VK_SHIFT), down(VK_MENU))) {
      app.OnCommand(*command);
      return;
    }
  }
  // The wheel scrolls the Algorithm panel under the mouse, wherever the
  // focus is: the panel itself never takes the focus.
  if (forMainWindow && message.message == WM_MOUSEWHEEL && algorithmPanel.visible()) {
    const POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    const HWND under = ::WindowFromPoint(at);
    const HWND panel = algorithmPanel.window();
    if (under == panel || ::IsChild(panel, under)) {
      ::SendMessageW(panel, WM_MOUSEWHEEL, message.wParam, message.lParam);
      return;
    }
  }
  // The accelerators' commands go to the main window, whichever of its
  // controls has the focus.
  if (forMainWindow && ::TranslateAcceleratorA(mainWindow, accelerators, &message)) return;
  if (!forMainWindow && ::TranslateAcceleratorA(message.hwnd, accelerators, &message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageA(&message);
}

void CheckToolItem(HWND mainWindowHandle, int command, bool checked) {
  ::CheckMenuItem(::GetMenu(mainWindowHandle), static_cast<UINT>(command),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool PickColor(ColorRef& color, HWND owner) {
  // Custom colours the user defines are not carried to the next call.
  COLORREF customColors[16] = {};
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = owner;
  choose.rgbResult = color;
  choose.lpCustColors = customColors;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  if (!::ChooseColorA(&choose)) return false;
  color = choose.rgbResult;
  return true;
}
