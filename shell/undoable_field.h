// The shell's field with undo: every change the shell makes through it (each
// drawing operation, "Clear all", the filter, the clip rectangle, Setup's
// size and grid colour as one step) keeps the state before it in an
// UndoHistory, then goes on to the field it wraps (the teaching field, or the
// CoreField itself). Undo and redo put a kept state straight into the
// CoreField, past the wrapped field: whoever wraps it is told by the caller
// (the edit controller), which also repaints.
//
//   velnor::UndoableField undoable(teaching.field(), core);
//   velnor::Shell shell(undoable, host);
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "shell/core_field.h"
#include "shell/field_operations.h"
#include "shell/undo_history.h"

namespace velnor {

class UndoableField final : public ForwardingField {
 public:
  UndoableField(FieldOperations& inner, CoreField& core, std::size_t byteLimit = kUndoMemoryLimit);

  const UndoHistory& history() const { return history_; }
  CoreField& core() { return core_; }
  const CoreField& core() const { return core_; }

  // Runs change on the CoreField as one step named label, and answers what
  // change answered; a change that leaves the field as it was is no step.
  bool Change(std::string_view label, const std::function<bool(CoreField&)>& change);
  StepOutcome Undo() { return history_.Undo(core_); }
  StepOutcome Redo() { return history_.Redo(core_); }
  // Whether the history was dropped for want of memory since the last call
  // (once per shortage: while it lasts, later changes are not told again).
  bool TakeHistoryLost();

  bool Run(const Operation& operation) override;
  void SetGridColor(ColorRef color) override;
  void Clear() override;
  bool Resize(int n) override;
  void BeginChange(std::string_view label) override { Before(label); }
  void EndChange() override { After(); }

 private:
  // Around each change; inside a BeginChange bracket only the outer pair counts.
  void Before(std::string_view label);
  void After();
  void Kept(bool kept, bool hadSteps);

  CoreField& core_;
  UndoHistory history_;
  int depth_ = 0;
  bool keeping_ = true;  // the last change could be kept
  bool lost_ = false;
};

}  // namespace velnor
