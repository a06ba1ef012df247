// An operation that hands control back to the front-end's event loop while
// it runs (the scan-line fill's pause before each span, in a front-end whose
// pause lets the window repaint), and what the window does meanwhile: it
// repaints, moves and resizes, and input that would start another operation
// is ignored (not queued: a click made while a fill runs was aimed at a
// picture that is gone by the time the fill ends). Esc finishes the
// operation at once: the remaining spans without pauses, the same cells.
#pragma once

namespace velnor {

// What reaches the window while an operation is running.
enum class BusyInput {
  kFieldButton,   // press or release over the field
  kFieldMove,     // the mouse moving over the field: the help line and status bar
  kCommand,       // a menu command, an accelerator, a shortcut, the close button
  kKey,           // any other key
  kFinishKey,     // Esc
  kWindowChange,  // a move, a resize, an expose: only repaints
};

class BusyState {
 public:
  // The first pause of an operation makes the window busy; the operation's
  // end makes it idle again, finishing or not.
  void Begin() {
    busy_ = true;
    finishing_ = false;
  }
  void End() { busy_ = finishing_ = false; }
  bool busy() const { return busy_; }
  // Whether the pauses left are skipped.
  bool finishing() const { return finishing_; }

  // Whether input of this kind reaches the window now; Esc while busy asks
  // for the rest of the operation without pauses.
  bool Accepts(BusyInput input) {
    if (!busy_) return true;
    switch (input) {
      case BusyInput::kWindowChange:
        return true;
      case BusyInput::kFinishKey:
        finishing_ = true;
        return false;
      case BusyInput::kFieldButton:
      case BusyInput::kFieldMove:
      case BusyInput::kCommand:
      case BusyInput::kKey:
        return false;
    }
    return false;
  }

 private:
  bool busy_ = false;
  bool finishing_ = false;
};

}  // namespace velnor
