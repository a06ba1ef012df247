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

// {"popups":[{"text":"&File","items":[{"text":..,"command":..,"kind":
// "command"|"check"|"separator"|"submenu","checked":..,"shortcut":..}]}],
//  "accelerators":[{"character":"?","command":104}]}
std::string MenuJson();

// [{"id":..,"caption":..,"x":..,"y":..,"width":..,"height":..,"font":..,
//   "points":..,"russian":..,"controls":[{"id":..,"kind":..,"text":..,
//   "x":..,"y":..,"width":..,"height":..,"maxLength":..}]}]
std::string DialogTemplatesJson();

}  // namespace velnor::web
