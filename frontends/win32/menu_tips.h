// The menus' status tips: while a menu item that has one is highlighted
// (WM_MENUSELECT), the status bar shows it alone; once the menu closes, the
// bar's parts come back.
#pragma once

#include <string>

#include "frontends/win32/win32_api.h"
#include "teaching/teaching_controller.h"

// The tip of an item: of a View item, the Compare submenu, a sibling in it
// or "End comparison"; empty for an item without one.
std::string MenuItemTip(int command, const velnor::TeachingController& controller);

// WM_MENUSELECT and WM_EXITMENULOOP of the main window.
void OnMenuSelect(WPARAM wParam, LPARAM lParam);
void OnExitMenuLoop();
