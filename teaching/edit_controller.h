// The Edit menu as a front-end sees it (teaching/edit_menu.h): the items'
// states and texts, undo and redo, and the flows that save the field to a
// picture file and open one. Platform-neutral like the teaching controller:
// the front-end owns the menu, the file dialogs and the picture codec, and
// forwards events here; the controller decides, and answers through EditHost.
//
// Wiring, next to the Shell (the shell draws through the undoable field):
//
//   velnor::UndoableField undoable(teaching.field(), core);
//   velnor::Shell shell(undoable, host);
//   velnor::EditController edit(undoable, shell, &teaching, host);
//
// Event by event:
//
//   Edit item, its keys   edit.OnCommand(id)
//   host.EditChanged      re-read ItemState of every item (text and enabled)
//   shell invalidates     edit.OnFieldInvalidated()
//
// What undo does with the rest of the program: it ends a replay and a
// comparison and drops the teaching record (as "Clear all" does; the record
// described a picture that is gone), and it removes the help line. It gives
// back the polygon vertex lists with the cells.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/shell_model.h"
#include "shell/undoable_field.h"
#include "teaching/teaching.h"
#include "teaching/teaching_controller.h"

namespace velnor {

struct EditItemState {
  bool enabled = false;
  std::string text;  // with its mnemonic, e.g. "&Undo BRE Line"
};

class EditHost {
 public:
  virtual ~EditHost() = default;

  // A warning about the main window, in a message box.
  virtual void Warn(std::string_view message) = 0;
  // An item's state or text may have changed.
  virtual void EditChanged() = 0;
};

// What the user is told when the history had to go.
inline constexpr std::string_view kHistoryLostNotice =
    "There is not enough memory to keep the undo history, so it was emptied: the changes "
    "made so far cannot be undone.";

class EditController {
 public:
  // teaching may be nullptr for a front-end without the teaching features.
  EditController(UndoableField& field, Shell& shell, Teaching* teaching, EditHost& host);
  EditController(const EditController&) = delete;
  EditController& operator=(const EditController&) = delete;

  // The state and text of an Edit item; an unknown command is disabled.
  EditItemState ItemState(int command) const;
  // Runs an Edit command; false for a command that is not one. A disabled
  // item does nothing, whatever sent it.
  bool OnCommand(int command);
  // After every invalidation by the shell: a change may have made an undo
  // step, or the history may have been lost for memory.
  void OnFieldInvalidated();

 private:
  void RunEnabledCommand(int command);
  void Step(bool undo);
  // The field now holds another state than the last operation left.
  void FieldReplaced();

  UndoableField& field_;
  Shell& shell_;
  Teaching* teaching_;
  EditHost& host_;
  std::string folder_;  // of the last field opened or saved; empty at first
  unsigned syncedFieldRevision_ = ~0u;
};

}  // namespace velnor
