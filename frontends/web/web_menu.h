// The page's menu bar and dialogs, as JSON built from the shared tables
// (shell/commands.h, shell/dialog_templates.h, teaching/view_menu.h), so the
// page carries no copy of a menu text, command number or control.
#pragma once

#include <string>
#include <string_view>

namespace velnor::web {

// The shortcut the web menu shows and answers for a portable shortcut
// ("Ctrl+N"): the same one, except where the browser keeps the key for
// itself and a page never receives it.
std::string_view WebShortcut(std::string_view portable);

// Whether command is an item of the shell's menus (shell/commands.h): those
// are always enabled; the View menu's states are the teaching controller's.
bool IsShellMenuCommand(int command);
// Whether command is an item of the Edit menu (edit/edit_menu.h), whose
// states and texts are the edit controller's.
bool IsEditMenuCommand(int command);

// {"popups":[{"text":"&File","items":[{"text":..,"command":..,"kind":
// "command"|"check"|"radio"|"separator"|"submenu","checked":..,"shortcut":..,
// "shortcuts":[every key that runs it, the shown one first],"statusTip":..}]}],
// (radio: the tools, whose one check mark the shell model moves),
//  "accelerators":[{"character":"?","command":104}]}
std::string MenuJson();

// [{"id":..,"caption":..,"x":..,"y":..,"width":..,"height":..,"font":..,
//   "points":..,"russian":..,"controls":[{"id":..,"kind":..,"text":..,
//   "x":..,"y":..,"width":..,"height":..,"maxLength":..}]}]
std::string DialogTemplatesJson();

}  // namespace velnor::web
