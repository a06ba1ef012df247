// The program as every front-end sees it: one object that owns the whole
// stack (the field, its polygon lists, the teaching record, the undo layer,
// the shell model and the teaching and edit controllers), built once, and
// that decides everything a front-end would otherwise decide for itself:
//
//   - who takes each pointer event (Predict, inspect or the drawing tools),
//     remembered from press to release, so that a mode that ends while the
//     button is held cannot hand the rest of the drag to another taker;
//   - the one order in which a command is tried (Edit, View, the shell's
//     own), and the state of every menu item;
//   - what follows every repaint the models ask for: the controllers learn
//     of the change once, here, and the front-end only repaints.
//
// Wiring, once per program:
//
//   class Window : public velnor::AppHost { ... };   // the front-end's side
//   velnor::App app(window);
//   app.Start();                                      // the window exists
//
// Event by event (client pixels of the field area):
//
//   left or right button down   app.OnPointerPress(button, x, y)
//   mouse move                  app.OnPointerMove(x, y, leftButtonHeld)
//   button up                   app.OnPointerRelease(button, x, y)
//   the mouse left the area     app.OnPointerLeave()
//   menu item, accelerator      if (!app.OnCommand(id)) pass it on
//   menu shown                  app.ItemState(id) for each item
//   cursor over the field       app.pointerMode()
//   status bar, cell part       app.cellStatus(), after each pointer event
//                               and each TeachingChanged
//
// Everything runs on the user-interface thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "edit/edit_controller.h"
#include "field/raster_field.h"
#include "shell/core_field.h"
#include "shell/shell_model.h"
#include "shell/undoable_field.h"
#include "teaching/teaching.h"
#include "teaching/teaching_controller.h"

namespace velnor {

// The front-end's side: what only a window system can do, for the shell
// model, the teaching features and the Edit popup at once. Invalidate only
// repaints the field area: the app tells the controllers itself.
class AppHost : public ShellHost, public TeachingHost, public EditHost {
 public:
  // The tool, its colour or the polygon being entered may have changed:
  // the status bar's tool part reads them again. Told after every
  // invalidation and every command of the shell's.
  virtual void ToolStatusChanged() {}
};

enum class PointerButton { kLeft, kRight };

// Who a left press over the field goes to, and so the cursor shown there.
enum class PointerMode {
  kDraw,     // the current tool (the arrow)
  kInspect,  // "Inspect cells": which writes painted this cell (a question mark)
  kPredict,  // Predict mode: the student's answer for the next write (a pointing hand)
};

// A menu item's state; text is empty where the item keeps its own.
struct MenuItemState {
  bool enabled = false;
  bool checked = false;
  std::string text;
  friend bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

class App {
 public:
  explicit App(AppHost& host);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The main window exists: the start tool and colour, then a first paint.
  void Start();

  // --- Pointer ---------------------------------------------------------------------
  // Each answers whether the field area must repaint because of it. Events
  // outside the field area are dropped: the window has no mouse capture.

  bool OnPointerPress(PointerButton button, int x, int y);
  bool OnPointerMove(int x, int y, bool leftHeld);
  bool OnPointerRelease(PointerButton button, int x, int y);
  void OnPointerLeave();
  PointerMode pointerMode() const;
  // The status bar's text for the cell under the mouse; empty once it left.
  std::string cellStatus() const;

  // --- Commands --------------------------------------------------------------------

  // Runs a command of any popup; false for one that is nobody's.
  bool OnCommand(int command);
  // The state of any item: Edit's with its text of the moment, the View
  // popup's, and the shell's (enabled; the tools checked as the shell checks
  // them).
  MenuItemState ItemState(int command) const;

  // --- The stack, for the front-end's views ------------------------------------------

  RasterField& field() { return field_; }
  const RasterField& field() const { return field_; }
  Shell& shell() { return shell_; }
  const Shell& shell() const { return shell_; }
  Teaching& teaching() { return teaching_; }
  const Teaching& teaching() const { return teaching_; }
  TeachingController& teachingController() { return controller_; }
  const TeachingController& teachingController() const { return controller_; }
  EditController& edit() { return edit_; }
  const UndoableField& undoableField() const { return undoable_; }

 private:
  // Who took the left press that is still held.
  enum class PressTaker { kNobody, kShell, kPredict, kInspect };

  // The shell model's host: the front-end's, with every invalidation
  // told to the controllers, once, here.
  class ShellSide final : public ShellHost {
   public:
    explicit ShellSide(App& app) : app_(app) {}
    bool PickColor(ColorRef& color, void* owner) override;
    void Invalidate() override;
    void SetMenuCheck(int command, bool checked) override;
    void RunDialog(int dialogId) override;
    void DestroyMainWindow() override;
    void ShowNotice(std::string_view message) override;

   private:
    App& app_;
  };

  bool InFieldArea(int x, int y) const;
  // Runs an event and answers whether it invalidated the field area.
  template <typename Event>
  bool Repaints(Event&& event);

  AppHost& host_;
  ShellSide shellSide_{*this};
  RasterField field_;
  CoreField core_{field_};
  Teaching teaching_{core_};
  // Every change keeps a step to undo, then goes on to the teaching field.
  UndoableField undoable_{teaching_.field(), core_};
  // Paints and draws through the teaching field: every operation is
  // recorded, and a replay shows through the ordinary paint.
  Shell shell_{undoable_, shellSide_};
  TeachingController controller_{teaching_, host_};
  EditController edit_{undoable_, shell_, &teaching_, host_};
  PressTaker pressTaker_ = PressTaker::kNobody;
  std::optional<std::pair<int, int>> hoveredPixel_;
  unsigned invalidations_ = 0;
};

}  // namespace velnor
