// The browser front-end: the core, the shell model and the teaching features
// compiled to WebAssembly, with a page of its own (site/) as the window.
//
// Implemented here, as thin adapters:
//   - AppHost for velnor::App, which owns the whole stack and routes the
//     pointer and the commands: invalidation (a repaint, no more), menu
//     check marks, the colour picker, the modal dialogs and message boxes,
//     the end of the program; the Writes and Algorithm panels, the number
//     and file-name prompts, PNG and CSV downloads, warnings, the field
//     area's size and font; the Edit menu's file input and the download of
//     a saved field, with the browser's PNG codec (web_edit.h);
//   - DialogControls over the page's HTML dialogs;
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
//     the rows Predict mode keeps back), as the controller gives them;
//   - what the page calls, bound by embind (web_bindings.cpp) as typed
//     values (web_values.h).
// Left to the app object: who takes each click and the order commands are
// tried in; to the shell model every rule of the menus, tools, mouse and
// dialogs; to the teaching controller every rule of the View menu, the
// overlays, the replay, Predict mode and the exports. Left to the page: the
// DOM (menu bar, dialogs, Writes and Algorithm panels), keys and pointer
// input, which it forwards to the app object as they come.
//
// Modal calls (RunDialog, PickColor, ShowNotice and the prompts) and the
// pause suspend the C++ caller with Asyncify; the page awaits the calls
// that can reach one, one at a time.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "frontends/web/web_edit.h"
#include "frontends/web/web_imports.h"
#include "frontends/web/web_program.h"
#include "shell/commands.h"
#include "shell/dialog_templates.h"
#include "teaching/status_text.h"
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

// Takes a string the page allocated with malloc.
std::string TakeString(char* text) {
  std::string result = text != nullptr ? text : "";
  std::free(text);
  return result;
}

// ColorRef 0x00BBGGRR to the canvas's 0xRRGGBB.
int ToRgb(ColorRef color) {
  return static_cast<int>(((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
}

// A surface pixel 0xFFRRGGBB as the canvas's bytes R, G, B, A (little-endian).
std::uint32_t ToCanvasBytes(Pixel p) {
  return 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

emscripten::val ByteView(const std::vector<std::uint32_t>& pixels) {
  return emscripten::val(emscripten::typed_memory_view(
      pixels.size() * 4, reinterpret_cast<const std::uint8_t*>(pixels.data())));
}

std::string_view OverlayKindName(OverlayKind kind) {
  switch (kind) {
    case OverlayKind::kClipRegion:
      return "clipRegion";
    case OverlayKind::kClipPolygon:
      return "clipPolygon";
    case OverlayKind::kSpan:
      return "span";
    case OverlayKind::kActiveEdge:
      return "activeEdge";
    case OverlayKind::kFloodFrontier:
      return "floodFrontier";
    case OverlayKind::kOutcode:
      return "outcode";
    case OverlayKind::kOnlyFirstMark:
      return "onlyFirst";
    case OverlayKind::kOnlySecondMark:
      return "onlySecond";
    case OverlayKind::kWriteNumber:
      return "writeNumber";
    case OverlayKind::kPolygonVertex:
      return "polygonVertex";
    case OverlayKind::kSelectedWrite:
      return "selectedWrite";
    case OverlayKind::kProbe:
      return "probe";
    case OverlayKind::kCurrentWrite:
      return "currentWrite";
  }
  return "currentWrite";
}

template <typename Texts>
std::vector<std::string> Strings(const Texts& texts) {
  return {texts.begin(), texts.end()};
}

}  // namespace

void DrawingTextHook::RenderText(Pixel* pixels, int width, int height, int x, int y,
                                 TextAlign align, std::string_view text) {
  if (width <= 0 || height <= 0) return;
  velnor_js_draw_text(pixels, width, height, x, y, align == TextAlign::kCenterTop ? 1 : 0,
                      std::string(text).c_str());
}

WebProgram* WebProgram::pausing_ = nullptr;

WebProgram::WebProgram() {
  pausing_ = this;
  app_.field().SetSpanPauseFunction(&WebProgram::PauseBeforeSpan);
}

// --- Pointer and commands ----------------------------------------------------------

bool WebProgram::OnPointerPress(PointerButton button, int x, int y) {
  BeginEvent();
  return app_.OnPointerPress(button, x, y);
}

bool WebProgram::OnPointerRelease(PointerButton button, int x, int y) {
  BeginEvent();
  return app_.OnPointerRelease(button, x, y);
}

bool WebProgram::OnCommand(int command) {
  BeginEvent();
  return app_.OnCommand(command);
}

emscripten::val WebProgram::CompareItems() const {
  std::vector<MenuEntry> items;
  for (const CompareItem& item : app_.teachingController().CompareItems()) {
    MenuEntry entry;
    entry.text = item.label;
    entry.command = item.command;
    entry.kind = "check";
    entry.checked = item.checked;
    entry.statusTip = item.statusTip;
    items.push_back(std::move(entry));
  }
  MenuEntry separator;
  separator.kind = "separator";
  items.push_back(std::move(separator));
  MenuEntry end;
  end.text = kEndComparisonText;
  end.command = kCmdEndComparison;
  end.kind = "command";
  end.enabled = app_.ItemState(kCmdEndComparison).enabled;
  end.statusTip = kEndComparisonTip;
  items.push_back(std::move(end));
  return ArrayOf(items);
}

// --- The field picture -----------------------------------------------------------------

bool WebProgram::RenderField(int width, int height) {
  area_ = {width, height};
  const Shell& shell = app_.shell();
  const int renders = picture_.renderCount();
  const PixelSurface& picture = picture_.Render(
      width, height, kEmptyCell,
      FieldRevisions{shell.fieldRevision(), app_.teaching().revision(), spansShown_}, &textHook_,
      [this](DrawSurface& target, int w, int h) {
        textHook_.Clear();
        app_.shell().PaintField(target, w, h);
      });
  std::vector<Overlay> overlays = app_.teachingController().Overlays();
  if (picture_.renderCount() == renders && overlays == shownOverlays_) return false;
  // A page too large for the memory keeps the picture it shows.
  if (!picture_.failure().empty()) return false;
  shownOverlays_ = std::move(overlays);
  numberHook_.Clear();
  const PixelSurface* surface = &PictureWithOverlays(picture, shown_, shownOverlays_, &numberHook_);
  rgba_.resize(static_cast<std::size_t>(surface->width()) * surface->height());
  const Pixel* source = surface->pixels();
  for (std::size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = ToCanvasBytes(source[i]);
  texts_ = textHook_.Values();
  numbers_ = numberHook_.Values();
  return true;
}

emscripten::val WebProgram::FieldPixels() const { return ByteView(rgba_); }

HelpLineView WebProgram::HelpLine() {
  const std::optional<HelpLineStroke> stroke = app_.shell().HelpLineToStroke();
  const HelpLineStroke shown = stroke.value_or(HelpLineStroke{});
  HelpLineView view;
  view.x0 = shown.x0;
  view.y0 = shown.y0;
  view.x1 = shown.x1;
  view.y1 = shown.y1;
  view.color = ToRgb(shown.color);
  view.width = stroke ? shown.width : 0;
  PaintHelpLine(stroke, view);
  return view;
}

emscripten::val WebProgram::HelpLinePixels() const { return ByteView(helpLineRgba_); }

// The surface covers the line's box and the pen's reach around it; white,
// which HelpLineColor never gives, marks the pixels the pen left alone.
void WebProgram::PaintHelpLine(const std::optional<HelpLineStroke>& stroke, HelpLineView& view) {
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
    helpLineRgba_[i] = source[i] == untouched ? 0u : ToCanvasBytes(source[i]);
  }
  view.left = static_cast<int>(left);
  view.top = static_cast<int>(top);
  view.pictureWidth = static_cast<int>(width);
  view.pictureHeight = static_cast<int>(height);
}

// --- What the status line and the tests read ---------------------------------------

ProgramState WebProgram::State() const {
  const RasterField& field = app_.field();
  const Shell& shell = app_.shell();
  return {field.size, field.cellSize, static_cast<int>(field.gridColor), shell.currentTool,
          static_cast<int>(shell.currentColor)};
}

StatusTexts WebProgram::Status() const {
  const Shell& shell = app_.shell();
  const TeachingController& controller = app_.teachingController();
  const ToolStatus tool = shell.toolStatus();
  StatusTexts status;
  status.tool = tool.text;
  status.swatch = tool.swatch ? ToRgb(*tool.swatch) : -1;
  status.polygons = controller.polygonStatus(shell.currentTool);
  status.notice = StatusNoticeText(controller.writeNumbersNotice(), shell.typedReadingNotice());
  status.numbersNotice = controller.writeNumbersNotice();
  if (const std::optional<PixelBox> box = controller.writeNumbersNoticeBox()) {
    status.noticeBox = emscripten::val(*box);
  }
  status.fieldArea = controller.fieldAreaMessage();
  return status;
}

// --- The teaching views ---------------------------------------------------------------

void WebProgram::OnReplayTick(double seconds) {
  app_.teachingController().OnReplayTick(std::chrono::duration<double>(seconds));
}

emscripten::val WebProgram::Overlays() const {
  std::vector<OverlayView> views;
  for (const Overlay& overlay : app_.teachingController().Overlays()) {
    OverlayView view;
    view.kind = OverlayKindName(overlay.kind);
    view.left = overlay.box.left;
    view.top = overlay.box.top;
    view.right = overlay.box.right;
    view.bottom = overlay.box.bottom;
    view.number = static_cast<double>(overlay.number);
    view.color = HexColor(overlay.color);
    view.textColor = HexColor(WriteNumberColor(overlay.color));
    view.text = overlay.text;
    view.points = ArrayOf(overlay.points);
    views.push_back(std::move(view));
  }
  return ArrayOf(views);
}

WritesPanelView WebProgram::WritesPanel() const {
  const TeachingController& controller = app_.teachingController();
  const ReplayBar bar = controller.replayBar();
  const OperationRecord* record = app_.teaching().lastRecord();
  WritesPanelView view;
  view.status = controller.panelStatus();
  view.total = static_cast<double>(bar.total);
  view.position = static_cast<double>(bar.position);
  view.positionEnabled = bar.enabled;
  view.positionText = bar.positionText;
  view.pageStep = static_cast<double>(bar.pageStep);
  view.speedValue = controller.speedSliderValue();
  view.speedSteps = kSpeedSliderSteps;
  view.speedText = controller.speedText();
  view.playing = controller.playing();
  view.applied = static_cast<double>(controller.appliedWrites());
  view.rows = record != nullptr ? static_cast<double>(record->listedWrites()) : 0;
  view.columns = ArrayOf(Strings(controller.valueColumns()));
  if (const std::optional<LegendTexts> texts = controller.legend()) {
    view.legend = emscripten::val(LegendView{texts->onlyFirst, texts->onlySecond, texts->counts});
  }
  view.shown = controller.panelShown();
  return view;
}

emscripten::val WebProgram::Writes(int first, int count) const {
  std::vector<WriteRow> rows;
  const OperationRecord* record = app_.teaching().lastRecord();
  if (record == nullptr) return ArrayOf(rows);
  const TeachingController& controller = app_.teachingController();
  const std::int64_t applied = controller.appliedWrites();
  const bool hiding = controller.hidesUnappliedWrites();
  const auto writes = record->writes();
  for (int i = std::max(0, first); i < first + count && i < static_cast<int>(writes.size()); ++i) {
    WriteRow row;
    row.number = i + 1;
    if (hiding && i + 1 > applied) {
      row.withheld = true;
      rows.push_back(std::move(row));
      continue;
    }
    const CellWrite& write = writes[static_cast<std::size_t>(i)];
    row.x = write.x;
    row.y = write.y;
    row.color = HexColor(write.color);
    row.inside = write.inside;
    row.values = ArrayOf(controller.ValuesOf(i + 1));
    rows.push_back(std::move(row));
  }
  return ArrayOf(rows);
}

void WebProgram::OnWriteRowChosen(double number) {
  app_.teachingController().OnWriteRowChosen(
      number > 0 ? std::optional<std::int64_t>(static_cast<std::int64_t>(number)) : std::nullopt);
}

void WebProgram::OnPositionChosen(double position) {
  app_.teachingController().OnPositionChosen(static_cast<std::int64_t>(position));
}

void WebProgram::OnSpeedSliderMoved(int value) {
  app_.teachingController().OnSpeedSliderMoved(value);
}

void WebProgram::OnPanelShown(bool shown) { app_.teachingController().OnPanelShown(shown); }

AlgorithmView WebProgram::Algorithm() const {
  const TeachingController& controller = app_.teachingController();
  const AlgorithmPanelTexts texts = controller.algorithmPanel();
  AlgorithmView view;
  view.title = texts.title;
  view.steps = ArrayOf(texts.steps);
  view.lit = ArrayOf(texts.litSteps);
  view.write = texts.write;
  view.decision = texts.decision;
  view.context = ArrayOf(texts.context);
  view.notice = texts.notice;
  view.predict = texts.predict;
  view.score = texts.score;
  view.shown = controller.algorithmPanelShown();
  return view;
}

void WebProgram::OnAlgorithmPanelShown(bool shown) {
  app_.teachingController().OnAlgorithmPanelShown(shown);
}

// --- ShellHost ---------------------------------------------------------------------

bool WebProgram::PickColor(ColorRef& color, void* owner) {
  const int chosen = velnor_js_pick_color(static_cast<int>(color), owner != nullptr ? 1 : 0);
  if (chosen < 0) return false;
  color = static_cast<ColorRef>(chosen);
  return true;
}

void WebProgram::Invalidate() { velnor_js_invalidate(); }

void WebProgram::SetMenuCheck(int command, bool checked) {
  velnor_js_set_menu_check(command, checked ? 1 : 0);
}

void WebProgram::RunDialog(int dialogId) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(dialogId);
  if (dialogTemplate == nullptr) return;
  Shell& shell = app_.shell();
  PageDialogControls controls;
  velnor_js_dialog_open(dialogId);
  shell.OnDialogInit(dialogId, controls);
  // The dialog's own message loop: one button at a time, like the dialog
  // manager's, so that a colour picker opened from it waits in turn.
  for (;;) {
    const int button = velnor_js_dialog_wait(dialogId);
    if (button == kIdCancel) break;
    if (button != kIdOk) {
      shell.OnDialogButton(dialogId, button, &controls);
      continue;
    }
    if (dialogId == kDlgAbout) break;
    const DialogOutcome outcome = shell.OnDialogOk(dialogId, controls);
    if (!outcome.message.empty()) {
      velnor_js_message_box(std::string(dialogTemplate->caption).c_str(), outcome.message.c_str());
    }
    if (outcome.close) break;
  }
  velnor_js_dialog_close(dialogId);
}

void WebProgram::DestroyMainWindow() { velnor_js_destroy_main_window(); }

void WebProgram::ShowNotice(std::string_view message) {
  velnor_js_message_box(std::string(kWindowTitle).c_str(), std::string(message).c_str());
}

void WebProgram::PauseBeforeSpan(std::chrono::milliseconds pause) {
  ++pausing_->spansShown_;
  pausing_->Invalidate();
  if (pausing_->finishFill_) return;
  emscripten_sleep(static_cast<unsigned>(pause.count()));
}

// --- TeachingHost and EditHost -------------------------------------------------------

void WebProgram::ShowWritesPanel(bool shown) { velnor_js_show_writes_panel(shown ? 1 : 0); }

void WebProgram::ShowAlgorithmPanel(bool shown) { velnor_js_show_algorithm_panel(shown ? 1 : 0); }

void WebProgram::SelectWriteRows(std::span<const std::int64_t> numbers) {
  const std::vector<double> selected(numbers.begin(), numbers.end());
  velnor_js_select_write_rows(selected.data(), static_cast<int>(selected.size()));
}

std::optional<int> WebProgram::AskNumber(const NumberRequest& request) {
  const double answer =
      velnor_js_ask_number(std::string(request.title).c_str(), std::string(request.label).c_str(),
                           request.value, request.minimum, request.maximum);
  if (std::isnan(answer)) return std::nullopt;
  return static_cast<int>(answer);
}

std::optional<std::string> WebProgram::AskSavePath(const SaveRequest& request) {
  char* answer = velnor_js_ask_save_path(std::string(request.title).c_str(),
                                         std::string(request.defaultName).c_str());
  if (answer == nullptr) return std::nullopt;
  return TakeString(answer);
}

std::string WebProgram::SaveImage(const PixelSurface& image, const std::string& path) {
  return TakeString(
      velnor_js_save_image(image.pixels(), image.width(), image.height(), path.c_str()));
}

std::string WebProgram::SaveBytes(std::string_view bytes, const std::string& path) {
  return TakeString(
      velnor_js_save_bytes(bytes.data(), static_cast<int>(bytes.size()), path.c_str()));
}

bool WebProgram::OpenDocument(const std::string& path) {
  return velnor_js_open_document(path.c_str()) != 0;
}

void WebProgram::TeachingChanged() {
  velnor_js_invalidate();
  velnor_js_teaching_changed();
}

std::optional<std::string> WebProgram::AskOpenPath(const OpenRequest& request) {
  return AskOpenFile(request);
}

PictureFile WebProgram::ReadPicture(const std::string& path, int largestSide) {
  (void)path;
  return ReadPickedPicture(largestSide);
}

std::string WebProgram::WritePicture(const SavedPicture& picture, const std::string& path) {
  return DownloadPicture(picture, path);
}

void WebProgram::EditChanged() { TellEditChanged(); }

void WebProgram::ToolStatusChanged() { velnor_js_tool_status_changed(); }

}  // namespace velnor::web
