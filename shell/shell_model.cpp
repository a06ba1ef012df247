#include "shell/shell_model.h"

#include <string>
#include <utility>

#include "field/field_geometry.h"
#include "shell/commands.h"
#include "shell/decimal_text.h"

namespace velnor {
namespace {

int ReadField(const DialogControls& controls, int controlId, int bufferSize) {
  return ReadDecimal(CutToBuffer(controls.Text(controlId), bufferSize));
}

// The coordinate fields of a dialog as its labels name them, in the order
// they stand in.
struct NamedField {
  int controlId;
  std::string_view label;
};
constexpr NamedField kLineFields[] = {
    {kCtlStartX, "Start X"}, {kCtlStartY, "Start Y"}, {kCtlEndX, "End X"}, {kCtlEndY, "End Y"}};
constexpr NamedField kCircleFields[] = {
    {kCtlStartX, "Center X"}, {kCtlStartY, "Center Y"}, {kCtlRadius, "Radius"}};

// How the fields that held no plain whole number were read, "; " between.
template <std::size_t kCount>
std::string ReadingNotes(const DialogControls& controls, const NamedField (&fields)[kCount]) {
  std::string notes;
  for (const NamedField& field : fields) {
    const std::string note =
        ReadingNote(field.label, controls.Text(field.controlId), kCoordinateBuffer);
    if (note.empty()) continue;
    if (!notes.empty()) notes += "; ";
    notes += note;
  }
  return notes;
}

std::string Sized(int n) { return std::to_string(n) + " x " + std::to_string(n); }

// The smallest grid size Setup takes: one cell.
constexpr int kSmallestGridSize = 1;

// The vertex list a polygon tool adds to.
PolygonList PolygonListOf(int tool) {
  const AlgorithmInfo* row = ToolAlgorithm(tool);
  return row != nullptr && row->polygon ? *row->polygon : PolygonList::kFilled;
}

// The number as typed, without the blanks around it.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\n\v\f\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\n\v\f\r");
  return std::string(text.substr(first, last - first + 1));
}

// "#RRGGBB", red first as colour dialogs show it.
std::string HexRgb(ColorRef color) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (int shift : {0, 8, 16}) {
    const unsigned channel = (color >> shift) & 0xFFu;
    text += kDigits[channel >> 4];
    text += kDigits[channel & 0xFu];
  }
  return text;
}

}  // namespace

std::string_view ToolName(int tool) {
  for (const MenuPopup& popup : kMainMenu) {
    // "&Draw" repeats the line and circle texts for its dialogs.
    if (popup.text == "&Draw") continue;
    for (const MenuItem& item : popup.items) {
      if (item.command == tool && FindTool(tool) != nullptr) return item.text;
    }
  }
  return {};
}

Shell::Shell(FieldOperations& field, ShellHost& host)
    : currentTool(kStartTool), currentColor(0x000000), field_(field), host_(host) {}

void Shell::FieldChanged() {
  ++fieldRevision_;
  // The notes speak of the operation that was last until now.
  typedReadingNotice_.clear();
}

void Shell::OnFieldReplaced() {
  // The line belonged to the picture that is gone, as after "Clear all";
  // but a line tool's drag under way (undo by key with the button held)
  // keeps its line, or the release would start its operation at pixel
  // (0, 0). A polygon's line starts again at the last vertex of the list
  // as it is now (undo takes a vertex back with its edge).
  if (!dragUnderWay_ || IsPolygonTool(currentTool)) ClearHelpLine();
  FieldChanged();
  host_.Invalidate();
}

void Shell::ClearHelpLine() {
  helpLine.reset();
  helpLineCells_.reset();
  if (!IsPolygonTool(currentTool)) return;
  // Without a line the mouse would not be followed, and the next click
  // would start a new edge instead of going on from the last vertex.
  if (const std::optional<Vertex> last = field_.LastPolygonVertex(PolygonListOf(currentTool))) {
    helpLineCells_ = HelpLineCells{last->x, last->y, last->x, last->y};
    PlaceHelpLine();
  }
}

void Shell::KeepHelpLineCells() {
  if (helpLineCells_ || !helpLine) return;
  const auto x0 = field_.PixelToCellX(helpLine->x0);
  const auto y0 = field_.PixelToCellY(helpLine->y0);
  const auto x1 = field_.PixelToCellX(helpLine->x1);
  const auto y1 = field_.PixelToCellY(helpLine->y1);
  // Cells below one pixel have no place to keep: the line stays as it is.
  if (!x0 || !y0 || !x1 || !y1) return;
  helpLineCells_ = HelpLineCells{*x0, *y0, *x1, *y1};
}

void Shell::PlaceHelpLine() {
  if (!helpLineCells_) return;
  const auto x0 = field_.CellToPixelX(helpLineCells_->x0);
  const auto y0 = field_.CellToPixelY(helpLineCells_->y0);
  const auto x1 = field_.CellToPixelX(helpLineCells_->x1);
  const auto y1 = field_.CellToPixelY(helpLineCells_->y1);
  if (!x0 || !y0 || !x1 || !y1) return;  // kept for a paint with cells of a pixel or more
  helpLine = HelpLine{*x0, *y0, *x1, *y1};
  helpLineCells_.reset();
}

ToolStatus Shell::toolStatus() const {
  const std::string name(ToolName(currentTool));
  const AlgorithmInfo* row = ToolAlgorithm(currentTool);
  if (row != nullptr && row->paintsGreyLevels) return {name + ", grey levels", std::nullopt};
  // The tools that take no colour paint none of their own.
  if (row == nullptr || !row->takesColor) return {name, std::nullopt};
  return {name + ", " + HexRgb(currentColor), currentColor};
}

void Shell::OnCreate() {
  currentTool = kStartTool;
  currentColor = 0x000000;
  host_.Invalidate();
}

void Shell::PaintField(DrawSurface& surface, int clientWidth, int clientHeight) {
  // A resized window or a new grid size moves every cell; the help line
  // left at its pixels would float over cells it has nothing to do with.
  const bool newLayout =
      paintedSize_ >= 0 && (clientWidth != clientWidth_ || clientHeight != clientHeight_ ||
                            field_.Size() != paintedSize_);
  if (newLayout) KeepHelpLineCells();
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  paintedSize_ = field_.Size();
  field_.DrawField(surface, clientWidth, clientHeight);
  PlaceHelpLine();
}

std::optional<HelpLineStroke> Shell::HelpLineToStroke() const {
  if (!helpLine || (helpLine->x0 == helpLine->x1 && helpLine->y0 == helpLine->y1)) {
    return std::nullopt;
  }
  return HelpLineStroke{helpLine->x0, helpLine->y0, helpLine->x1, helpLine->y1,
                        HelpLineColor(currentColor)};
}

// --- Mouse -----------------------------------------------------------------

void Shell::OnLeftPress(int px, int py) {
  dragUnderWay_ = true;
  // A polygon in progress continues from its last vertex: the press only
  // moves the end of the help line.
  if (IsPolygonTool(currentTool) && helpLine) {
    helpLine->x1 = px;
    helpLine->y1 = py;
  } else {
    helpLine = HelpLine{px, py, px, py};
  }
}

void Shell::OnMouseMove(int px, int py, bool leftHeld) {
  // A button let go outside the field area sends no release.
  if (!leftHeld) dragUnderWay_ = false;
  if (!leftHeld && !IsPolygonTool(currentTool)) return;
  if (!helpLine) return;  // nothing to follow: no press, no vertex to go on from
  helpLine->x1 = px;
  helpLine->y1 = py;
  host_.Invalidate();
}

void Shell::OnLeftRelease(int px, int py) {
  // A release that no press on the field began is no stroke: drawing it
  // would start from wherever an earlier line began.
  if (!std::exchange(dragUnderWay_, false) || !helpLine) return;
  const auto startX = field_.PixelToCellX(helpLine->x0);
  const auto startY = field_.PixelToCellY(helpLine->y0);
  const auto endX = field_.PixelToCellX(px);
  const auto endY = field_.PixelToCellY(py);
  if (!startX || !startY || !endX || !endY) return;  // cells below one pixel

  helpLine->x1 = px;
  helpLine->y1 = py;
  // A full list takes no further vertex; say so rather than ignore the click.
  // The vertex is not handed on at all: it would stand as an operation that
  // did nothing, and the next edge must still start at the last stored vertex.
  const bool polygonFull =
      IsPolygonTool(currentTool) && field_.PolygonFull(PolygonListOf(currentTool));
  if (polygonFull) {
    host_.Invalidate();
    host_.ShowNotice(kPolygonFullNotice);
    return;
  }
  ApplyTool(*startX, *startY, *endX, *endY, currentColor, currentTool);
  // The next edge of a polygon starts at the vertex just added.
  if (IsPolygonTool(currentTool) && helpLine) {
    helpLine->x0 = helpLine->x1;
    helpLine->y0 = helpLine->y1;
  }
  FieldChanged();
  host_.Invalidate();
}

void Shell::OnRightPress() {
  if (!IsPolygonTool(currentTool)) return;
  // The closing vertex is under the end of the help line: the last mouse
  // position seen, not the position of this click.
  if (!helpLine) return;
  const auto x = field_.PixelToCellX(helpLine->x1);
  const auto y = field_.PixelToCellY(helpLine->y1);
  if (!x || !y) return;

  RunAndTell({ToolAlgorithm(currentTool)->closing, Vertex{*x, *y}, currentColor});
  ClearHelpLine();  // a closing that ran out of memory leaves its vertices to go on from
  FieldChanged();
  host_.Invalidate();
}

// --- Commands --------------------------------------------------------------

void Shell::CheckToolItem(int command) {
  host_.SetMenuCheck(currentTool, false);
  host_.SetMenuCheck(command, true);
  currentTool = command;
}

void Shell::SelectTool(int command) {
  const ToolInfo* tool = FindTool(command);
  CheckToolItem(command);
  // The old line disappears with the next paint; choosing a tool paints
  // nothing. Cleared for the tool now chosen, whose polygon may be half
  // entered.
  if (tool->clearsHelpLine) ClearHelpLine();
  // Cancelling keeps the colour; the tool change stands either way.
  if (tool->asksColor) host_.PickColor(currentColor, nullptr);
}

void Shell::RunDialogAndRepaint(int dialogId) {
  host_.RunDialog(dialogId);
  host_.Invalidate();  // after OK and after Cancel alike
}

bool Shell::OnCommand(int command) {
  if (FindTool(command) != nullptr) {
    SelectTool(command);
    return true;
  }
  switch (command) {
    case kCmdAbout:
      host_.RunDialog(kDlgAbout);
      return true;
    case kCmdExit:
      host_.DestroyMainWindow();
      return true;
    case kCmdSetup:
      RunDialogAndRepaint(kDlgSetup);
      return true;
    case kCmdClearAll:
      // Tool, colour, grid and a polygon being entered all stay.
      field_.Clear();
      ClearHelpLine();
      FieldChanged();
      host_.Invalidate();
      return true;
    case kCmdRemoveHelpLine:
      ClearHelpLine();
      host_.Invalidate();
      return true;
    case kCmdRemoveClipRect:
      RunAndTell({Algorithm::kClipRect, Corners{0, 0, 0, 0}});
      FieldChanged();
      host_.Invalidate();
      return true;
    case kCmdDrawDdaLine:
      RunDialogAndRepaint(kDlgDdaLine);
      return true;
    case kCmdDrawBreLine:
      RunDialogAndRepaint(kDlgBreLine);
      return true;
    case kCmdDrawBreCircle:
      RunDialogAndRepaint(kDlgBreCircle);
      return true;
    case kCmdDrawMiCircle:
      RunDialogAndRepaint(kDlgMiCircle);
      return true;
    case kCmdFilter:
      RunDialogAndRepaint(kDlgFilter);
      return true;
    default:
      return false;
  }
}

// --- Dialogs ---------------------------------------------------------------

ColorRef* Shell::DialogColor(int dialogId) {
  switch (dialogId) {
    case kDlgSetup:
      return &editedGridColor;
    case kDlgDdaLine:
      return &ddaDialogColor;
    case kDlgBreLine:
      return &breLineDialogColor;
    case kDlgBreCircle:
      return &breCircleDialogColor;
    case kDlgMiCircle:
      return &miCircleDialogColor;
    default:
      return nullptr;
  }
}

void Shell::OnDialogInit(int dialogId, DialogControls& controls) {
  switch (dialogId) {
    case kDlgSetup:
      editedGridColor = field_.GridColor();
      controls.SetText(kCtlGridSize, std::to_string(field_.Size()));
      break;
    case kDlgDdaLine:
    case kDlgBreLine:
    case kDlgBreCircle:
    case kDlgMiCircle:
      // Neither the colour of the last use nor currentColor carries over.
      *DialogColor(dialogId) = 0x000000;
      break;
    case kDlgFilter:
      controls.SetChecked(kCtlMask2, true);
      break;
    default:
      break;
  }
}

void Shell::OnDialogButton(int dialogId, int controlId, void* owner) {
  if (controlId != kCtlColorButton) return;
  if (ColorRef* color = DialogColor(dialogId)) host_.PickColor(*color, owner);
}

DialogOutcome Shell::SetupOk(DialogControls& controls) {
  const std::string typed(CutToBuffer(controls.Text(kCtlGridSize), kGridSizeBuffer));
  const int n = ReadDecimal(typed);
  if (n != field_.Size()) {
    // The cells must show what is painted in them, in the window as it is now.
    const int largest = LargestFittingSize(clientWidth_, clientHeight_);
    if (largest < kSmallestGridSize) {
      return {false, "The window is too small for any grid. Enlarge the window and try again."};
    }
    const std::string range = "\nType a size from " + std::to_string(kSmallestGridSize) + " to " +
                              std::to_string(largest) + ".";
    // A pasted sign or a number past the int range would otherwise be read
    // as a size and reported as one that does not fit.
    if (n < 0) {
      return {false, "A grid size cannot be negative (" + std::to_string(n) + ")." + range};
    }
    // A grid without cells shows nothing to draw on, and its labels fall
    // into one corner. An empty box and text without digits read as 0.
    if (n < kSmallestGridSize) {
      const std::string shown = Trimmed(typed);
      if (shown.empty()) return {false, "No grid size was typed." + range};
      if (!HoldsDecimal(typed)) {
        return {false, "The grid size " + shown + " is not a number." + range};
      }
      return {false, "A grid of " + Sized(n) + " cells has no cell to draw on." + range};
    }
    if (DecimalOutOfRange(typed)) {
      return {false, "The grid size " + Trimmed(typed) +
                         " is far too large.\nThe largest grid size that fits is " +
                         std::to_string(largest) + "."};
    }
    if (n > largest) {
      return {false, "A grid of " + Sized(n) +
                         " cells does not fit the window: its cells would be smaller than " +
                         std::to_string(field_geometry::kMinShownCellSize) +
                         " pixels, too small to show a painted cell.\nThe largest grid size "
                         "that fits is " +
                         std::to_string(largest) + "; enlarge the window for a larger one."};
    }
    // The cells under the help line, by the grid it was drawn over.
    const bool keptBefore = helpLineCells_.has_value();
    KeepHelpLineCells();
    if (!field_.Resize(n)) {
      if (!keptBefore) helpLineCells_.reset();
      return {false, "There is not enough memory for a grid of " + Sized(n) +
                         " cells.\nThe grid stays " + Sized(field_.Size()) + "."};
    }
  }
  field_.SetGridColor(editedGridColor);
  return {};
}

DialogOutcome Shell::OnDialogOk(int dialogId, DialogControls& controls) {
  DialogOutcome outcome;
  // Text that is not a plain number is read as the dialogs always read it,
  // but the user is told how.
  std::string readings;
  switch (dialogId) {
    case kDlgSetup:
      // A new size and a new grid colour are one step to undo.
      field_.BeginChange(kSetupChangeName);
      outcome = SetupOk(controls);
      field_.EndChange();
      break;
    case kDlgDdaLine:
    case kDlgBreLine: {
      const int x0 = ReadField(controls, kCtlStartX, kCoordinateBuffer);
      const int x1 = ReadField(controls, kCtlEndX, kCoordinateBuffer);
      const int y0 = ReadField(controls, kCtlStartY, kCoordinateBuffer);
      const int y1 = ReadField(controls, kCtlEndY, kCoordinateBuffer);
      readings = ReadingNotes(controls, kLineFields);
      if (dialogId == kDlgDdaLine) {
        RunAndTell({Algorithm::kDdaLine, Line{x0, y0, x1, y1}, ddaDialogColor});
      } else {
        RunAndTell({Algorithm::kBresenhamLine, Line{x0, y0, x1, y1}, breLineDialogColor});
      }
      break;
    }
    case kDlgBreCircle:
    case kDlgMiCircle: {
      const int cx = ReadField(controls, kCtlStartX, kCoordinateBuffer);
      const int cy = ReadField(controls, kCtlStartY, kCoordinateBuffer);
      // Passed on as typed, zero and negative radii included.
      const int r = ReadField(controls, kCtlRadius, kCoordinateBuffer);
      readings = ReadingNotes(controls, kCircleFields);
      if (dialogId == kDlgBreCircle) {
        RunAndTell({Algorithm::kBresenhamCircle, Circle{cx, cy, r}, breCircleDialogColor});
      } else {
        RunAndTell({Algorithm::kMichenerCircle, Circle{cx, cy, r}, miCircleDialogColor});
      }
      break;
    }
    case kDlgFilter: {
      // The check states alone decide; the first checked choice wins.
      int maskIndex = -1;
      if (controls.IsChecked(kCtlMask0)) {
        maskIndex = 0;
      } else if (controls.IsChecked(kCtlMask1)) {
        maskIndex = 1;
      } else if (controls.IsChecked(kCtlMask2)) {
        maskIndex = 2;
      }
      if (maskIndex >= 0) RunAndTell({Algorithm::kFilter3x3, Mask{maskIndex}});
      break;
    }
    default:
      break;
  }
  if (outcome.close && dialogId != kDlgAbout) FieldChanged();
  typedReadingNotice_ = std::move(readings);
  return outcome;
}

}  // namespace velnor
