/*
 * Implements undo by full snapshots: Begin copies the field into before_, Commit compares the
 * field with that copy and, if it differs, moves it onto undo_. Undo and Redo are one routine with
 * the two lists swapped, which trades the present state for the one at the back of a list. Steps
 * enter and leave the lists through Push, PopBack and PopFront, so that bytes_ stays the sum of
 * BytesOf over both. Trim then brings that sum under byteLimit_; the pending copy in before_ is
 * not part of it.
 */
#include "shell/undo_history.h"

#include <algorithm>
#include <new>
#include <utility>

namespace velnor {

namespace {

std::vector<PolygonVertex> VerticesOf(const PolygonVertex* vertices, int count) {
  return std::vector<PolygonVertex>(vertices, vertices + count);
}

bool SameVertices(const std::vector<PolygonVertex>& kept, const PolygonVertex* vertices,
                  int count) {
  // With both ends given, std::equal also answers false for lists of different length, so a
  // polygon that only gained a vertex counts as changed.
  return std::equal(
      kept.begin(), kept.end(), vertices, vertices + count,
      [](const PolygonVertex& a, const PolygonVertex& b) { return a.x == b.x && a.y == b.y; });
}

std::size_t CellCount(int size) {
  // Widened before multiplying: 46341 * 46341 is 2147488281, already too large for a 32-bit int.
  return static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
}

}  // namespace

std::size_t FieldState::Bytes() const {
  // Capacity, not size, since that is what the vectors have allocated.
  return sizeof(FieldState) + cells.capacity() * sizeof(ColorRef) +
         (filledPolygon.capacity() + clippedPolygon.capacity()) * sizeof(PolygonVertex);
}

// An estimate made before any copy exists, so it leaves out polygon vertices and the label;
// BytesOf measures the real step later.
std::size_t StateBytes(int size) { return sizeof(FieldState) + CellCount(size) * sizeof(ColorRef); }

FieldState CaptureFieldState(const CoreField& core) {
  const RasterField& field = core.field();
  FieldState state;
  state.size = field.size;
  state.gridColor = field.gridColor;
  state.clipLeft = field.clipLeft;
  state.clipTop = field.clipTop;
  state.clipRight = field.clipRight;
  state.clipBottom = field.clipBottom;
  const int n = field.size;
  state.cells.resize(CellCount(n));
  for (int column = 0; column < n; ++column) {
    for (int row = 0; row < n; ++row) {
      // Column-major: in a field of size 5, column 2 and row 3 land at 2 * 5 + 3 = 13.
      state.cells[static_cast<std::size_t>(column) * static_cast<std::size_t>(n) +
                  static_cast<std::size_t>(row)] = field.CellAt(column, row);
    }
  }
  const PolygonInput& polygons = core.polygons();
  state.filledPolygon = VerticesOf(polygons.filledPolygon(), polygons.filledPolygonCount());
  state.clippedPolygon = VerticesOf(polygons.clippedPolygon(), polygons.clippedPolygonCount());
  return state;
}

bool FieldIsInState(const CoreField& core, const FieldState& state) {
  const RasterField& field = core.field();
  // The size must be compared before the cells: the loop below indexes state.cells by the field's
  // size.
  if (field.size != state.size || field.gridColor != state.gridColor ||
      field.clipLeft != state.clipLeft || field.clipTop != state.clipTop ||
      field.clipRight != state.clipRight || field.clipBottom != state.clipBottom) {
    return false;
  }
  const PolygonInput& polygons = core.polygons();
  if (!SameVertices(state.filledPolygon, polygons.filledPolygon(), polygons.filledPolygonCount()) ||
      !SameVertices(state.clippedPolygon, polygons.clippedPolygon(),
                    polygons.clippedPolygonCount())) {
    return false;
  }
  const int n = field.size;
  for (int column = 0; column < n; ++column) {
    for (int row = 0; row < n; ++row) {
      if (state.cells[static_cast<std::size_t>(column) * static_cast<std::size_t>(n) +
                      static_cast<std::size_t>(row)] != field.CellAt(column, row)) {
        return false;
      }
    }
  }
  return true;
}

bool RestoreFieldState(CoreField& core, const FieldState& state) {
  // The one step that can fail comes first, so that a refusal changes nothing.
  if (!core.Resize(state.size)) return false;
  RasterField& field = core.field();
  const int n = state.size;
  for (int column = 0; column < n; ++column) {
    for (int row = 0; row < n; ++row) {
      // SetCell takes coordinates centred on the grid with y upwards, not column and row. For n =
      // 5, column 0 and row 0 become (-2, 2), and column 4 and row 4 become (2, -2).
      field.SetCell(column - n / 2, n / 2 - row,
                    state.cells[static_cast<std::size_t>(column) * static_cast<std::size_t>(n) +
                                static_cast<std::size_t>(row)]);
    }
  }
  field.gridColor = state.gridColor;
  field.clipLeft = state.clipLeft;
  field.clipTop = state.clipTop;
  field.clipRight = state.clipRight;
  field.clipBottom = state.clipBottom;
  PolygonInput& polygons = core.polygons();
  polygons.RestoreFilledPolygon(state.filledPolygon.data(),
                                static_cast<int>(state.filledPolygon.size()));
  polygons.RestoreClippedPolygon(state.clippedPolygon.data(),
                                 static_cast<int>(state.clippedPolygon.size()));
  return true;
}

// --- The history ------------------------------------------------------------------

bool UndoHistory::Begin(const CoreField& field, std::string_view label) {
  if (pending_) return true;  // one change at a time: the first Begin holds
  // A state larger than the whole bound would only push out every other.
  if (StateBytes(field.Size()) > byteLimit_) {
    Clear();
    return false;
  }
  // The second attempt runs with the memory of the dropped steps given back; if that fails too,
  // the history is left empty and nothing is pending.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      before_.label.assign(label);
      before_.state = CaptureFieldState(field);
      pending_ = true;
      return true;
    } catch (const std::bad_alloc&) {
      // The old steps make room for the new one, or nothing can be kept.
      Clear();
    }
  }
  return false;
}

bool UndoHistory::Commit(const CoreField& field) {
  if (!pending_) return true;
  pending_ = false;
  Step step = std::move(before_);
  // A moved-from step has no guaranteed content, so before_ is set back to an empty one.
  before_ = Step{};
  // Must come before redo_ is dropped, or a change without effect would cost the user the redo
  // steps.
  if (FieldIsInState(field, step.state)) return true;
  DropAll(redo_);
  try {
    Push(undo_, std::move(step));
  } catch (const std::bad_alloc&) {
    // The step is gone, and older ones alone would mislead: the next undo would jump back past
    // this change under an earlier label.
    Clear();
    return false;
  }
  Trim();
  return true;
}

std::string_view UndoHistory::UndoLabel() const {
  return undo_.empty() ? std::string_view() : std::string_view(undo_.back().label);
}

std::string_view UndoHistory::RedoLabel() const {
  return redo_.empty() ? std::string_view() : std::string_view(redo_.back().label);
}

StepOutcome UndoHistory::Undo(CoreField& field) { return Move(field, undo_, redo_); }
StepOutcome UndoHistory::Redo(CoreField& field) { return Move(field, redo_, undo_); }

// The label belongs to the change, so it travels with it. If "Line" turned A into B, undo_ holds A
// under "Line"; undoing restores A and puts B under "Line" onto redo_, ready for the way back.
StepOutcome UndoHistory::Move(CoreField& field, std::deque<Step>& from, std::deque<Step>& to) {
  if (from.empty()) return StepOutcome::kNothingToDo;
  // The present state is the way back; without room for it the step is
  // not taken, and neither list loses anything.
  Step present;
  try {
    present.label = from.back().label;
    present.state = CaptureFieldState(field);
  } catch (const std::bad_alloc&) {
    return StepOutcome::kNoMemory;
  }
  if (!RestoreFieldState(field, from.back().state)) return StepOutcome::kNoMemory;
  // Only now may the step go, since the restore reads its state in place. Popping before the push
  // also frees its memory first.
  PopBack(from);
  try {
    Push(to, std::move(present));
  } catch (const std::bad_alloc&) {
    // The step is done; only the way back is lost.
    DropAll(to);
  }
  // The state just pushed may be larger than the one popped, for instance when the step changed
  // the grid size.
  Trim();
  return StepOutcome::kDone;
}

void UndoHistory::Clear() {
  DropAll(undo_);
  DropAll(redo_);
  pending_ = false;
  before_ = Step{};
}

std::size_t UndoHistory::BytesOf(const Step& step) {
  // Bytes() already counts a FieldState, and Step contains one, so it is taken off before the
  // whole Step is added.
  return step.state.Bytes() - sizeof(FieldState) + sizeof(Step) + step.label.capacity();
}

void UndoHistory::Push(std::deque<Step>& onto, Step step) {
  // Measured before the move empties the step, and added only after push_back succeeds, so a throw
  // leaves bytes_ correct.
  const std::size_t added = BytesOf(step);
  onto.push_back(std::move(step));
  bytes_ += added;
}

void UndoHistory::PopBack(std::deque<Step>& from) {
  // The list must not be empty, and the step has to be measured while it still exists.
  bytes_ -= BytesOf(from.back());
  from.pop_back();
}

void UndoHistory::PopFront(std::deque<Step>& from) {
  bytes_ -= BytesOf(from.front());
  from.pop_front();
}

void UndoHistory::DropAll(std::deque<Step>& steps) {
  while (!steps.empty()) PopBack(steps);
}

// The front of either list is the step farthest from the present. With a limit of 100 and undo
// steps of 40, 40 and 30, the total of 110 drops the first 40 and stops at 70.
void UndoHistory::Trim() {
  while (bytes_ > byteLimit_ && !undo_.empty()) PopFront(undo_);
  while (bytes_ > byteLimit_ && !redo_.empty()) PopFront(redo_);
}

}  // namespace velnor
