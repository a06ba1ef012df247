// The edit controller: the Edit menu's states and texts, undo and redo, and
// the flows that save a field to a picture file and open one.
#include "edit/edit_controller.h"

#include <cstddef>
#include <new>
#include <utility>

#include "edit/edit_menu.h"
#include "polygon/polygon_input.h"

namespace velnor {

namespace {

constexpr std::string_view kOpenFieldName = "Open field";
// Offered in the folder of the last field opened or saved.
const OpenRequest kOpenFile{"Open field", "PNG images", "*.png", {}};
const SaveRequest kSaveFile{"Save field", "PNG images", "*.png", "png", "field.png", {}};

// The test is a plain range, so it relies on the four ids in edit/edit_menu.h running without gaps
// from kCmdUndo to kCmdSaveField; an id added outside that range would be answered as not an Edit
// command.
bool IsEditCommand(int command) { return command >= kCmdUndo && command <= kCmdSaveField; }

std::string Sized(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// A pixel of 0xAARRGGBB laid over white paper, as a viewer shows it.
Pixel OverWhite(Pixel pixel) {
  const unsigned alpha = pixel >> 24;
  // Each channel is the alpha-weighted mean of its value and white (255), and adding 127 before
  // the division rounds to the nearest whole number. Black at alpha 128 gives (0 + 255 * 127 +
  // 127) / 255 = 127. Alpha 255 returns the value unchanged and alpha 0 returns 255, whatever
  // colour the transparent pixel holds.
  const auto channel = [alpha](unsigned value) {
    return (value * alpha + 255u * (255u - alpha) + 127u) / 255u;
  };
  return 0xFF000000u | channel((pixel >> 16) & 0xFFu) << 16 | channel((pixel >> 8) & 0xFFu) << 8 |
         channel(pixel & 0xFFu);
}

// The text starts in lower case and has no full stop, like the other refusals here, because
// OpenField sets it between "Could not open <path>: " and ".".
std::string TooLarge(int width, int height, int largestSize) {
  return "its picture of " + Sized(width, height) +
         " pixels is larger than the largest field that shows in the window now, " +
         Sized(largestSize, largestSize) + " cells; enlarge the window to open it";
}

// "&Undo" alone, or with the change it would take back: "&Undo Clear all".
std::string ItemText(int command, std::string_view change) {
  std::string text;
  // The menu table is the single source of the wording; a command that is not in it yields an
  // empty text.
  for (const EditMenuItem& item : kEditItems) {
    if (item.command == command) text = item.text;
  }
  if (!change.empty()) text.append(" ").append(change);
  return text;
}

}  // namespace

// For a file that cannot be read or is no picture, the codec's reason replaces the general
// sentence; for a damaged picture it is appended after a colon, so the user still learns that the
// file was a picture.
std::string PictureReadFailure(const PictureFile& file) {
  switch (file.error) {
    case PictureReadError::kCannotRead:
      return file.reason.empty() ? std::string("it cannot be read") : file.reason;
    case PictureReadError::kNotAPicture:
      return file.reason.empty() ? std::string("it is not a PNG picture") : file.reason;
    case PictureReadError::kDamaged:
      return "the picture in it is damaged" + (file.reason.empty() ? "" : ": " + file.reason);
    case PictureReadError::kNoMemory:
      return "there is not enough memory to read its picture of " + Sized(file.width, file.height) +
             " pixels";
    default:
      return {};
  }
}

int LargestOpenableSize(AreaSize area) { return LargestFittingSize(area.width, area.height); }

OpenOutcome OpenFieldPicture(const PictureFile& file, int largestSize, UndoableField& field) {
  // This case comes before the general one because PictureReadFailure returns an empty text for
  // it. The sizes are taken from the header fields of the file, as a picture refused this early
  // has no decoded pixels to measure.
  if (file.error == PictureReadError::kTooLarge) {
    return {false, TooLarge(file.width, file.height, largestSize)};
  }
  if (file.error != PictureReadError::kNone) return {false, PictureReadFailure(file)};
  const SavedPicture& read = file.picture;
  if (read.width != read.height) {
    return {false, "its picture is " + Sized(read.width, read.height) +
                       " pixels, and a saved field is square, one pixel per cell"};
  }
  // The limit is checked here again, so the function does not depend on the reader having applied
  // the same one.
  if (read.width > largestSize) return {false, TooLarge(read.width, read.height, largestSize)};
  if (read.width < 1) return {false, "its picture has no pixels"};
  try {
    // The file is const, so the blending works on a copy. It has to happen before LoadSavedField,
    // which drops the alpha byte and would otherwise show the hidden colour of a transparent
    // pixel. The copy may run out of memory, so it sits inside the try block.
    SavedPicture flat = read;
    for (Pixel& pixel : flat.pixels) pixel = OverWhite(pixel);
    std::string error;
    // The cells and both polygon lists change inside one call, so a single undo step covers them
    // together. When LoadSavedField refuses, the callback returns false before the lists are
    // touched, and the reason travels out through error.
    const bool opened = field.Change(kOpenFieldName, [&](CoreField& core) {
      if (!LoadSavedField(flat, core.field(), &error)) return false;
      core.polygons().RestoreFilledPolygon(nullptr, 0);
      core.polygons().RestoreClippedPolygon(nullptr, 0);
      return true;
    });
    return {opened, std::move(error)};
  } catch (const std::bad_alloc&) {
    return {false, "there is not enough memory for a field of " + Sized(read.width, read.width) +
                       " cells"};
  }
}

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
    case kCmdOpenField:
      return {true, ItemText(command, {})};
    case kCmdSaveField:
      // A field without cells makes no picture.
      return {field_.Size() > 0, ItemText(command, {})};
    default:
      return {};
  }
}

bool EditController::OnCommand(int command) {
  if (!IsEditCommand(command)) return false;
  // A disabled command still counts as handled: it returns true and runs nothing. The host is told
  // to re-read the items in either case, also after a cancelled dialog.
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
    case kCmdOpenField:
      OpenField();
      return;
    case kCmdSaveField:
      SaveField();
      return;
    default:
      return;
  }
}

void EditController::Step(bool undo) {
  const UndoHistory& history = field_.history();
  // The label is copied before the step, because the step moves the history on and the label read
  // afterwards would name a different change in the warning.
  const std::string change(undo ? history.UndoLabel() : history.RedoLabel());
  const StepOutcome outcome = undo ? field_.Undo() : field_.Redo();
  if (outcome == StepOutcome::kNoMemory) {
    host_.Warn("There is not enough memory to " + std::string(undo ? "undo " : "redo ") + change +
               ". The field stays as it is.");
    return;
  }
  // Any other outcome changed nothing, so the teaching record and the shell are left alone.
  if (outcome == StepOutcome::kDone) FieldReplaced();
}

void EditController::OpenField() {
  // The limit is measured once, before the dialog, and then serves both as the bound for the
  // reader and as the one for OpenFieldPicture, so the size quoted in a refusal is the size that
  // was applied.
  const int largest = LargestOpenableSize(host_.FieldAreaSize());
  if (largest < 1) {
    host_.Warn("The window is too small to show a field. Enlarge the window and try again.");
    return;
  }
  OpenRequest request = kOpenFile;
  request.folder = folder_;
  const std::optional<std::string> path = host_.AskOpenPath(request);
  if (!path || path->empty()) return;
  const OpenOutcome outcome = OpenFieldPicture(host_.ReadPicture(*path, largest), largest, field_);
  if (!outcome.opened) {
    host_.Warn("Could not open " + *path + ": " + outcome.error + ".\nThe field stays as it was.");
    return;
  }
  // The folder is remembered only after a successful open; a refused file leaves the next dialog
  // where it would have started.
  folder_ = FolderOf(*path);
  FieldReplaced();
}

void EditController::SaveField() {
  SaveRequest request = kSaveFile;
  request.folder = folder_;
  const std::optional<std::string> answer = host_.AskSavePath(request);
  if (!answer || answer->empty()) return;
  // The completed path, not the raw answer, is used for the writing, the warning and the
  // remembered folder.
  const std::string path = WithSuffix(*answer, request.suffix);
  SavedPicture picture;
  try {
    // The picture is built only once a path is known, so a cancelled dialog costs no copy of the
    // cells.
    picture = SavedFieldPicture(field_.core().field());
  } catch (const std::bad_alloc&) {
    host_.Warn("There is not enough memory to make the picture of the field; nothing was saved.");
    return;
  }
  const std::string failure = host_.WritePicture(picture, path);
  if (!failure.empty()) {
    host_.Warn("Could not save " + path + ": " + failure);
    return;
  }
  // Only a file that was written tells where the user keeps fields.
  folder_ = FolderOf(path);
}

void EditController::FieldReplaced() {
  // The record is dropped before the shell reacts, so nothing the shell sets off can find a record
  // of cells that are gone. The pointer is null in a front-end without teaching features.
  if (teaching_ != nullptr) teaching_->ForgetRecord();
  shell_.OnFieldReplaced();
}

void EditController::OnFieldInvalidated() {
  // The flag is fetched before the early return, since a lost history must be reported even when
  // the field revision has not moved.
  const bool lost = field_.TakeHistoryLost();
  // A moving help line changes no revision and costs nothing here.
  if (!lost && shell_.fieldRevision() == syncedFieldRevision_) return;
  // The revision is stored before the host is called, so if a repaint behind the message box
  // invalidates again, the nested call finds nothing new and returns. The warning comes last, when
  // the menu already shows the emptied history.
  syncedFieldRevision_ = shell_.fieldRevision();
  host_.EditChanged();
  if (lost) host_.Warn(kHistoryLostNotice);
}

}  // namespace velnor
