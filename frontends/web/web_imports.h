// What the C++ side of the page asks of its JavaScript side (site/app.js
// installs the handlers as Module.velnorUi before the module starts). The
// calls marked async suspend the C++ caller with Asyncify until the page
// answers; the browser keeps running meanwhile.
#pragma once

// The async ones are imported under the name EM_ASYNC_JS gives them, which
// every caller must see too.

extern "C" {

void velnor_js_invalidate();
// The status line's tool part may have to follow the program.
void velnor_js_tool_status_changed();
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

// --- The teaching features -------------------------------------------------

// Menus, overlays, the Writes panel, the status line or the replay timer may
// have to follow the program.
void velnor_js_teaching_changed();
void velnor_js_show_writes_panel(int shown);
void velnor_js_show_algorithm_panel(int shown);
// The write numbers to select, count of them.
void velnor_js_select_write_rows(const double* numbers, int count);
// Async: the number, or NaN when the user cancels.
double velnor_js_ask_number(const char* title, const char* label, int value, int minimum,
                            int maximum)
    __attribute__((import_module("env"), import_name("__asyncjs__velnor_js_ask_number")));
// Async: the file name chosen (malloc'd for the caller to free), or null on
// cancel.
char* velnor_js_ask_save_path(const char* title, const char* defaultName)
    __attribute__((import_module("env"), import_name("__asyncjs__velnor_js_ask_save_path")));
// Async: offers pixels (0xFFRRGGBB, width x height) as a PNG download;
// answers the reason it failed (malloc'd), empty on success.
char* velnor_js_save_image(const unsigned* pixels, int width, int height, const char* name)
    __attribute__((import_module("env"), import_name("__asyncjs__velnor_js_save_image")));
// Offers bytes as a download; answers the reason it failed (malloc'd).
char* velnor_js_save_bytes(const char* bytes, int size, const char* name);
// Opens a document of the program's folder (the user's guide) in a tab of
// its own; 0 when the browser refused the tab.
int velnor_js_open_document(const char* path);
// Draws text with the canvas's font into a 0xFFRRGGBB buffer, black on an
// opaque white box, clipped to the buffer.
void velnor_js_draw_text(unsigned* pixels, int width, int height, int x, int y, int centered,
                         const char* text);
}
