// Drives the real program in-process for the Win32 tests: a dialog driver
// that answers modal dialogs as they open (filling fields, pressing
// buttons), a capture of the main window's client area by WM_PRINTCLIENT,
// and the pixel geometry of cells.
#pragma once

#include <colordlg.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "frontends/win32/check.h"
#include "frontends/win32/field_painter.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/win32_api.h"

namespace driver {

inline std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  return text;
}

inline std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// Presses a button the way a click does, once the dialog's loop gets to it:
// nothing here may run a nested modal loop inside the driver's timer.
inline void Press(HWND dialog, int id) {
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

inline void SetText(HWND dialog, int id, const wchar_t* text) {
  ::SetDlgItemTextW(dialog, id, text);
}

// Answers modal dialogs, step by step, from a thread timer that every modal
// loop dispatches. A step acts on the one enabled dialog of the thread once
// it differs from the dialog the previous step acted on (or that one has
// gone), so a dialog that comes back after a nested one gets its next step.
class DialogDriver {
 public:
  struct Step {
    std::wstring caption;  // the caption the dialog must have
    std::function<void(HWND)> act;
  };

  static DialogDriver& Instance() {
    static DialogDriver driver;
    return driver;
  }

  void Expect(const std::wstring& caption, std::function<void(HWND)> act) {
    steps_.push_back({caption, std::move(act)});
  }
  // The colour dialog: chooses red, green, blue and presses OK.
  void ExpectColor(int red, int green, int blue) {
    Expect(L"Color", [=](HWND dialog) {
      ::SetDlgItemInt(dialog, COLOR_RED, static_cast<UINT>(red), FALSE);
      ::SetDlgItemInt(dialog, COLOR_GREEN, static_cast<UINT>(green), FALSE);
      ::SetDlgItemInt(dialog, COLOR_BLUE, static_cast<UINT>(blue), FALSE);
      Press(dialog, IDOK);
    });
  }
  void ExpectAndPress(const std::wstring& caption, int button) {
    Expect(caption, [=](HWND dialog) { Press(dialog, button); });
  }

  // Every expected step ran and no dialog came unasked.
  bool Finished() {
    const bool ok = steps_.empty() && unexpected_.empty();
    for (const std::wstring& caption : unexpected_)
      std::printf("    unexpected dialog \"%s\"\n", Narrow(caption).c_str());
    for (const Step& step : steps_)
      std::printf("    dialog \"%s\" never came\n", Narrow(step.caption).c_str());
    steps_.clear();
    unexpected_.clear();
    return ok;
  }

  void Start() { ::SetTimer(nullptr, 0, 20, &DialogDriver::Tick); }

 private:
  static BOOL CALLBACK FindEnabledDialog(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (std::wstring(className) == L"#32770" && ::IsWindowVisible(window) &&
        ::IsWindowEnabled(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { Instance().OnTick(); }

  void OnTick() {
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindEnabledDialog,
                        reinterpret_cast<LPARAM>(&dialog));
    if (dialog == nullptr) {
      idleTicks_ = 0;
      return;
    }
    if (dialog == lastActed_ && ::IsWindow(lastActed_)) {
      // Still the dialog just answered: give it time, but not for ever.
      if (++idleTicks_ > 150) CloseUnasked(dialog);
      return;
    }
    idleTicks_ = 0;
    lastActed_ = dialog;
    if (steps_.empty()) {
      CloseUnasked(dialog);
      return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    const std::wstring caption = WindowText(dialog);
    if (caption != step.caption) {
      std::printf("    expected dialog \"%s\", got \"%s\"\n", Narrow(step.caption).c_str(),
                  Narrow(caption).c_str());
      check::Record(false, __FILE__, __LINE__, "the expected dialog opened");
      Press(dialog, IDCANCEL);
      return;
    }
    step.act(dialog);
  }

  void CloseUnasked(HWND dialog) {
    unexpected_.push_back(WindowText(dialog));
    Press(dialog, IDCANCEL);
  }

  std::deque<Step> steps_;
  std::vector<std::wstring> unexpected_;
  HWND lastActed_ = nullptr;
  int idleTicks_ = 0;
};

// --- The main window as the tests see it -------------------------------------

inline void Command(int command) {
  ::SendMessageA(MainWindow(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

inline LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

// A pixel inside cell (x, y) with the cell size of the last paint: the middle
// of the cell, or with offset 1 its top-left interior pixel.
inline POINT CellPixel(int x, int y, int offset = -1) {
  const RasterField& field = TheField();
  const int cs = field.cellSize;
  const int h = field.size / 2;
  const int left = 20 + cs * (x + h + 1);
  const int top = 20 + cs * (h - y + 1);
  return offset < 0 ? POINT{left + cs / 2, top + cs / 2} : POINT{left + offset, top + offset};
}

struct Capture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  ColorRef At(int x, int y) const {  // as a ColorRef, for comparing with cell colours
    const Pixel p = pixels[static_cast<std::size_t>(y) * width + x];
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
  }
  ColorRef At(POINT p) const { return At(p.x, p.y); }
};

// The client area as the window paints it, through WM_PRINTCLIENT.
inline Capture CaptureClient() {
  RECT client{};
  ::GetClientRect(MainWindow(), &client);
  Capture capture;
  capture.width = client.right;
  capture.height = client.bottom;
  const HDC screen = ::GetDC(nullptr);
  {
    DibCanvas canvas(screen, capture.width, capture.height);
    ::SendMessageA(MainWindow(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
    ::GdiFlush();
    capture.pixels.assign(canvas.bits(),
                          canvas.bits() + static_cast<std::size_t>(capture.width) * capture.height);
  }
  ::ReleaseDC(nullptr, screen);
  return capture;
}

// Creates the real main window from the real resources, as WinMain does, and
// starts the dialog driver.
inline bool StartProgram() {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  LoadWindowStrings(instance);
  RegisterMainClass(instance);
  DialogDriver::Instance().Start();
  return CreateMainWindow(instance, SW_SHOWNORMAL);
}

// Lets pending messages (the first paint among them) reach the window.
inline void Pump() {
  MSG message;
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

// The main of a test program that drives the real window: start it, let its
// first paint through, then run the checks.
inline int RunWindowChecks(int argc, char** argv) {
  if (!StartProgram()) {
    std::printf("the main window was not created\n0 passed, 1 failed\n");
    return 1;
  }
  Pump();
  return check::RunChecks(argc, argv);
}

}  // namespace driver
