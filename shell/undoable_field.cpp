#include "shell/undoable_field.h"

#include "shell/algorithms.h"

namespace velnor {

namespace {

constexpr std::string_view kClearAllName = "Clear all";

}  // namespace

UndoableField::UndoableField(FieldOperations& inner, CoreField& core, std::size_t byteLimit)
    : ForwardingField(inner), core_(core), history_(byteLimit) {}

void UndoableField::Before(std::string_view label) {
  if (depth_++ > 0) return;
  const bool hadSteps = history_.CanUndo() || history_.CanRedo();
  Kept(history_.Begin(core_, label), hadSteps);
}

void UndoableField::After() {
  if (depth_ == 0 || --depth_ > 0) return;
  if (!history_.pending()) return;  // Before could keep nothing, and has said so
  const bool hadSteps = history_.CanUndo() || history_.CanRedo();
  Kept(history_.Commit(core_), hadSteps);
}

void UndoableField::Kept(bool kept, bool hadSteps) {
  // The first change that cannot be kept is worth a word even with nothing
  // to lose: it is the one that will not come back.
  if (!kept && (hadSteps || keeping_)) lost_ = true;
  keeping_ = kept;
}

bool UndoableField::TakeHistoryLost() {
  const bool lost = lost_;
  lost_ = false;
  return lost;
}

bool UndoableField::Change(std::string_view label, const std::function<bool(CoreField&)>& change) {
  Before(label);
  const bool result = change(core_);
  After();
  return result;
}

bool UndoableField::Run(const Operation& operation) {
  Before(AlgorithmName(operation.algorithm));
  const bool ran = inner().Run(operation);
  After();
  return ran;
}

void UndoableField::SetGridColor(ColorRef color) {
  Before("Grid colour");
  inner().SetGridColor(color);
  After();
}

void UndoableField::Clear() {
  Before(kClearAllName);
  inner().Clear();
  After();
}

bool UndoableField::Resize(int n) {
  Before("Grid size");
  const bool resized = inner().Resize(n);
  After();
  return resized;
}

}  // namespace velnor
