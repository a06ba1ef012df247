// Velnor for Windows: the Win32 front-end over the shell model.
//
// Adapted here (frontends/win32/):
//   - start-up: the strings, the window class, the 750 x 500 main window,
//     the accelerators and the message loop (WinMain, RegisterMainClass,
//     CreateMainWindow);
//   - MainWindowProc: WM_CREATE, WM_PAINT and WM_PRINTCLIENT, the mouse
//     messages, WM_COMMAND and WM_DESTROY, each handed to the model;
//   - painting: the shell's kept field picture, its texts drawn by
//     SetTextAlign and TextOutA into its pixels through a DIB section, the
//     help line the model answers with a GDI pen, one BitBlt
//     (field_painter.cpp);
//   - the menu's check mark (CheckToolItem) and the colour dialog
//     (PickColor, ChooseColorA);
//   - the seven dialogs from the resource script (velnor.rc), opened with
//     DialogBoxParamW so that their Cyrillic texts survive any code page,
//     and the Setup refusal shown in a message box (dialogs.cpp).
//
// Left to the shell model (shell/): the tools and their bindings, every
// mouse rule, the help line, its colour and when it shows, tool selection
// and which tools ask for a colour, every menu command, the dialogs' rules
// (number reading, buffer cuts, colours reset to black, the Setup bound and
// its message, the filter's mask), when the field must be repainted and the
// kept field picture. The scan-line fill's
// 10 ms pause is the core's own (std::this_thread::sleep_for).
//
// Missing here, present in the Qt program: [ ] the "&View" popup and its
// teaching features (replay, the Writes panel, inspect, write numbers,
// compare, export of image and writes), [ ] the status bar.
#include "frontends/win32/main_window.h"
#include "frontends/win32/resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  LoadWindowStrings(instance);
  RegisterMainClass(instance);
  if (!CreateMainWindow(instance, showCommand)) return 0;
  const HACCEL accelerators = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));

  MSG message{};
  // GetMessageA answers 0 for the quit message (and -1 only on an error,
  // which ends the loop as well rather than spinning).
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) HandleMessage(message, accelerators);
  return static_cast<int>(message.wParam);
}
