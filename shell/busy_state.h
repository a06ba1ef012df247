// An operation that hands control back to the front-end's event loop while
// it runs (the scan-line fill's pause before each span, in a front-end whose
// pause lets the window repaint), and what the window does meanwhile: it
// repaints, moves and resizes; input that would start another operation
// waits, and reaches the window in its order once the operation has ended,
// as it would had the operation blocked the window; Esc finishes the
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

enum class BusyResponse {
  kHandle,  // now, as ever
  kWait,    // held, and handed to the window in order when the operation ends
  kDrop,    // consumed: nothing more happens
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

  // What the window does with input of this kind now. Esc while busy asks
  // for the rest of the operation without pauses.
  BusyResponse Respond(BusyInput input) {
    if (!busy_) return BusyResponse::kHandle;
    switch (input) {
      case BusyInput::kWindowChange:
        return BusyResponse::kHandle;
      case BusyInput::kFinishKey:
        finishing_ = true;
        return BusyResponse::kDrop;
      case BusyInput::kFieldMove:
        // Where the mouse went means nothing once the fill is done: the
        // buttons that wait carry their own positions.
        return BusyResponse::kDrop;
      case BusyInput::kFieldButton:
      case BusyInput::kCommand:
      case BusyInput::kKey:
        return BusyResponse::kWait;
    }
    return BusyResponse::kDrop;
  }

 private:
  bool busy_ = false;
  bool finishing_ = false;
};

}  // namespace velnor
