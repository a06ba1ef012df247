#include "app/app.h"

#include <utility>

#include "edit/edit_menu.h"
#include "shell/commands.h"

namespace velnor {

namespace {

bool IsShellMenuCommand(int command) {
  for (const MenuPopup& popup : kMainMenu) {
    for (const MenuItem& item : popup.items) {
      if (!item.IsSeparator() && item.command == command) return true;
    }
  }
  return false;
}

bool IsEditMenuCommand(int command) {
  for (const EditMenuItem& item : kEditItems) {
    if (!item.IsSeparator() && item.command == command) return true;
  }
  return false;
}

}  // namespace

// --- The shell's host --------------------------------------------------------------

bool App::ShellSide::PickColor(ColorRef& color, void* owner) {
  return app_.host_.PickColor(color, owner);
}

void App::ShellSide::Invalidate() {
  ++app_.invalidations_;
  app_.host_.Invalidate();
  // Every operation ends in an invalidation: the place to see that a drag
  // or a dialog made a new record, or ended a replay or a comparison, made
  // an undo step, or added a polygon's vertex.
  app_.controller_.OnFieldInvalidated(app_.shell_.fieldRevision());
  app_.edit_.OnFieldInvalidated();
  app_.host_.ToolStatusChanged();
}

void App::ShellSide::SetMenuCheck(int command, bool checked) {
  app_.host_.SetMenuCheck(command, checked);
}

void App::ShellSide::RunDialog(int dialogId) { app_.host_.RunDialog(dialogId); }

void App::ShellSide::DestroyMainWindow() { app_.host_.DestroyMainWindow(); }

void App::ShellSide::ShowNotice(std::string_view message) { app_.host_.ShowNotice(message); }

// --- The app -------------------------------------------------------------------------

App::App(AppHost& host) : host_(host) {}

void App::Start() { shell_.OnCreate(); }

bool App::InFieldArea(int x, int y) const {
  const AreaSize area = static_cast<const TeachingHost&>(host_).FieldAreaSize();
  return x >= 0 && y >= 0 && x < area.width && y < area.height;
}

template <typename Event>
bool App::Repaints(Event&& event) {
  const unsigned before = invalidations_;
  std::forward<Event>(event)();
  return invalidations_ != before;
}

bool App::OnPointerPress(PointerButton button, int x, int y) {
  if (!InFieldArea(x, y)) return false;
  hoveredPixel_.emplace(x, y);
  return Repaints([&] {
    if (button == PointerButton::kRight) {
      // A right press while a mode takes the clicks, or while another taker
      // holds the left button, closes no polygon.
      if (pointerMode() == PointerMode::kDraw && pressTaker_ != PressTaker::kPredict &&
          pressTaker_ != PressTaker::kInspect) {
        shell_.OnRightPress();
      }
      return;
    }
    switch (pointerMode()) {
      case PointerMode::kPredict:
        // The click is the student's answer, not a drawing.
        pressTaker_ = PressTaker::kPredict;
        controller_.OnPredictClick(x, y);
        break;
      case PointerMode::kInspect:
        pressTaker_ = PressTaker::kInspect;
        controller_.OnInspectClick(x, y);
        break;
      case PointerMode::kDraw:
        pressTaker_ = PressTaker::kShell;
        shell_.OnLeftPress(x, y);
        break;
    }
  });
}

bool App::OnPointerMove(int x, int y, bool leftHeld) {
  if (!InFieldArea(x, y)) {
    hoveredPixel_.reset();
    return false;
  }
  hoveredPixel_.emplace(x, y);
  // A button let go outside the field area sends no release: the press is over.
  if (!leftHeld) pressTaker_ = PressTaker::kNobody;
  // A press a mode took stays that mode's until the button comes up, even if
  // the mode ended meanwhile; without a press the mode decides.
  const bool toShell =
      leftHeld ? pressTaker_ == PressTaker::kShell : pointerMode() == PointerMode::kDraw;
  if (!toShell) return false;
  return Repaints([&] { shell_.OnMouseMove(x, y, leftHeld); });
}

bool App::OnPointerRelease(PointerButton button, int x, int y) {
  if (button != PointerButton::kLeft) return false;
  const PressTaker taker = std::exchange(pressTaker_, PressTaker::kNobody);
  if (taker != PressTaker::kShell || !InFieldArea(x, y)) return false;
  return Repaints([&] { shell_.OnLeftRelease(x, y); });
}

void App::OnPointerLeave() { hoveredPixel_.reset(); }

PointerMode App::pointerMode() const {
  if (controller_.predicting()) return PointerMode::kPredict;
  if (controller_.inspecting()) return PointerMode::kInspect;
  return PointerMode::kDraw;
}

std::string App::cellStatus() const {
  if (!hoveredPixel_) return {};
  return teaching_.CellStatus(hoveredPixel_->first, hoveredPixel_->second);
}

bool App::OnCommand(int command) {
  // One order for every front-end; the three sets of commands are apart,
  // so the order only decides who is asked first.
  if (edit_.OnCommand(command)) return true;
  if (controller_.OnCommand(command)) return true;
  if (!shell_.OnCommand(command)) return false;
  // Choosing a tool, with or without a colour, repaints nothing.
  host_.ToolStatusChanged();
  return true;
}

MenuItemState App::ItemState(int command) const {
  if (IsEditMenuCommand(command)) {
    EditItemState state = edit_.ItemState(command);
    return {state.enabled, false, std::move(state.text)};
  }
  if (IsShellMenuCommand(command)) {
    return {true, FindTool(command) != nullptr && shell_.currentTool == command, {}};
  }
  const ViewItemState state = controller_.ItemState(command);
  return {state.enabled, state.checked, {}};
}

}  // namespace velnor
