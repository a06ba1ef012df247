// The program behind the page: the app object and the page's side of it,
// the AppHost. Its public members are what the page calls, bound by embind
// (web_bindings.cpp) as the class "Program"; each answers in the typed
// values of web_values.h.
#pragma once

#include <emscripten/val.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "field/pixel_surface.h"
#include "frontends/web/web_text_hook.h"
#include "frontends/web/web_values.h"
#include "shell/field_picture.h"
#include "teaching/overlay_painter.h"

namespace velnor::web {

// Draws texts into the pixels themselves, with the canvas's font: what an
// exported picture needs, as it leaves the page as one image.
class DrawingTextHook final : public TextHook {
 public:
  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override;
};

class WebProgram final : public AppHost {
 public:
  WebProgram();
  WebProgram(const WebProgram&) = delete;
  WebProgram& operator=(const WebProgram&) = delete;

  // --- What the page calls ----------------------------------------------------------
  // Those marked "may suspend" can reach a dialog, the colour picker, a
  // message box or the fill's pauses: the page runs them one at a time and
  // awaits them.

  void Start() { app_.Start(); }

  // The pointer over the field area, in client pixels. Press and release
  // may suspend (a polygon closes and fills; a release may tell of a full
  // polygon list).
  bool OnPointerPress(PointerButton button, int x, int y);
  bool OnPointerMove(int x, int y, bool leftHeld) { return app_.OnPointerMove(x, y, leftHeld); }
  bool OnPointerRelease(PointerButton button, int x, int y);
  void OnPointerLeave() { app_.OnPointerLeave(); }
  PointerMode pointerMode() const { return app_.pointerMode(); }
  std::string cellStatus() const { return app_.cellStatus(); }

  // A command of any menu or key; may suspend.
  bool OnCommand(int command);
  MenuItemState ItemState(int command) const { return app_.ItemState(command); }
  // The Compare submenu as the menu bar builds it: the siblings, a
  // separator and "End comparison".
  emscripten::val CompareItems() const;
  // The remaining spans of a running fill are filled without pauses.
  void FinishFill() { finishFill_ = true; }

  // Paints the field and the overlays for a width x height field area when
  // anything they show changed since the last call; answers whether it did.
  // The help line is the page's to put on top, so it does not count.
  bool RenderField(int width, int height);
  // The last picture as bytes R, G, B, A: a view onto the module's memory,
  // good until the next call into the module.
  emscripten::val FieldPixels() const;
  // The last picture's texts (FieldText) and write numbers (WriteNumberText),
  // for the canvas to draw over the pixels.
  emscripten::val FieldTexts() const { return texts_; }
  emscripten::val WriteNumbers() const { return numbers_; }
  // The help line as the desktop programs stroke it; its picture follows in
  // HelpLinePixels, bytes R, G, B, A, transparent where it paints nothing.
  HelpLineView HelpLine();
  emscripten::val HelpLinePixels() const;

  ProgramState State() const;
  StatusTexts Status() const;
  std::string RecordStatus() const { return app_.teaching().RecordStatus(); }

  // The teaching views: the replay timer, the overlays, the Writes and
  // Algorithm panels.
  bool WantsReplayTimer() const { return app_.teachingController().wantsReplayTimer(); }
  void OnReplayTick(double seconds);
  emscripten::val Overlays() const;  // of OverlayView, in paint order
  WritesPanelView WritesPanel() const;
  // Rows first .. first + count - 1 (0-based) of the last record's writes.
  emscripten::val Writes(int first, int count) const;  // of WriteRow
  // number 0: no row.
  void OnWriteRowChosen(double number);
  void OnPositionChosen(double position);
  void OnSpeedSliderMoved(int value);
  void OnPanelShown(bool shown);
  AlgorithmView Algorithm() const;
  void OnAlgorithmPanelShown(bool shown);

  // --- ShellHost ------------------------------------------------------------------

  bool PickColor(ColorRef& color, void* owner) override;
  // Only repaints: the app tells the controllers.
  void Invalidate() override;
  void SetMenuCheck(int command, bool checked) override;
  void RunDialog(int dialogId) override;
  void DestroyMainWindow() override;
  void ShowNotice(std::string_view message) override;

  // --- TeachingHost and EditHost ----------------------------------------------------

  void ShowWritesPanel(bool shown) override;
  void ShowAlgorithmPanel(bool shown) override;
  void SelectWriteRows(std::span<const std::int64_t> numbers) override;
  std::optional<int> AskNumber(const NumberRequest& request) override;
  // A page has no folders: the name is that of the download, which the
  // browser puts where its user keeps downloads.
  std::optional<std::string> AskSavePath(const SaveRequest& request) override;
  std::string SaveImage(const PixelSurface& image, const std::string& path) override;
  std::string SaveBytes(std::string_view bytes, const std::string& path) override;
  void Warn(std::string_view message) override { ShowNotice(message); }
  AreaSize FieldAreaSize() const override { return area_; }
  TextHook* FieldTextHook() override { return &drawingTextHook_; }
  // The program's folder in the module's file system, where the build puts
  // the user's guide (docs/guide.md); the page shows the site's copy.
  std::string ProgramFolder() const override { return "/velnor"; }
  bool OpenDocument(const std::string& path) override;
  void TeachingChanged() override;
  std::optional<std::string> AskOpenPath(const OpenRequest& request) override;
  // The page reads the file picked by AskOpenPath, whose name is path.
  PictureFile ReadPicture(const std::string& path, int largestSide) override;
  std::string WritePicture(const SavedPicture& picture, const std::string& path) override;
  void EditChanged() override;
  void ToolStatusChanged() override;

 private:
  // Each span is shown as it is filled: the pause repaints, then lets the
  // browser run until the pause is over, unless the user asked to finish.
  static void PauseBeforeSpan(std::chrono::milliseconds pause);
  // An event that may run a fill: its pauses are kept until Esc.
  void BeginEvent() { finishFill_ = false; }
  // Strokes the help line into helpLineSurface_, as the desktop programs
  // stroke theirs with StrokeHelpLine: its one colour, without the canvas's
  // blending; fills in where the picture goes.
  void PaintHelpLine(const std::optional<HelpLineStroke>& stroke, HelpLineView& view);

  static WebProgram* pausing_;  // the program whose fill pauses

  FieldPicture picture_;
  PixelSurface shown_;  // the picture with the overlays on it
  std::vector<Overlay> shownOverlays_;
  DrawingTextHook drawingTextHook_;
  CollectingTextHook textHook_;
  CollectingNumberHook numberHook_;
  std::vector<std::uint32_t> rgba_;
  emscripten::val texts_ = emscripten::val::array();
  emscripten::val numbers_ = emscripten::val::array();
  AreaSize area_;  // of the last paint
  unsigned spansShown_ = 0;
  bool finishFill_ = false;
  PixelSurface helpLineSurface_;
  std::vector<std::uint32_t> helpLineRgba_;
  // Built last: its controllers hold this host, whose state is there first.
  App app_{*this};
};

}  // namespace velnor::web
