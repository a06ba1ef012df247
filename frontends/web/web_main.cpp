// The browser front-end: the core, the shell model and the teaching features
// compiled to WebAssembly, with a page of its own (site/) as the window.
//
// Implemented here, as thin adapters:
//   - ShellHost: invalidation, menu check marks, the colour picker, the
//     modal dialogs and message boxes, the end of the program;
//   - DialogControls over the page's HTML dialogs;
//   - the field picture: the shell's kept picture (shell/field_picture.h),
//     whose pixels the page puts on a canvas one to one; texts go to the
//     canvas (the collecting text hook); the help line the model answers;
//   - the fill's pause before each span, routed to emscripten_sleep so the
//     page shows the fill growing and stays responsive; Esc finishes it;
//   - the exports the page calls (extern "C", below).
// Left to the shell model: every rule of the menus, tools, mouse and
// dialogs. Left to the page: the DOM (menu bar, dialogs), keys and pointer
// input, which it forwards as the commands and events the model takes.
//
// Modal calls (RunDialog, PickColor, ShowNotice) and the pause suspend the
// C++ caller with Asyncify; the exports that can reach one are called from
// the page with {async: true}, one at a time.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "frontends/web/json_writer.h"
#include "frontends/web/web_imports.h"
#include "frontends/web/web_menu.h"
#include "frontends/web/web_text_hook.h"
#include "shell/commands.h"
#include "shell/core_field.h"
#include "shell/dialog_templates.h"
#include "shell/field_picture.h"
#include "shell/shell_model.h"
#include "teaching/teaching.h"

namespace velnor::web {
namespace {

// The open dialog's controls, which live in the page.
class PageDialogControls final : public DialogControls {
 public:
  std::string Text(int controlId) const override {
    char* text = velnor_js_dialog_text(controlId);
    std::string result(text);
    std::free(text);
    return result;
  }
  void SetText(int controlId, std::string_view text) override {
    velnor_js_dialog_set_text(controlId, std::string(text).c_str());
  }
  bool IsChecked(int controlId) const override { return velnor_js_dialog_checked(controlId) != 0; }
  void SetChecked(int controlId, bool checked) override {
    velnor_js_dialog_set_checked(controlId, checked ? 1 : 0);
  }
};

// ColorRef 0x00BBGGRR to the canvas's 0xRRGGBB.
int ToRgb(ColorRef color) {
  return static_cast<int>(((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
}

class WebProgram final : public ShellHost {
 public:
  WebProgram() { field_.SetSpanPauseFunction(&WebProgram::PauseBeforeSpan); }

  Shell& shell() { return shell_; }
  Teaching& teaching() { return teaching_; }
  const RasterField& field() const { return field_; }

  // --- ShellHost ------------------------------------------------------------

  bool PickColor(ColorRef& color, void* owner) override {
    const int chosen = velnor_js_pick_color(static_cast<int>(color), owner != nullptr ? 1 : 0);
    if (chosen < 0) return false;
    color = static_cast<ColorRef>(chosen);
    return true;
  }
  void Invalidate() override { velnor_js_invalidate(); }
  void SetMenuCheck(int command, bool checked) override {
    velnor_js_set_menu_check(command, checked ? 1 : 0);
  }
  void RunDialog(int dialogId) override;
  void DestroyMainWindow() override { velnor_js_destroy_main_window(); }
  void ShowNotice(std::string_view message) override {
    velnor_js_message_box(std::string(kWindowTitle).c_str(), std::string(message).c_str());
  }

  // --- The field picture ------------------------------------------------------

  // Paints the field for a w x h field area when anything it shows changed
  // since the last call; answers whether it did. The help line is the page's
  // to draw on top, so it does not count.
  bool RenderField(int width, int height) {
    const int renders = picture_.renderCount();
    const PixelSurface& surface =
        picture_.Render(width, height, kEmptyCell,
                        FieldRevisions{shell_.fieldRevision(), teaching_.revision(), spansShown_},
                        &textHook_, [this](DrawSurface& target, int w, int h) {
                          textHook_.Clear();
                          shell_.PaintField(target, w, h);
                        });
    if (picture_.renderCount() == renders) return false;
    // The canvas wants bytes R, G, B, A; the surface holds 0xFFRRGGBB.
    rgba_.resize(static_cast<std::size_t>(surface.width()) * surface.height());
    const Pixel* source = surface.pixels();
    for (std::size_t i = 0; i < rgba_.size(); ++i) {
      const Pixel p = source[i];
      rgba_[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
    texts_ = textHook_.Json();
    return true;
  }
  const std::uint32_t* rgba() const { return rgba_.data(); }
  const std::string& texts() const { return texts_; }

  // x0, y0, x1, y1 of the help line to stroke, its pen colour as 0xRRGGBB
  // and its pen width; a width of 0 when there is none to stroke.
  const int* HelpLineState() {
    const std::optional<HelpLineStroke> stroke = shell_.HelpLineToStroke();
    const HelpLineStroke shown = stroke.value_or(HelpLineStroke{});
    helpLineState_[0] = shown.x0;
    helpLineState_[1] = shown.y0;
    helpLineState_[2] = shown.x1;
    helpLineState_[3] = shown.y1;
    helpLineState_[4] = ToRgb(shown.color);
    helpLineState_[5] = stroke ? shown.width : 0;
    return helpLineState_;
  }

  // --- The fill's pause ---------------------------------------------------------

  void BeginEvent() { finishFill_ = false; }
  void FinishFill() { finishFill_ = true; }

 private:
  // Each span is shown as it is filled: the pause repaints, then lets the
  // browser run until the pause is over, unless the user asked to finish.
  static void PauseBeforeSpan(std::chrono::milliseconds pause);

  RasterField field_;
  CoreField core_{field_};
  Teaching teaching_{core_};
  // Paints and draws through the teaching field: every operation is
  // recorded, and a replay shows through the ordinary paint.
  Shell shell_{teaching_.field(), *this};
  FieldPicture picture_;
  CollectingTextHook textHook_;
  std::vector<std::uint32_t> rgba_;
  std::string texts_ = "[]";
  unsigned spansShown_ = 0;
  bool finishFill_ = false;
  int helpLineState_[6] = {};
};

WebProgram* program = nullptr;

void WebProgram::PauseBeforeSpan(std::chrono::milliseconds pause) {
  ++program->spansShown_;
  program->Invalidate();
  if (program->finishFill_) return;
  emscripten_sleep(static_cast<unsigned>(pause.count()));
}

void WebProgram::RunDialog(int dialogId) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(dialogId);
  if (dialogTemplate == nullptr) return;
  PageDialogControls controls;
  velnor_js_dialog_open(dialogId);
  shell_.OnDialogInit(dialogId, controls);
  // The dialog's own message loop: one button at a time, like the dialog
  // manager's, so that a colour picker opened from it waits in turn.
  for (;;) {
    const int button = velnor_js_dialog_wait(dialogId);
    if (button == kIdCancel) break;
    if (button != kIdOk) {
      shell_.OnDialogButton(dialogId, button, &controls);
      continue;
    }
    if (dialogId == kDlgAbout) break;
    const DialogOutcome outcome = shell_.OnDialogOk(dialogId, controls);
    if (!outcome.message.empty()) {
      velnor_js_message_box(std::string(dialogTemplate->caption).c_str(), outcome.message.c_str());
    }
    if (outcome.close) break;
  }
  velnor_js_dialog_close(dialogId);
}

const std::string& StaticText(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept;
}

}  // namespace
}  // namespace velnor::web

using velnor::web::program;

extern "C" {

EMSCRIPTEN_KEEPALIVE void velnor_start() {
  if (program != nullptr) return;
  program = new velnor::web::WebProgram();
  program->shell().OnCreate();
}

EMSCRIPTEN_KEEPALIVE const char* velnor_menu_json() {
  return velnor::web::StaticText(velnor::web::MenuJson()).c_str();
}

EMSCRIPTEN_KEEPALIVE const char* velnor_dialogs_json() {
  return velnor::web::StaticText(velnor::web::DialogTemplatesJson()).c_str();
}

EMSCRIPTEN_KEEPALIVE int velnor_render(int width, int height) {
  return program->RenderField(width, height) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* velnor_pixels() { return program->rgba(); }

EMSCRIPTEN_KEEPALIVE const char* velnor_texts_json() { return program->texts().c_str(); }

EMSCRIPTEN_KEEPALIVE const int* velnor_help_line() { return program->HelpLineState(); }

EMSCRIPTEN_KEEPALIVE void velnor_left_press(int x, int y) { program->shell().OnLeftPress(x, y); }

EMSCRIPTEN_KEEPALIVE void velnor_mouse_move(int x, int y, int leftHeld) {
  program->shell().OnMouseMove(x, y, leftHeld != 0);
}

// Async: the release may run a polygon fill with its pauses, or a notice.
EMSCRIPTEN_KEEPALIVE void velnor_left_release(int x, int y) {
  program->BeginEvent();
  program->shell().OnLeftRelease(x, y);
}

// Async: closing a polygon fills it.
EMSCRIPTEN_KEEPALIVE void velnor_right_press() {
  program->BeginEvent();
  program->shell().OnRightPress();
}

// Async: a command may open a dialog or the colour picker.
EMSCRIPTEN_KEEPALIVE int velnor_command(int command) {
  program->BeginEvent();
  return program->shell().OnCommand(command) ? 1 : 0;
}

// The remaining spans of a running fill are filled without pauses.
EMSCRIPTEN_KEEPALIVE void velnor_finish_fill() { program->FinishFill(); }

// What the page's tests and benchmark read: size, cell size, tool, colour.
EMSCRIPTEN_KEEPALIVE const char* velnor_state_json() {
  const RasterField& field = program->field();
  const velnor::Shell& shell = program->shell();
  return velnor::web::StaticText("{\"size\":" + std::to_string(field.size) +
                                 ",\"cellSize\":" + std::to_string(field.cellSize) +
                                 ",\"gridColor\":" + std::to_string(field.gridColor) +
                                 ",\"currentTool\":" + std::to_string(shell.currentTool) +
                                 ",\"currentColor\":" + std::to_string(shell.currentColor) + "}")
      .c_str();
}

}  // extern "C"
