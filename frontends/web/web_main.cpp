// The browser front-end: the core, the shell model and the teaching features
// compiled to WebAssembly, with a page of its own (site/) as the window.
//
// Implemented here, as thin adapters:
//   - ShellHost: invalidation, menu check marks, the colour picker, the
//     modal dialogs and message boxes, the end of the program;
//   - TeachingHost: the Writes and Algorithm panels, the number and
//     file-name prompts, PNG and CSV downloads, warnings, the field area's
//     size and font;
//   - DialogControls over the page's HTML dialogs;
//   - EditHost (web_edit.h): the file input and the download of a saved
//     field, with the browser's PNG codec; undo through the UndoableField
//     between the shell and the teaching field, as the desktop program has;
//   - the status line's texts (tool and colour, polygon lists, the
//     write-numbers notice) and the field area's message, as the shell and
//     the controller word them; the user's guide, embedded at
//     /velnor/docs/guide.md for the controller to find, shown in a tab;
//   - the field picture: the shell's kept picture (shell/field_picture.h),
//     with the controller's overlays painted on a copy of it by the shared
//     overlay painter, whose pixels the page puts on a canvas one to one;
//     texts and write numbers go to the canvas (the collecting hooks); the
//     help line the model answers;
//   - the fill's pause before each span, routed to emscripten_sleep so the
//     page shows the fill growing and stays responsive; Esc finishes it;
//   - the Algorithm panel's texts, the Writes table's algorithm columns (and
//     the rows Predict mode keeps back), and Predict clicks, as the
//     controller gives and takes them;
//   - the exports the page calls (extern "C", below).
// Left to the shell model: every rule of the menus, tools, mouse and
// dialogs; to the teaching controller every rule of the View menu, the
// overlays, the replay, Predict mode and the exports. Left to the page: the
// DOM (menu bar, dialogs, Writes and Algorithm panels), keys and pointer
// input, which it forwards as the commands and events the model and the
// controller take.
//
// Modal calls (RunDialog, PickColor, ShowNotice) and the pause suspend the
// C++ caller with Asyncify; the exports that can reach one are called from
// the page with {async: true}, one at a time.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "frontends/web/json_writer.h"
#include "frontends/web/web_edit.h"
#include "frontends/web/web_imports.h"
#include "frontends/web/web_menu.h"
#include "frontends/web/web_text_hook.h"
#include "shell/commands.h"
#include "shell/core_field.h"
#include "shell/dialog_templates.h"
#include "shell/field_picture.h"
#include "shell/shell_model.h"
#include "shell/undoable_field.h"
#include "edit/edit_controller.h"
#include "edit/edit_menu.h"
#include "teaching/overlay_painter.h"
#include "teaching/status_text.h"
#include "teaching/teaching.h"
#include "teaching/teaching_controller.h"
#include "teaching/view_menu.h"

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

// Draws texts into the pixels themselves, with the canvas's font: what an
// exported picture needs, as it leaves the page as one image.
class DrawingTextHook final : public TextHook {
 public:
  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override {
    if (width <= 0 || height <= 0) return;
    velnor_js_draw_text(pixels, width, height, x, y, align == TextAlign::kCenterTop ? 1 : 0,
                        std::string(text).c_str());
  }
};

// Takes a string the page allocated with malloc.
std::string TakeString(char* text) {
  std::string result = text != nullptr ? text : "";
  std::free(text);
  return result;
}

std::string NumbersJson(std::span<const std::int64_t> numbers) {
  std::string out = "[";
  for (const std::int64_t number : numbers) {
    if (out.size() > 1) out += ',';
    out += std::to_string(number);
  }
  return out + "]";
}

// ColorRef 0x00BBGGRR to the canvas's 0xRRGGBB.
int ToRgb(ColorRef color) {
  return static_cast<int>(((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
}

class WebProgram final : public ShellHost, public TeachingHost {
 public:
  WebProgram() { field_.SetSpanPauseFunction(&WebProgram::PauseBeforeSpan); }

  Shell& shell() { return shell_; }
  Teaching& teaching() { return teaching_; }
  TeachingController& controller() { return controller_; }
  EditController& edit() { return edit_; }
  const RasterField& field() const { return field_; }

  // --- ShellHost ------------------------------------------------------------

  bool PickColor(ColorRef& color, void* owner) override {
    const int chosen = velnor_js_pick_color(static_cast<int>(color), owner != nullptr ? 1 : 0);
    if (chosen < 0) return false;
    color = static_cast<ColorRef>(chosen);
    return true;
  }
  void Invalidate() override {
    velnor_js_invalidate();
    // Every operation ends in an invalidation: where a new record, or the
    // end of a replay or a comparison, shows.
    controller_.OnFieldInvalidated(shell_.fieldRevision());
    edit_.OnFieldInvalidated();
  }
  void SetMenuCheck(int command, bool checked) override {
    velnor_js_set_menu_check(command, checked ? 1 : 0);
  }
  void RunDialog(int dialogId) override;
  void DestroyMainWindow() override { velnor_js_destroy_main_window(); }
  void ShowNotice(std::string_view message) override {
    velnor_js_message_box(std::string(kWindowTitle).c_str(), std::string(message).c_str());
  }

  // --- TeachingHost ----------------------------------------------------------

  void ShowWritesPanel(bool shown) override { velnor_js_show_writes_panel(shown ? 1 : 0); }
  void ShowAlgorithmPanel(bool shown) override { velnor_js_show_algorithm_panel(shown ? 1 : 0); }
  void SelectWriteRows(std::span<const std::int64_t> numbers) override {
    velnor_js_select_write_rows(NumbersJson(numbers).c_str());
  }
  std::optional<int> AskNumber(const NumberRequest& request) override {
    const double answer =
        velnor_js_ask_number(std::string(request.title).c_str(), std::string(request.label).c_str(),
                             request.value, request.minimum, request.maximum);
    if (std::isnan(answer)) return std::nullopt;
    return static_cast<int>(answer);
  }
  // A page has no folders: the name is that of the download, which the
  // browser puts where its user keeps downloads.
  std::optional<std::string> AskSavePath(const SaveRequest& request) override {
    char* answer = velnor_js_ask_save_path(std::string(request.title).c_str(),
                                           std::string(request.defaultName).c_str());
    if (answer == nullptr) return std::nullopt;
    return TakeString(answer);
  }
  std::string SaveImage(const PixelSurface& image, const std::string& path) override {
    return TakeString(
        velnor_js_save_image(image.pixels(), image.width(), image.height(), path.c_str()));
  }
  std::string SaveBytes(std::string_view bytes, const std::string& path) override {
    return TakeString(
        velnor_js_save_bytes(bytes.data(), static_cast<int>(bytes.size()), path.c_str()));
  }
  void Warn(std::string_view message) override { ShowNotice(message); }
  AreaSize FieldAreaSize() const override { return area_; }
  TextHook* FieldTextHook() override { return &drawingTextHook_; }
  // The program's folder in the module's file system, where the build puts
  // the user's guide (docs/guide.md); the page shows the site's copy.
  std::string ProgramFolder() const override { return "/velnor"; }
  bool OpenDocument(const std::string& path) override {
    return velnor_js_open_document(path.c_str()) != 0;
  }
  void TeachingChanged() override {
    velnor_js_invalidate();
    velnor_js_teaching_changed();
  }

  // --- The field picture ------------------------------------------------------

  // Paints the field and the overlays for a w x h field area when anything
  // they show changed since the last call; answers whether it did. The help
  // line is the page's to stroke on top, so it does not count.
  bool RenderField(int width, int height) {
    area_ = {width, height};
    const int renders = picture_.renderCount();
    const PixelSurface& picture =
        picture_.Render(width, height, kEmptyCell,
                        FieldRevisions{shell_.fieldRevision(), teaching_.revision(), spansShown_},
                        &textHook_, [this](DrawSurface& target, int w, int h) {
                          textHook_.Clear();
                          shell_.PaintField(target, w, h);
                        });
    std::vector<Overlay> overlays = controller_.Overlays();
    if (picture_.renderCount() == renders && overlays == shownOverlays_) return false;
    // A page too large for the memory keeps the picture it shows.
    if (!picture_.failure().empty()) return false;
    shownOverlays_ = std::move(overlays);
    numberHook_.Clear();
    const PixelSurface* surface = &picture;
    if (!shownOverlays_.empty() && shown_.TryCopyPixels(picture)) {
      PaintOverlays(shown_, shownOverlays_, &numberHook_);
      surface = &shown_;
    }
    // The canvas wants bytes R, G, B, A; the surface holds 0xFFRRGGBB.
    rgba_.resize(static_cast<std::size_t>(surface->width()) * surface->height());
    const Pixel* source = surface->pixels();
    for (std::size_t i = 0; i < rgba_.size(); ++i) {
      const Pixel p = source[i];
      rgba_[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
    texts_ = textHook_.Json();
    numbers_ = numberHook_.Json();
    return true;
  }
  const std::uint32_t* rgba() const { return rgba_.data(); }
  const std::string& texts() const { return texts_; }
  const std::string& numbers() const { return numbers_; }

  // x0, y0, x1, y1 of the help line, its pen colour as 0xRRGGBB and its pen
  // width (0 when there is none); then the left, top, width and height of
  // its picture (HelpLinePixels), all 0 for none.
  const int* HelpLineState() {
    const std::optional<HelpLineStroke> stroke = shell_.HelpLineToStroke();
    const HelpLineStroke shown = stroke.value_or(HelpLineStroke{});
    helpLineState_[0] = shown.x0;
    helpLineState_[1] = shown.y0;
    helpLineState_[2] = shown.x1;
    helpLineState_[3] = shown.y1;
    helpLineState_[4] = ToRgb(shown.color);
    helpLineState_[5] = stroke ? shown.width : 0;
    PaintHelpLine(stroke);
    return helpLineState_;
  }
  // The help line's picture as bytes R, G, B, A, transparent where it paints
  // nothing.
  const std::uint32_t* HelpLinePixels() const { return helpLineRgba_.data(); }

  // The help line as the desktop programs stroke it, with StrokeHelpLine
  // into a pixel surface: its one colour, without the canvas's blending. The
  // surface covers the line's box and the pen's reach around it; white, which
  // HelpLineColor never gives, marks the pixels the pen left alone.
  void PaintHelpLine(const std::optional<HelpLineStroke>& stroke) {
    for (int i = 6; i < 10; ++i) helpLineState_[i] = 0;
    helpLineRgba_.clear();
    if (!stroke) return;
    const long long reach = stroke->width + 1;
    const long long left = std::min(stroke->x0, stroke->x1) - reach;
    const long long top = std::min(stroke->y0, stroke->y1) - reach;
    const long long width = std::llabs(1LL * stroke->x1 - stroke->x0) + 2 * reach + 1;
    const long long height = std::llabs(1LL * stroke->y1 - stroke->y0) + 2 * reach + 1;
    if (width > INT_MAX / height / 4 ||
        !helpLineSurface_.TryReset(static_cast<int>(width), static_cast<int>(height))) {
      return;  // no room for it: the line is not shown rather than the page stopped
    }
    HelpLineStroke placed = *stroke;
    placed.x0 = static_cast<int>(stroke->x0 - left);
    placed.y0 = static_cast<int>(stroke->y0 - top);
    placed.x1 = static_cast<int>(stroke->x1 - left);
    placed.y1 = static_cast<int>(stroke->y1 - top);
    StrokeHelpLine(helpLineSurface_, placed);
    const Pixel untouched = PixelFromColor(kEmptyCell);
    const Pixel* source = helpLineSurface_.pixels();
    helpLineRgba_.resize(static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < helpLineRgba_.size(); ++i) {
      const Pixel p = source[i];
      helpLineRgba_[i] =
          p == untouched ? 0u
                         : 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
    helpLineState_[6] = static_cast<int>(left);
    helpLineState_[7] = static_cast<int>(top);
    helpLineState_[8] = static_cast<int>(width);
    helpLineState_[9] = static_cast<int>(height);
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
  // Every change the shell makes is kept for undo, then goes on to the
  // teaching field: every operation is recorded, and a replay shows
  // through the ordinary paint.
  UndoableField undoable_{teaching_.field(), core_};
  Shell shell_{undoable_, *this};
  TeachingController controller_{teaching_, *this};
  WebEditHost editHost_{[this] { return area_; }};
  EditController edit_{undoable_, shell_, &teaching_, editHost_};
  FieldPicture picture_;
  PixelSurface shown_;  // the picture with the overlays on it
  std::vector<Overlay> shownOverlays_;
  DrawingTextHook drawingTextHook_;
  CollectingTextHook textHook_;
  CollectingNumberHook numberHook_;
  std::vector<std::uint32_t> rgba_;
  std::string texts_ = "[]";
  std::string numbers_ = "[]";
  AreaSize area_;  // of the last paint
  unsigned spansShown_ = 0;
  bool finishFill_ = false;
  int helpLineState_[10] = {};
  PixelSurface helpLineSurface_;
  std::vector<std::uint32_t> helpLineRgba_;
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

EMSCRIPTEN_KEEPALIVE const char* velnor_numbers_json() { return program->numbers().c_str(); }

EMSCRIPTEN_KEEPALIVE const int* velnor_help_line() { return program->HelpLineState(); }

EMSCRIPTEN_KEEPALIVE const std::uint32_t* velnor_help_line_pixels() {
  return program->HelpLinePixels();
}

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
  if (program->edit().OnCommand(command)) return 1;
  if (program->controller().OnCommand(command)) return 1;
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

// --- The teaching features ---------------------------------------------------

// Bit 0: enabled, bit 1: checked.
EMSCRIPTEN_KEEPALIVE int velnor_item_state(int command) {
  if (velnor::web::IsShellMenuCommand(command)) return 1;
  if (velnor::web::IsEditMenuCommand(command)) {
    return program->edit().ItemState(command).enabled ? 1 : 0;
  }
  const velnor::ViewItemState state = program->controller().ItemState(command);
  return (state.enabled ? 1 : 0) | (state.checked ? 2 : 0);
}

// An Edit item's text of the moment ("&Undo BRE Line"); empty for the
// items of the other menus, whose texts do not change.
EMSCRIPTEN_KEEPALIVE const char* velnor_item_text(int command) {
  if (!velnor::web::IsEditMenuCommand(command)) return "";
  return velnor::web::StaticText(program->edit().ItemState(command).text).c_str();
}

// What the status line shows right of the cell: the tool and its colour
// (0xRRGGBB, -1 for none), the polygon lists, the notice (the write-numbers
// notice and how a dialog read its fields), the write-numbers notice alone and
// where the field area shows it ([left, top, right, bottom] client
// pixels, or null), and what the field area says instead of a field too
// small to show.
EMSCRIPTEN_KEEPALIVE const char* velnor_status_json() {
  using velnor::web::JsonString;
  const velnor::ToolStatus tool = program->shell().toolStatus();
  velnor::TeachingController& controller = program->controller();
  std::string noticeBox = "null";
  if (const std::optional<velnor::PixelBox> box = controller.writeNumbersNoticeBox()) {
    noticeBox = "[" + std::to_string(box->left) + "," + std::to_string(box->top) + "," +
                std::to_string(box->right) + "," + std::to_string(box->bottom) + "]";
  }
  return velnor::web::StaticText(
             "{\"tool\":" + JsonString(tool.text) +
             ",\"swatch\":" + std::to_string(tool.swatch ? velnor::web::ToRgb(*tool.swatch) : -1) +
             ",\"polygons\":" + JsonString(controller.polygonStatus(program->shell().currentTool)) +
             ",\"notice\":" +
             JsonString(velnor::StatusNoticeText(controller.writeNumbersNotice(),
                                                 program->shell().typedReadingNotice())) +
             ",\"numbersNotice\":" + JsonString(controller.writeNumbersNotice()) +
             ",\"noticeBox\":" + noticeBox +
             ",\"fieldArea\":" + JsonString(controller.fieldAreaMessage()) + "}")
      .c_str();
}

// The Compare submenu as the menu bar builds it: the siblings, a separator
// and "End comparison".
EMSCRIPTEN_KEEPALIVE const char* velnor_compare_items_json() {
  using velnor::web::JsonBool;
  using velnor::web::JsonString;
  velnor::TeachingController& controller = program->controller();
  std::string items;
  for (const velnor::CompareItem& item : controller.CompareItems()) {
    items += "{\"kind\":\"check\",\"text\":" + JsonString(item.label) +
             ",\"command\":" + std::to_string(item.command) +
             ",\"checked\":" + JsonBool(item.checked) +
             ",\"statusTip\":" + JsonString(item.statusTip) + ",\"enabled\":true},";
  }
  items += "{\"kind\":\"separator\",\"command\":0},";
  items += "{\"kind\":\"command\",\"text\":" + JsonString(velnor::kEndComparisonText) +
           ",\"command\":" + std::to_string(velnor::kCmdEndComparison) +
           ",\"statusTip\":" + JsonString(velnor::kEndComparisonTip) +
           ",\"enabled\":" + JsonBool(controller.ItemState(velnor::kCmdEndComparison).enabled) +
           "}";
  return velnor::web::StaticText("[" + items + "]").c_str();
}

EMSCRIPTEN_KEEPALIVE int velnor_inspecting() { return program->controller().inspecting() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void velnor_inspect_click(int x, int y) {
  program->controller().OnInspectClick(x, y);
}

EMSCRIPTEN_KEEPALIVE int velnor_wants_replay_timer() {
  return program->controller().wantsReplayTimer() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int velnor_replay_tick_ms() {
  return static_cast<int>(velnor::TeachingController::kReplayTick.count());
}

EMSCRIPTEN_KEEPALIVE void velnor_replay_tick(double seconds) {
  program->controller().OnReplayTick(std::chrono::duration<double>(seconds));
}

// The overlays in paint order: [{"kind":..,"left":..,"top":..,"right":..,
// "bottom":..,"number":..,"color":"#RRGGBB","textColor":"#RRGGBB","text":..,
// "points":[[x, y], ...]}].
EMSCRIPTEN_KEEPALIVE const char* velnor_overlays_json() {
  using velnor::OverlayKind;
  std::string out = "[";
  for (const velnor::Overlay& overlay : program->controller().Overlays()) {
    const char* kind = "currentWrite";
    switch (overlay.kind) {
      case OverlayKind::kOnlyFirstMark:
        kind = "onlyFirst";
        break;
      case OverlayKind::kOnlySecondMark:
        kind = "onlySecond";
        break;
      case OverlayKind::kWriteNumber:
        kind = "writeNumber";
        break;
      case OverlayKind::kPolygonVertex:
        kind = "polygonVertex";
        break;
      case OverlayKind::kSelectedWrite:
        kind = "selectedWrite";
        break;
      case OverlayKind::kProbe:
        kind = "probe";
        break;
      case OverlayKind::kClipRegion:
        kind = "clipRegion";
        break;
      case OverlayKind::kClipPolygon:
        kind = "clipPolygon";
        break;
      case OverlayKind::kSpan:
        kind = "span";
        break;
      case OverlayKind::kActiveEdge:
        kind = "activeEdge";
        break;
      case OverlayKind::kFloodFrontier:
        kind = "floodFrontier";
        break;
      case OverlayKind::kOutcode:
        kind = "outcode";
        break;
      case OverlayKind::kCurrentWrite:
        break;
    }
    std::string points;
    for (const velnor::PixelPoint& point : overlay.points) {
      if (!points.empty()) points += ',';
      points += "[" + std::to_string(point.x) + "," + std::to_string(point.y) + "]";
    }
    if (out.size() > 1) out += ',';
    out += std::string("{\"kind\":\"") + kind + "\",\"left\":" + std::to_string(overlay.box.left) +
           ",\"top\":" + std::to_string(overlay.box.top) +
           ",\"right\":" + std::to_string(overlay.box.right) +
           ",\"bottom\":" + std::to_string(overlay.box.bottom) +
           ",\"number\":" + std::to_string(overlay.number) + ",\"color\":\"" +
           velnor::HexColor(overlay.color) + "\",\"textColor\":\"" +
           velnor::HexColor(velnor::WriteNumberColor(overlay.color)) +
           "\",\"text\":" + velnor::web::JsonString(overlay.text) + ",\"points\":[" + points + "]}";
  }
  return velnor::web::StaticText(out + "]").c_str();
}

// What the Writes panel shows, but its rows.
EMSCRIPTEN_KEEPALIVE const char* velnor_panel_json() {
  using velnor::web::JsonBool;
  using velnor::web::JsonString;
  velnor::TeachingController& controller = program->controller();
  const velnor::ReplayBar bar = controller.replayBar();
  const velnor::OperationRecord* record = program->teaching().lastRecord();
  const std::int64_t rows = record != nullptr ? record->listedWrites() : 0;
  std::string legend = "null";
  if (const auto texts = controller.legend()) {
    legend = "{\"onlyFirst\":" + JsonString(texts->onlyFirst) +
             ",\"onlySecond\":" + JsonString(texts->onlySecond) +
             ",\"counts\":" + JsonString(texts->counts) + "}";
  }
  return velnor::web::StaticText(
             "{\"status\":" + JsonString(controller.panelStatus()) + ",\"total\":" +
             std::to_string(bar.total) + ",\"position\":" + std::to_string(bar.position) +
             ",\"positionEnabled\":" + JsonBool(bar.enabled) + ",\"positionText\":" +
             JsonString(bar.positionText) + ",\"pageStep\":" + std::to_string(bar.pageStep) +
             ",\"speedValue\":" + std::to_string(controller.speedSliderValue()) +
             ",\"speedSteps\":" + std::to_string(velnor::kSpeedSliderSteps) + ",\"speedText\":" +
             JsonString(controller.speedText()) + ",\"playing\":" + JsonBool(controller.playing()) +
             ",\"applied\":" + std::to_string(controller.appliedWrites()) +
             ",\"rows\":" + std::to_string(rows) +
             ",\"columns\":" + velnor::web::JsonStrings(controller.valueColumns()) +
             ",\"legend\":" + legend + ",\"shown\":" + JsonBool(controller.panelShown()) + "}")
      .c_str();
}

// Rows first .. first + count - 1 (0-based) of the last record's writes:
// [[number, x, y, "#RRGGBB", inside, [value, ...]], ...], the values those
// of the panel's "columns". A row the controller keeps to itself (Predict
// mode's writes not yet shown) is [number] alone: the page never holds the
// answer.
EMSCRIPTEN_KEEPALIVE const char* velnor_writes_json(int first, int count) {
  const velnor::OperationRecord* record = program->teaching().lastRecord();
  const velnor::TeachingController& controller = program->controller();
  const std::int64_t applied = controller.appliedWrites();
  const bool hiding = controller.hidesUnappliedWrites();
  std::string out = "[";
  if (record != nullptr) {
    const auto writes = record->writes();
    for (int i = std::max(0, first); i < first + count && i < static_cast<int>(writes.size());
         ++i) {
      const velnor::CellWrite& write = writes[static_cast<std::size_t>(i)];
      if (out.size() > 1) out += ',';
      if (hiding && i + 1 > applied) {
        out += "[" + std::to_string(i + 1) + "]";
        continue;
      }
      out += "[" + std::to_string(i + 1) + "," + std::to_string(write.x) + "," +
             std::to_string(write.y) + ",\"" + velnor::HexColor(write.color) + "\"," +
             velnor::web::JsonBool(write.inside) + "," +
             velnor::web::JsonStrings(controller.ValuesOf(i + 1)) + "]";
    }
  }
  return velnor::web::StaticText(out + "]").c_str();
}

// number 0: no row.
EMSCRIPTEN_KEEPALIVE void velnor_write_row_chosen(int number) {
  program->controller().OnWriteRowChosen(number > 0 ? std::optional<std::int64_t>(number)
                                                    : std::nullopt);
}

EMSCRIPTEN_KEEPALIVE void velnor_position_chosen(int position) {
  program->controller().OnPositionChosen(position);
}

EMSCRIPTEN_KEEPALIVE void velnor_speed_slider_moved(int value) {
  program->controller().OnSpeedSliderMoved(value);
}

EMSCRIPTEN_KEEPALIVE void velnor_panel_shown(int shown) {
  program->controller().OnPanelShown(shown != 0);
}

// --- The "Algorithm" panel and Predict mode -------------------------------------

// AlgorithmPanelTexts as they are, and whether the panel is to show.
EMSCRIPTEN_KEEPALIVE const char* velnor_algorithm_json() {
  using velnor::web::JsonString;
  using velnor::web::JsonStrings;
  const velnor::TeachingController& controller = program->controller();
  const velnor::AlgorithmPanelTexts texts = controller.algorithmPanel();
  std::string lit = "[";
  for (const int step : texts.litSteps) {
    if (lit.size() > 1) lit += ',';
    lit += std::to_string(step);
  }
  lit += ']';
  return velnor::web::StaticText(
             "{\"title\":" + JsonString(texts.title) + ",\"steps\":" + JsonStrings(texts.steps) +
             ",\"lit\":" + lit + ",\"write\":" + JsonString(texts.write) + ",\"decision\":" +
             JsonString(texts.decision) + ",\"context\":" + JsonStrings(texts.context) +
             ",\"notice\":" + JsonString(texts.notice) +
             ",\"predict\":" + JsonString(texts.predict) + ",\"score\":" + JsonString(texts.score) +
             ",\"shown\":" + velnor::web::JsonBool(controller.algorithmPanelShown()) + "}")
      .c_str();
}

EMSCRIPTEN_KEEPALIVE void velnor_algorithm_panel_shown(int shown) {
  program->controller().OnAlgorithmPanelShown(shown != 0);
}

EMSCRIPTEN_KEEPALIVE int velnor_predicting() { return program->controller().predicting() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void velnor_predict_click(int x, int y) {
  program->controller().OnPredictClick(x, y);
}

EMSCRIPTEN_KEEPALIVE const char* velnor_cell_status(int x, int y) {
  return velnor::web::StaticText(program->teaching().CellStatus(x, y)).c_str();
}

EMSCRIPTEN_KEEPALIVE const char* velnor_record_status() {
  return velnor::web::StaticText(program->teaching().RecordStatus()).c_str();
}

// The status line shared as the desktop programs share theirs: the widths of
// the cell's, the notice's, the polygon's, the tool's and the record's parts
// for the widths their texts need, in CSS pixels.
EMSCRIPTEN_KEEPALIVE const int* velnor_share_status_bar(int bar, int cell, int notice, int polygon,
                                                        int tool, int record) {
  static int shared[5];
  const velnor::StatusPartWidths widths =
      velnor::ShareStatusBar(bar, {cell, notice, polygon, tool, record});
  shared[0] = widths.cell;
  shared[1] = widths.notice;
  shared[2] = widths.polygon;
  shared[3] = widths.tool;
  shared[4] = widths.record;
  return shared;
}

}  // extern "C"
