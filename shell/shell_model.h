// The shell model: everything the program decides about its menus, tools,
// mouse and dialogs, with no window system in sight. The app object
// (app/app.h) owns it and forwards each front-end's events here; the model
// answers by changing the field and its own globals and by calling back
// through ShellHost. Nothing is decided twice.
//
// Wiring, once per program:
//
//   RasterField field;                 // the one field
//   velnor::CoreField core(field);     // the field plus the polygon vertex lists
//   velnor::Shell shell(core, host);   // host: the front-end's ShellHost
//   shell.OnCreate();                  // when the main window is created
//
// Main window, event by event (client pixels of the field area; a front-end
// that cannot see the mouse outside that area simply sends nothing):
//
//   paint                 the field from a FieldPicture (shell/field_picture.h)
//                         that calls shell.PaintField when fieldRevision() or
//                         the size changed, then, over it, the stroke that
//                         shell.HelpLineToStroke() answers, if any
//   left button down      shell.OnLeftPress(x, y)
//   mouse move            shell.OnMouseMove(x, y, leftButtonHeld)
//   left button up        shell.OnLeftRelease(x, y)
//   right button down     shell.OnRightPress()
//   menu command, accel.  if (!shell.OnCommand(id)) pass it on (DefWindowProc)
//
// Dialogs: OnCommand calls host.RunDialog(id) for dialogs 103, 130, 132, 134,
// 139, 143 and 144; the front-end builds the dialog from its template
// (shell/dialog_templates.h), runs it modally, and forwards:
//
//   dialog opens          shell.OnDialogInit(id, controls)
//   button 1000 pressed   shell.OnDialogButton(id, 1000, ownerOfColourDialog)
//   OK pressed            outcome = shell.OnDialogOk(id, controls);
//                         show outcome.message if it is not empty (a message
//                         box with the dialog's caption);
//                         end the dialog if outcome.close
//   Cancel, Esc, close    end the dialog; the model is not told
//
// After RunDialog returns, the model invalidates (except for About).
// Everything here runs on the user-interface thread, and every member call
// runs to its end before the next event is handled.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "field/draw_surface.h"
#include "field/raster_field.h"
#include "shell/field_operations.h"

namespace velnor {

// The front-end's side: the few things only a window system can do.
class ShellHost {
 public:
  virtual ~ShellHost() = default;

  // The system colour dialog, opened fully with color as its initial colour
  // and sixteen custom colours that are all black, made afresh for each call.
  // On OK it stores the choice in color and answers true; on cancel it
  // leaves color alone and answers false. owner is the token the front-end
  // passed to OnDialogButton (a dialog), or nullptr for the main window.
  virtual bool PickColor(ColorRef& color, void* owner) = 0;
  // Marks the whole field area for repainting, background erase included;
  // the paint itself comes later, from the event loop.
  virtual void Invalidate() = 0;
  // Sets or removes the check mark of the menu item of command.
  virtual void SetMenuCheck(int command, bool checked) = 0;
  // Runs dialog dialogId modally, owned by the main window, and returns when
  // it has ended, whatever its end.
  virtual void RunDialog(int dialogId) = 0;
  // Destroys the main window; the program then ends with exit code 0.
  virtual void DestroyMainWindow() = 0;
  // Tells the user something about the main window's state (English), in a
  // message box owned by the main window.
  virtual void ShowNotice(std::string_view message) = 0;
};

// The controls of an open dialog, addressed by their ids. Texts are UTF-8
// and whole: the model itself cuts them to the field's buffer.
class DialogControls {
 public:
  virtual ~DialogControls() = default;
  virtual std::string Text(int controlId) const = 0;
  virtual void SetText(int controlId, std::string_view text) = 0;
  virtual bool IsChecked(int controlId) const = 0;
  virtual void SetChecked(int controlId, bool checked) = 0;
};

struct DialogOutcome {
  bool close = true;    // end the dialog
  std::string message;  // when not empty, show it to the user first (English)
};

// The help line in client pixels, from the press (or a polygon's last
// vertex) to the mouse.
struct HelpLine {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  friend bool operator==(const HelpLine&, const HelpLine&) = default;
};

// What undo calls the change Setup's OK makes (shell/field_operations.h).
inline constexpr std::string_view kSetupChangeName = "Setup";

// The pen colour of the help line for the current colour.
ColorRef HelpLineColor(ColorRef color);

// The help line as a paint strokes it over the field: a solid pen of width
// pixels and color, from (x0, y0) to (x1, y1) in client pixels.
struct HelpLineStroke {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  ColorRef color = 0;
  int width = 2;
  friend bool operator==(const HelpLineStroke&, const HelpLineStroke&) = default;
};

// Strokes a help line through a drawing surface, with a pen made and
// released for it, as GDI draws it (MoveTo, select the pen, LineTo).
void StrokeHelpLine(DrawSurface& surface, const HelpLineStroke& stroke);

// The largest grid size N whose cells show what is painted in them (at least
// field_geometry::kMinShownCellSize pixels) in a field area of this client
// size, by the view's cell-size rule, capped at what the field can hold; -1
// when not even N = 0 fits.
int LargestFittingSize(int clientWidth, int clientHeight);

// The current tool and colour as the status bar shows them.
struct ToolStatus {
  std::string text;                // "BRE Line, #FF0000"; "ClipRect" for a tool without colour
  std::optional<ColorRef> swatch;  // the colour the tool paints in, none when it takes none
  friend bool operator==(const ToolStatus&, const ToolStatus&) = default;
};

// The menu text of a tool ("BRE Line", "4x Fill"), empty for no tool.
std::string_view ToolName(int tool);

class Shell {
 public:
  Shell(FieldOperations& field, ShellHost& host);
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // --- The shell's globals -------------------------------------------------

  int currentTool;
  ColorRef currentColor;
  // None while no help line is on the field.
  std::optional<HelpLine> helpLine;
  ColorRef editedGridColor = 0;  // Setup's colour until OK
  ColorRef ddaDialogColor = 0;
  ColorRef breLineDialogColor = 0;
  ColorRef breCircleDialogColor = 0;
  ColorRef miCircleDialogColor = 0;

  // The tool and colour in use, named as the menu names them.
  ToolStatus toolStatus() const;

  // Raised whenever something the field picture shows may have changed
  // (cells, clip rectangle, grid colour, size); the help line does not count.
  unsigned fieldRevision() const { return fieldRevision_; }

  // How the last coordinate dialog's OK read the fields that held no plain
  // whole number ("Start X: 'abc' read as 0; End Y: empty, read as 0"), for
  // the status bar; empty when every field was one, and again once the
  // field changes otherwise.
  const std::string& typedReadingNotice() const { return typedReadingNotice_; }

  // --- Main window ------------------------------------------------------------

  // Creation: the start tool and colour, then a first invalidation.
  void OnCreate();

  // The field for a field area of w x h pixels. The model remembers the size,
  // which bounds the grid sizes Setup accepts. A paint that lays the cells
  // out anew (another size of the area or of the grid) moves the help line
  // with them: each end to the middle of the cell it was over.
  void PaintField(DrawSurface& surface, int clientWidth, int clientHeight);
  // What a paint strokes over the field for helpLine: none for a line
  // without length, which shows nothing (the cleared help line is all zeros,
  // and a wide pen would still stamp a dot there).
  std::optional<HelpLineStroke> HelpLineToStroke() const;

  void OnLeftPress(int px, int py);
  void OnMouseMove(int px, int py, bool leftHeld);
  // Release and right press need cells; while the last paint's cell size is
  // below 1 no pixel has one, and they are ignored.
  void OnLeftRelease(int px, int py);
  void OnRightPress();

  // Every menu command; false for a command that is not the shell's.
  bool OnCommand(int command);

  // The field was changed behind the model's back (undo, redo, a field
  // opened from a file): the help line goes, unless a line tool's drag is
  // under way, and the field area repaints.
  void OnFieldReplaced();

  // Runs the operation bound to tool with the start and end cells.
  void ApplyTool(int x0, int y0, int x1, int y1, ColorRef color, int tool);
  // Runs an operation on the field; one that ran out of memory has left the
  // field as it was, and the user is told so rather than left to guess.
  void RunAndTell(const Operation& operation);

  // --- Dialogs ----------------------------------------------------------------

  void OnDialogInit(int dialogId, DialogControls& controls);
  void OnDialogButton(int dialogId, int controlId, void* owner);
  DialogOutcome OnDialogOk(int dialogId, DialogControls& controls);

  // The colour variable of a dialog, or nullptr for one without.
  ColorRef* DialogColor(int dialogId);

 private:
  // The help line's ends as cells, while the cells are laid out anew.
  struct HelpLineCells {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
  };

  // Removes the help line. A polygon being entered with the current tool
  // goes on from its last vertex, as right after the click that added it:
  // the line starts and ends there (and shows nothing) until the mouse moves.
  void ClearHelpLine();
  // Notes the cells under the help line's ends, by the layout in force, for
  // PlaceHelpLine to find again after the layout changes.
  void KeepHelpLineCells();
  // Puts the help line's ends on the middle of the cells noted, once the
  // layout has cells to put them on.
  void PlaceHelpLine();
  void SelectTool(int command);
  // Moves the check mark from currentTool's item to command's, then makes
  // command the current tool.
  void CheckToolItem(int command);
  void RunDialogAndRepaint(int dialogId);
  void FieldChanged();
  DialogOutcome SetupOk(DialogControls& controls);

  FieldOperations& field_;
  ShellHost& host_;
  unsigned fieldRevision_ = 0;
  std::string typedReadingNotice_;
  int clientWidth_ = 0;  // field area of the last paint
  int clientHeight_ = 0;
  int paintedSize_ = -1;  // grid size of the last paint; -1 before the first
  std::optional<HelpLineCells> helpLineCells_;
  bool dragUnderWay_ = false;  // the left button went down over the field and is held
};

}  // namespace velnor
