// The Win32 front-end's functions and globals, shared by WinMain (velnor.cpp)
// and the tests, which drive the real window and dialog procedures.
#pragma once

#include <optional>
#include <string_view>

#include "app/app.h"
#include "frontends/win32/win32_api.h"

class AlgorithmPanel;
class StatusBar;
class WritesPanel;

// --- Shell globals of the Win32 program ------------------------------------

extern char windowTitle[100];      // string 103, the main window's caption
extern char windowClassName[100];  // string 109, the window class's name
extern HINSTANCE appInstance;      // saved by CreateMainWindow; dialogs load from it

// The one app object (constructed before WinMain, released after it),
// which owns the field and everything over it, and its parts.
velnor::App& TheApp();
RasterField& TheField();
velnor::Shell& TheShell();
// The controller of the "&Edit" popup.
velnor::EditController& TheEditController();
// The record of every operation, and the controller that decides the View
// menu, the panel and the overlays.
velnor::Teaching& TheTeaching();
velnor::TeachingController& TheController();
// The main window while it exists, else nullptr.
HWND MainWindow();
// The "&Edit" popup inserted after "&File", or nullptr.
HMENU EditMenu();

// The views the teaching controller drives.
WritesPanel& TheWritesPanel();
AlgorithmPanel& TheAlgorithmPanel();
StatusBar& TheStatusBar();
// The part of the client area the field is laid out in: what the status
// bar and the panels' column (Writes above Algorithm) leave of it, from the
// top-left corner.
RECT FieldArea();
// The "&View" popup inserted before "&Help", or nullptr.
HMENU ViewMenu();
// The Compare submenu, filled afresh each time it opens.
HMENU CompareMenu();
// Brings every teaching view (menu states, panel, status bar, timer, the
// field's overlays) in line with the controller.
void SyncTeaching();

// --- Start-up and the main window ------------------------------------------

// Loads windowTitle and windowClassName from the string table.
void LoadWindowStrings(HINSTANCE instance);
void RegisterMainClass(HINSTANCE instance);
// Creates, shows and paints the main window; false when creation failed.
bool CreateMainWindow(HINSTANCE instance, int showCommand);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// One turn of the message loop for a message just taken from the queue: the
// View keys first, then the accelerators, then translation and dispatch.
void HandleMessage(MSG& message, HACCEL accelerators);

// A View key as the menu shows it ("Ctrl+Shift+E", "Space", "Esc"): the
// virtual key and the modifiers it must be pressed with.
struct ViewKey {
  UINT virtualKey = 0;
  bool control = false;
  bool shift = false;
  bool alt = false;
};
ViewKey ParseViewKey(std::string_view shortcut);
// The View command of a key press, if it is one of the View keys and its
// item is enabled now; the key is then the command's and nothing else's.
std::optional<int> ViewCommandForKey(UINT virtualKey, bool control, bool shift, bool alt);

// The menu side of the model's CheckToolItem: sets or removes the check mark
// of command's item, in whichever popup it stands.
void CheckToolItem(HWND mainWindow, int command, bool checked);
// The system colour dialog: opened fully on color, with a fresh table of 16
// black custom colours; on OK stores the choice in color and answers true.
bool PickColor(ColorRef& color, HWND owner);

// --- Dialogs (dialogs.cpp) ---------------------------------------------------

// Runs dialog dialogId modally from appInstance, owned by owner.
void RunDialog(int dialogId, HWND owner);

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LineDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CircleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FilterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
