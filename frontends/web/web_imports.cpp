/*
 * Passes the program's requests to the page's handlers and converts what WebAssembly cannot carry
 * itself. Flags cross as 0 or 1, strings as UTF-8 pointers, and arrays as an address with a length
 * or size. Strings handed back are allocated with _malloc and become the C++ caller's to free. The
 * EM_ASYNC_JS functions suspend that caller until the handler's promise settles; the EM_JS ones
 * return at once.
 */
#include "frontends/web/web_imports.h"

#include <emscripten/emscripten.h>

// Every handler lives in the page (Module.velnorUi); these are the seams.
// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off

EM_JS(void, velnor_js_invalidate, (), { Module.velnorUi.invalidate(); });

EM_JS(void, velnor_js_tool_status_changed, (), { Module.velnorUi.toolStatusChanged(); });

EM_JS(void, velnor_js_set_menu_check, (int command, int checked),
      { Module.velnorUi.setMenuCheck(command, checked !== 0); });

EM_JS(void, velnor_js_destroy_main_window, (), { Module.velnorUi.destroyMainWindow(); });

// A colour never has its top bits set, which leaves negative answers free to mean cancel.
EM_ASYNC_JS(int, velnor_js_pick_color, (int color, int fromDialog),
            { return await Module.velnorUi.pickColor(color, fromDialog !== 0); });

EM_ASYNC_JS(void, velnor_js_message_box, (const char* caption, const char* message),
            { await Module.velnorUi.messageBox(UTF8ToString(caption), UTF8ToString(message)); });

EM_JS(void, velnor_js_dialog_open, (int dialogId), { Module.velnorUi.openDialog(dialogId); });

// RunDialog calls this in a loop between opening and closing, once for each button pressed.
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

EM_JS(void, velnor_js_teaching_changed, (), { Module.velnorUi.teachingChanged(); });

EM_JS(void, velnor_js_show_writes_panel, (int shown),
      { Module.velnorUi.showWritesPanel(shown !== 0); });

EM_JS(void, velnor_js_show_algorithm_panel, (int shown),
      { Module.velnorUi.showAlgorithmPanel(shown !== 0); });

// HEAPF64 is indexed in 8-byte steps: address 80 with a count of 2 reads elements 10 and 11.
// Array.from copies them because the caller's vector is gone after the call.
EM_JS(void, velnor_js_select_write_rows, (const double* numbers, int count),
      { Module.velnorUi.selectWriteRows(Array.from(HEAPF64.subarray(numbers >> 3, (numbers >> 3) + count))); });

// The result is a double so that NaN can stand for cancel; every int could be a real answer.
EM_ASYNC_JS(double, velnor_js_ask_number,
            (const char* title, const char* label, int value, int minimum, int maximum), {
  const answer = await Module.velnorUi.askNumber({ title: UTF8ToString(title),
    label: UTF8ToString(label), value, minimum, maximum });
  return answer === null ? NaN : answer;
});

// Null means cancelled and differs from an empty name, so the caller must test for it before
// taking the string.
EM_ASYNC_JS(char*, velnor_js_ask_save_path, (const char* title, const char* defaultName), {
  const answer = await Module.velnorUi.askSavePath(UTF8ToString(title), UTF8ToString(defaultName));
  if (answer === null) return 0;
  const size = lengthBytesUTF8(answer) + 1;
  const buffer = _malloc(size);
  stringToUTF8(answer, buffer, size);
  return buffer;
});

EM_ASYNC_JS(char*, velnor_js_save_image,
            (const unsigned* pixels, int width, int height, const char* name), {
  const reason = await Module.velnorUi.saveImage(HEAPU32.subarray(pixels >> 2,
    (pixels >> 2) + width * height), width, height, UTF8ToString(name));
  const size = lengthBytesUTF8(reason) + 1;
  const buffer = _malloc(size);
  stringToUTF8(reason, buffer, size);
  return buffer;
});

// The bytes are copied, so the download does not depend on the caller's buffer after the return.
EM_JS(char*, velnor_js_save_bytes, (const char* bytes, int size, const char* name), {
  const reason = Module.velnorUi.saveBytes(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name));
  const length = lengthBytesUTF8(reason) + 1;
  const buffer = _malloc(length);
  stringToUTF8(reason, buffer, length);
  return buffer;
});

// A view rather than a copy, as the drawing must land in the caller's own pixels.
EM_JS(void, velnor_js_draw_text,
      (unsigned* pixels, int width, int height, int x, int y, int centered, const char* text), {
  Module.velnorUi.drawTextInto(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height),
    width, height, x, y, centered !== 0, UTF8ToString(text));
});
EM_JS(int, velnor_js_open_document, (const char* path),
      { return Module.velnorUi.openDocument(UTF8ToString(path)) ? 1 : 0; });
// clang-format on
