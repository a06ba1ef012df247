// The Edit menu as a front-end sees it (edit/edit_menu.h): the items'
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
// What undo, redo and opening a field do with the rest of the program: they
// end a replay and a comparison and drop the teaching record (as "Clear all"
// does; the record described a picture that is gone), and remove the help
// line. Undo gives back the polygon vertex lists with the cells. Saving
// writes the field itself, also while a replay shows an earlier picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "edit/field_file.h"
#include "shell/shell_model.h"
#include "shell/undoable_field.h"
#include "teaching/teaching.h"
#include "teaching/teaching_controller.h"

namespace velnor {

struct EditItemState {
  bool enabled = false;
  std::string text;  // with its mnemonic, e.g. "&Undo BRE Line"
};

// An open dialog: the front-end builds its file filter from filterName and
// pattern and starts in folder (its own choice, the home folder, when empty).
struct OpenRequest {
  std::string_view title;
  std::string_view filterName;
  std::string_view pattern;
  std::string folder;
};

// What a picture file held, as the front-end's codec read it.
enum class PictureReadError {
  kNone,
  kCannotRead,   // the file could not be opened or read (reason says why)
  kNotAPicture,  // not a picture the codec knows
  kTooLarge,     // its header asks for more than the largest side allowed
  kDamaged,      // a picture, but its data does not decode
  kNoMemory,     // a picture, but there is not the memory to decode it
};

struct PictureFile {
  PictureReadError error = PictureReadError::kNone;
  int width = 0;  // as its header says, whenever that could be read
  int height = 0;
  // The decoded pixels as 0xAARRGGBB, alpha not premultiplied, and the
  // picture's text entries.
  SavedPicture picture;
  // For kCannotRead the system's words; for kNotAPicture and kDamaged what
  // is wrong, when the codec could tell, e.g. "it is a JPEG picture, not a
  // PNG" or "the file ends inside its IDAT chunk".
  std::string reason;
};

// Why a file the codec could not read is no field, e.g. "the picture in it
// is damaged: its header's checksum is wrong"; empty for kNone and kTooLarge.
std::string PictureReadFailure(const PictureFile& file);

class EditHost {
 public:
  virtual ~EditHost() = default;

  // A modal open dialog; the path chosen (UTF-8), none when cancelled.
  virtual std::optional<std::string> AskOpenPath(const OpenRequest& request) = 0;
  // A modal save dialog, as the teaching host's.
  virtual std::optional<std::string> AskSavePath(const SaveRequest& request) = 0;
  // Reads the picture at path. A picture wider or higher than largestSide
  // is answered kTooLarge before its pixels are decoded.
  virtual PictureFile ReadPicture(const std::string& path, int largestSide) = 0;
  // Writes the picture as a PNG file with its text entries, replacing the
  // file at path only once all of it is written. Empty on success, else
  // the reason.
  virtual std::string WritePicture(const SavedPicture& picture, const std::string& path) = 0;
  // A warning about the main window, in a message box.
  virtual void Warn(std::string_view message) = 0;
  // The field area's client size: it bounds the field that can be opened.
  virtual AreaSize FieldAreaSize() const = 0;
  // An item's state or text may have changed.
  virtual void EditChanged() = 0;
};

// What the user is told when the history had to go.
inline constexpr std::string_view kHistoryLostNotice =
    "There is not enough memory to keep the undo history, so it was emptied: the changes "
    "made so far cannot be undone.";

// The largest field that can be opened into a field area of this size: the
// largest grid that shows there (-1: none).
int LargestOpenableSize(AreaSize area);

struct OpenOutcome {
  bool opened = false;
  std::string error;  // why not, when not opened, e.g. "it is not a PNG picture"
};

// Puts a picture read from a file into the field as one undoable step named
// "Open field", or refuses it with the reason, and the field stays as it
// was: a file that did not read, a picture that is not square, one larger
// than largestSize, or text entries that do not read. A transparent pixel
// reads as the white paper beneath it. The polygon lists being entered are
// emptied: their edges belonged to the picture that is gone.
OpenOutcome OpenFieldPicture(const PictureFile& file, int largestSize, UndoableField& field);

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
  void OpenField();
  void SaveField();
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
