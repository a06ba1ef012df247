// Undo and redo of the field: whole states kept before each change, in a
// history bounded in memory, the oldest dropped first. A state is what the
// user sees and what the next click builds on: size, cells, grid colour,
// clip rectangle, and the two polygon vertex lists being entered (undoing a
// vertex takes back its edge and the vertex itself, so the next click goes
// on from the vertex before it).
//
// Memory is never a reason to stop: when a state cannot be kept, the history
// is dropped and the change goes on; the caller hears of it as a value.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "field/raster_field.h"
#include "polygon/polygon_input.h"
#include "shell/core_field.h"

namespace velnor {

// The history's default bound: enough for thousands of steps of the start-up
// field and for a hundred of a field that fills a large screen.
inline constexpr std::size_t kUndoMemoryLimit = std::size_t{64} << 20;

struct FieldState {
  int size = 0;
  ColorRef gridColor = 0;
  int clipLeft = 0;
  int clipTop = 0;
  int clipRight = 0;
  int clipBottom = 0;
  std::vector<ColorRef> cells;  // column-major, as RasterField keeps them
  std::vector<PolygonVertex> filledPolygon;
  std::vector<PolygonVertex> clippedPolygon;

  // The memory the state holds, its own members included.
  std::size_t Bytes() const;
};

// The bytes a state of a size x size field takes.
std::size_t StateBytes(int size);

// The field's state now; throws std::bad_alloc when there is no room for it.
FieldState CaptureFieldState(const CoreField& field);
// Whether the field is in that state.
bool FieldIsInState(const CoreField& field, const FieldState& state);
// Puts the field into the state. false when its size can no longer be
// allocated: the field is then as it was.
bool RestoreFieldState(CoreField& field, const FieldState& state);

enum class StepOutcome {
  kDone,
  kNothingToDo,  // the list was empty
  kNoMemory,     // not enough memory to keep the present state or to rebuild
                 // the old size: the field is as it was
};

class UndoHistory {
 public:
  explicit UndoHistory(std::size_t byteLimit = kUndoMemoryLimit) : byteLimit_(byteLimit) {}

  // Keeps the field's state before a change named label. false when it
  // could not be kept (no memory, or a state larger than the whole bound):
  // the history is then empty, and the change cannot be undone.
  bool Begin(const CoreField& field, std::string_view label);
  // After the change: the state kept by Begin becomes an undo step, and
  // what could be redone is forgotten; a change that left the field as it
  // was is no step, and redo stays. false when there was no memory to keep
  // the step: the history is then empty.
  bool Commit(const CoreField& field);
  bool pending() const { return pending_; }

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The name of the change an undo or a redo would take back or make again.
  std::string_view UndoLabel() const;
  std::string_view RedoLabel() const;
  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }

  StepOutcome Undo(CoreField& field);
  StepOutcome Redo(CoreField& field);
  void Clear();

  std::size_t bytes() const { return bytes_; }
  std::size_t byteLimit() const { return byteLimit_; }

 private:
  struct Step {
    FieldState state;
    std::string label;
  };
  // Moves the field from the state of the top of from to that state, and
  // pushes the state it left onto to.
  StepOutcome Move(CoreField& field, std::deque<Step>& from, std::deque<Step>& to);
  void Push(std::deque<Step>& onto, Step step);
  void PopBack(std::deque<Step>& from);
  void PopFront(std::deque<Step>& from);
  void DropAll(std::deque<Step>& steps);
  // Drops the oldest undo steps, then the farthest redo steps, while the
  // history is over its bound.
  void Trim();
  static std::size_t BytesOf(const Step& step);

  std::size_t byteLimit_;
  std::size_t bytes_ = 0;
  std::deque<Step> undo_;  // back: the most recent change
  std::deque<Step> redo_;  // back: the change undone last
  Step before_;            // kept by Begin until Commit
  bool pending_ = false;
};

}  // namespace velnor
