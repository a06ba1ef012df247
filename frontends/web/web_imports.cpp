#include "frontends/web/web_imports.h"

#include <emscripten/emscripten.h>

// Every handler lives in the page (Module.velnorUi); these are the seams.
// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off

EM_JS(void, velnor_js_invalidate, (), { Module.velnorUi.invalidate(); });

EM_JS(void, velnor_js_set_menu_check, (int command, int checked),
      { Module.velnorUi.setMenuCheck(command, checked !== 0); });

EM_JS(void, velnor_js_destroy_main_window, (), { Module.velnorUi.destroyMainWindow(); });

EM_ASYNC_JS(int, velnor_js_pick_color, (int color, int fromDialog),
            { return await Module.velnorUi.pickColor(color, fromDialog !== 0); });

EM_ASYNC_JS(void, velnor_js_message_box, (const char* caption, const char* message),
            { await Module.velnorUi.messageBox(UTF8ToString(caption), UTF8ToString(message)); });

EM_JS(void, velnor_js_dialog_open, (int dialogId), { Module.velnorUi.openDialog(dialogId); });

EM_ASYNC_JS(int, velnor_js_dialog_wait, (int dialogId),
            { return await Module.velnorUi.waitDialog(dialogId); });

EM_JS(void, velnor_js_dialog_close, (int dialogId), { Module.velnorUi.closeDialog(dialogId); });

EM_JS(char*, velnor_js_dialog_text, (int controlId), {
  const text = Module.velnorUi.dialogText(controlId);
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

EM_JS(void, velnor_js_dialog_set_text, (int controlId, const char* text),
      { Module.velnorUi.setDialogText(controlId, UTF8ToString(text)); });

EM_JS(int, velnor_js_dialog_checked, (int controlId),
      { return Module.velnorUi.dialogChecked(controlId) ? 1 : 0; });

EM_JS(void, velnor_js_dialog_set_checked, (int controlId, int checked),
      { Module.velnorUi.setDialogChecked(controlId, checked !== 0); });
// clang-format on
