// What the C++ side of the page asks of its JavaScript side (site/app.js
// installs the handlers as Module.velnorUi before the module starts). The
// calls marked async suspend the C++ caller with Asyncify until the page
// answers; the browser keeps running meanwhile.
#pragma once

// The async ones are imported under the name EM_ASYNC_JS gives them, which
// every caller must see too.

extern "C" {

void velnor_js_invalidate();
void velnor_js_set_menu_check(int command, int checked);
void velnor_js_destroy_main_window();

// Async: resolves with the chosen colour (0x00BBGGRR), or -1 on cancel.
int velnor_js_pick_color(int color, int fromDialog)
    __attribute__((import_module("env"), import_name("__asyncjs__velnor_js_pick_color")));
// Async: a message box with one OK button.
void velnor_js_message_box(const char* caption, const char* message)
    __attribute__((import_module("env"), import_name("__asyncjs__velnor_js_message_box")));

void velnor_js_dialog_open(int dialogId);
// Async: the id of the next button the user presses (kIdCancel for Esc and
// the close box).
int velnor_js_dialog_wait(int dialogId)
    __attribute__((import_module("env"), import_name("__asyncjs__velnor_js_dialog_wait")));
void velnor_js_dialog_close(int dialogId);
// A control's text, allocated with malloc for the caller to free.
char* velnor_js_dialog_text(int controlId);
void velnor_js_dialog_set_text(int controlId, const char* text);
int velnor_js_dialog_checked(int controlId);
void velnor_js_dialog_set_checked(int controlId, int checked);
}
