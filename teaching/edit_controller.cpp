// The edit controller: the Edit menu's states and texts, undo and redo.
#include "teaching/edit_controller.h"

#include "teaching/edit_menu.h"

namespace velnor {

namespace {

// Holds only while the Edit ids stay consecutive, with undo the lowest and save the highest.
bool IsEditCommand(int command) { return command >= kCmdUndo && command <= kCmdSaveField; }

// "&Undo" alone, or with the change it would take back: "&Undo Clear all".
std::string ItemText(int command, std::string_view change) {
  std::string text;
  for (const EditMenuItem& item : kEditItems) {
    if (item.command == command) text = item.text;
  }
  // An empty label adds nothing, not even the space, so the item keeps its bare menu text.
  if (!change.empty()) text.append(" ").append(change);
  return text;
}

}  // namespace

EditController::EditController(UndoableField& field, Shell& shell, Teaching* teaching,
                               EditHost& host)
    : field_(field), shell_(shell), teaching_(teaching), host_(host) {}

EditItemState EditController::ItemState(int command) const {
  const UndoHistory& history = field_.history();
  switch (command) {
    case kCmdUndo:
      return {history.CanUndo(), ItemText(command, history.UndoLabel())};
    case kCmdRedo:
      return {history.CanRedo(), ItemText(command, history.RedoLabel())};
    default:
      return {};
  }
}

bool EditController::OnCommand(int command) {
  if (!IsEditCommand(command)) return false;
  // The state is worked out afresh here, so a shortcut key pressed while the item is grey does
  // nothing. The command still counts as handled, and the host is still told to re-read the items.
  if (ItemState(command).enabled) RunEnabledCommand(command);
  host_.EditChanged();
  return true;
}

void EditController::RunEnabledCommand(int command) {
  switch (command) {
    case kCmdUndo:
      Step(true);
      return;
    case kCmdRedo:
      Step(false);
      return;
    default:
      return;
  }
}

void EditController::Step(bool undo) {
  const UndoHistory& history = field_.history();
  // Copied before the step, since afterwards the history's labels tell of another change and the
  // warning would name the wrong one.
  const std::string change(undo ? history.UndoLabel() : history.RedoLabel());
  const StepOutcome outcome = undo ? field_.Undo() : field_.Redo();
  if (outcome == StepOutcome::kNoMemory) {
    host_.Warn("There is not enough memory to " + std::string(undo ? "undo " : "redo ") + change +
               ". The field stays as it is.");
    return;
  }
  // Any other outcome leaves the teaching record and the shell as they were.
  if (outcome == StepOutcome::kDone) FieldReplaced();
}

void EditController::FieldReplaced() {
  if (teaching_ != nullptr) teaching_->ForgetRecord();
  shell_.OnFieldReplaced();
}

void EditController::OnFieldInvalidated() {
  // Asked before the revision test, so that a lost history is reported even when the revision
  // stands still.
  const bool lost = field_.TakeHistoryLost();
  // A moving help line changes no revision and costs nothing here.
  if (!lost && shell_.fieldRevision() == syncedFieldRevision_) return;
  // Stored before the host is called, so a nested call at the same revision, with no new loss,
  // returns early.
  syncedFieldRevision_ = shell_.fieldRevision();
  host_.EditChanged();
  if (lost) host_.Warn(kHistoryLostNotice);
}

}  // namespace velnor
