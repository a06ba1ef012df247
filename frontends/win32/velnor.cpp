// Velnor for Windows: the Win32 front-end over the shell model.
//
// Adapted here (frontends/win32/):
//   - start-up: the strings, the window class, the 750 x 500 main window,
//     the accelerators and the message loop (WinMain, RegisterMainClass,
//     CreateMainWindow, HandleMessage);
//   - MainWindowProc: WM_CREATE, WM_SIZE, WM_PAINT and WM_PRINTCLIENT, the
//     mouse messages, WM_SETCURSOR, WM_TIMER, WM_INITMENUPOPUP,
//     WM_MENUSELECT, WM_EXITMENULOOP, WM_COMMAND and WM_DESTROY, the input
//     among them handed to the app object;
//   - painting: the shell's kept field picture, its texts drawn by
//     SetTextAlign and TextOutA into its pixels through a DIB section, the
//     teaching overlays on a copy of it (write numbers by GDI in a font
//     sized to the cell), the help line the model answers with a GDI pen,
//     one BitBlt (field_painter.cpp); the field is laid out in what the
//     status bar and the Writes panel leave of the client area;
//   - the menu's check mark (CheckToolItem) and the colour dialog
//     (PickColor, ChooseColorA);
//   - the seven dialogs from the resource script (velnor.rc), opened with
//     DialogBoxParamW so that their Cyrillic texts survive any code page,
//     and the Setup refusal shown in a message box (dialogs.cpp);
//   - [x] the "&View" popup, inserted before "&Help" at run time from the
//     shared item list, its enable and check states, the Compare submenu
//     filled as it opens; the View keys matched in the message loop, only
//     for enabled items and never while a modal dialog is up;
//   - [x] the replay timer (SetTimer) at the controller's tick;
//   - [x] inspect mode: the question-mark cursor;
//   - [x] the Writes panel (writes_panel.cpp): the record's status, the
//     replay buttons with tooltips, position and speed trackbars, the
//     comparison legend, a virtual list view of the writes; shown with F9
//     beside the field, the window widened to make room;
//   - [x] the algorithm's columns in the Writes list, after "Where", made
//     afresh when the record's operation brings others; "?" in every column
//     but "#" for the writes still to come in Predict mode;
//   - [x] the Algorithm panel (algorithm_panel.cpp): static texts in a child
//     window that scrolls, the lit steps bold on yellow and marked, the lit
//     step and Predict's answer kept in sight, the wheel over it scrolling
//     it wherever the focus is (HandleMessage); shown with F8 beside the
//     field, under the Writes panel when both are open, the two sharing one
//     column;
//   - [x] the algorithm's structures over the field, drawn with the other
//     overlays into the pixel surface before the one BitBlt;
//   - [x] Predict mode: the pointing-hand cursor;
//   - [x] the status bar (status_bar.cpp): the cell under the mouse, why
//     write numbers do not show, the polygon being entered, the tool and
//     its colour with a swatch as the part's icon, the record (which gives
//     way to the polygon); a highlighted menu item's status tip over the
//     whole bar (WM_MENUSELECT, menu_tips.cpp);
//   - [x] the field area's words over the painted field (DrawTextW,
//     field_area_texts.cpp): the write-number notice beside the grid, and
//     what to do when the window is too small for the grid;
//   - [x] the "&Edit" popup (edit_popup.cpp), inserted after "&File" at
//     run time from the shared item list, its texts and enable states; its
//     keys matched in the message loop like the View keys; the undoable
//     field between the shell and the teaching field; Open and Save field
//     by GetOpenFileNameW and GetSaveFileNameW, PNG through WIC with the
//     size read from the IHDR chunk before any pixel is decoded, the text
//     entries by WIC's metadata writer or, where it writes none (Wine), as
//     tEXt chunks spliced in after IHDR (png_codec.cpp), the atomic save;
//   - [x] F1, the user's guide: the program's folder (GetModuleFileNameW)
//     and ShellExecuteW, Notepad where no program is known for Markdown
//     (desktop.cpp);
//   - [x] the exports: the scale asked in a dialog built in memory
//     (number_dialog.cpp), the path by GetSaveFileNameW (save_dialog.cpp),
//     PNG through WIC (png_codec.cpp), a temporary file beside the target
//     replaced with MoveFileExW (atomic_save.cpp), a failure in a message box;
//     the marks on an exported image with its write numbers and the
//     structures' labels drawn by GDI in the field's font (DrawOverlays).
//
// Left to the app object (app/app.h): building the field, the shell model,
// the undo layer and the controllers over one another; who takes each
// mouse event (Predict, inspect or the tool), from the press to its
// release; the one order in which a command is tried; every menu item's
// state; what the controllers learn of each repaint the models ask for.
//
// Left to the shell model (shell/): the tools and their bindings, every
// mouse rule, the help line, its colour and when it shows, tool selection
// and which tools ask for a colour, every menu command, the dialogs' rules
// (number reading, buffer cuts, colours reset to black, the Setup bound and
// its message, the filter's mask), when the field must be repainted and the
// kept field picture. The scan-line fill's
// 10 ms pause is the core's own (std::this_thread::sleep_for).
//
// Left to the teaching controller (teaching/teaching_controller.h): every
// View item's state and command, the overlays and their order, the replay
// bar's figures and the speed scale, what an inspect click, a Predict click
// and a list row mean, the Algorithm panel's texts and the algorithm's
// columns, and the export flow (the questions, the file names, the warning's
// text, the folder offered next time). The marks themselves are drawn by
// teaching/overlay_painter.h, the same for every front-end.
//
// Left to the edit controller (edit/edit_controller.h): the Edit items'
// states and texts, undo and redo, what an opened picture must be and why
// one is refused, the file names, the folder offered next time.
//
// Missing here, present in the Qt program: nothing.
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
