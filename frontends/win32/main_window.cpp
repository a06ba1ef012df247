#include "frontends/win32/main_window.h"

#include <string>
#include <string_view>

#include "frontends/win32/field_painter.h"
#include "frontends/win32/resource.h"
#include "shell/commands.h"
#include "shell/core_field.h"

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

HWND mainWindow = nullptr;

// What only the window system can do for the model.
class Win32Host final : public velnor::ShellHost {
 public:
  bool PickColor(ColorRef& color, void* owner) override {
    return ::PickColor(color, owner != nullptr ? static_cast<HWND>(owner) : mainWindow);
  }
  void Invalidate() override {
    // With no window, InvalidateRect would repaint every window on the desktop.
    if (mainWindow != nullptr) ::InvalidateRect(mainWindow, nullptr, TRUE);
  }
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
};

// Constructed in this order before WinMain runs, destroyed after it returns
// (the field's storage last).
RasterField rasterField;
velnor::CoreField coreField(rasterField);
Win32Host host;
velnor::Shell shellModel(coreField, host);
FieldPainter painter;

void PaintClient(HWND window, HDC dc) {
  RECT client{};
  ::GetClientRect(window, &client);
  painter.Paint(
      dc, client.right, client.bottom, velnor::FieldRevisions{shellModel.fieldRevision()},
      [](DrawSurface& surface, int width, int height) {
        shellModel.PaintField(surface, width, height);
      },
      shellModel.HelpLineToStroke());
}

}  // namespace

RasterField& TheField() { return rasterField; }
velnor::Shell& TheShell() { return shellModel; }
HWND MainWindow() { return mainWindow; }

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
  // y is ignored when x is CW_USEDEFAULT; the class menu applies.
  const HWND window = ::CreateWindowExA(0, windowClassName, windowTitle, WS_OVERLAPPEDWINDOW,
                                        CW_USEDEFAULT, 0, velnor::kWindowWidth,
                                        velnor::kWindowHeight, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return false;
  ::ShowWindow(window, showCommand);
  // Paint at once, so that the cell size is known before the first mouse message.
  ::UpdateWindow(window);
  return true;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Mouse positions: the low and high 16 bits, read as unsigned.
  const int x = LOWORD(lParam);
  const int y = HIWORD(lParam);
  switch (message) {
    case WM_CREATE:
      mainWindow = window;
      shellModel.OnCreate();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = ::BeginPaint(window, &paint);
      PaintClient(window, dc);
      ::EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:  // a capture of the client area, drawn as a paint would
      PaintClient(window, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      shellModel.OnLeftPress(x, y);
      return 0;
    case WM_MOUSEMOVE:
      shellModel.OnMouseMove(x, y, (wParam & MK_LBUTTON) != 0);
      return 0;
    case WM_LBUTTONUP:
      shellModel.OnLeftRelease(x, y);
      return 0;
    case WM_RBUTTONDOWN:
      shellModel.OnRightPress();
      return 0;
    case WM_COMMAND:
      if (shellModel.OnCommand(LOWORD(wParam))) return 0;
      break;
    case WM_SYSCHAR:
      // Alt with "?" or "/" where TranslateAcceleratorA has not already made
      // them the About command: Wine's matches character-code entries with
      // Alt only on key-down messages, which never carry these codes.
      if ((lParam & (1 << 29)) != 0) {
        for (const velnor::Accelerator& accelerator : velnor::kAccelerators) {
          if (wParam == static_cast<WPARAM>(static_cast<unsigned char>(accelerator.character))) {
            shellModel.OnCommand(accelerator.command);
            return 0;
          }
        }
      }
      break;
    case WM_DESTROY:
      mainWindow = nullptr;
      ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

void HandleMessage(MSG& message, HACCEL accelerators) {
  if (::TranslateAcceleratorA(message.hwnd, accelerators, &message)) return;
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
