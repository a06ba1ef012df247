// The page's menu bar and dialogs, as typed values built from the shared
// tables (shell/commands.h, shell/dialog_templates.h, teaching/view_menu.h,
// edit/edit_menu.h), so the page carries no copy of a menu text, command
// number or control.
#pragma once

#include <emscripten/val.h>

#include <string_view>

#include "frontends/web/web_values.h"

namespace velnor::web {

// The shortcut the web menu shows and answers for a portable shortcut
// ("Ctrl+N"): the same one, except where the browser keeps the key for
// itself and a page never receives it.
std::string_view WebShortcut(std::string_view portable);

// The menu bar's popups in their order (the View popup before "&Help", the
// Edit popup after "&File"), the accelerators and the replay buttons.
MenuTable PageMenuTable();

// Every dialog's template, as an array of DialogEntry.
emscripten::val PageDialogTemplates();

}  // namespace velnor::web
