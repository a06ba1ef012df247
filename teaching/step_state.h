// The working values of one write as the teaching features keep them, and
// the kind of step that knows how to read them. A StepState holds a copy of
// one algorithm's report (field/step_trace.h), or the teaching piece's own
// copy of it (a scan-line span with the tables it points at), and names its
// StepKind: the algorithm's steps in plain words, which of them made the
// write, and how the write's decision reads. Each algorithm's teaching piece
// (teaching/algorithms/) defines its kinds; nothing here lists them, so a
// new algorithm, or a change to one's values, rebuilds only its own piece
// and the code that reads those values by name.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "field/step_trace.h"

struct LoggedCellWrite;  // field/raster_field.h

namespace velnor {

using CellWrite = LoggedCellWrite;  // as in teaching/operation_record.h

class StepState;
class StepTraceCollector;  // teaching/step_trace.h

// How a StepState copies, moves and destroys the value it holds, whose
// struct type names.
struct StepValueOps {
  const StepType* type = nullptr;
  std::size_t size = 0;
  bool trivial = false;  // trivially copyable and held in place: copied byte by byte
  void (*copy)(void* to, const void* from) = nullptr;
  void (*move)(void* to, void* from) = nullptr;  // from is left to destroy
  void (*destroy)(void* value) = nullptr;
};

// The room a StepState holds a value in; a larger value is held on the heap.
inline constexpr std::size_t kStepStateRoom = 88;
template <class Value>
inline constexpr bool kHeldInPlace =
    sizeof(Value) <= kStepStateRoom &&
    alignof(Value) <= alignof(std::int64_t) && std::is_nothrow_move_constructible_v<Value>;

template <class Value>
constexpr StepValueOps StepValueOpsOf() {
  if constexpr (kHeldInPlace<Value>) {
    return {&stepTypeOf<Value>,
            sizeof(Value),
            std::is_trivially_copyable_v<Value>,
            [](void* to, const void* from) { new (to) Value(*static_cast<const Value*>(from)); },
            [](void* to, void* from) { new (to) Value(std::move(*static_cast<Value*>(from))); },
            [](void* value) { static_cast<Value*>(value)->~Value(); }};
  } else {
    // The room holds a pointer to the value.
    return {&stepTypeOf<Value>,
            sizeof(Value),
            false,
            [](void* to, const void* from) {
              new (to) Value*(new Value(**static_cast<Value* const*>(from)));
            },
            [](void* to, void* from) {
              new (to) Value*(std::exchange(*static_cast<Value**>(from), nullptr));
            },
            [](void* value) { delete *static_cast<Value**>(value); }};
  }
}

// One kind of step: the values of one report struct, or of a teaching
// piece's copy of it, and what the teaching features make of them.
struct StepKind {
  // The report it is made from (field/step_trace.h).
  const StepType* reports = nullptr;
  // The value a StepState of this kind holds.
  StepValueOps value;
  // What a report of it does as it comes: explain the next write, join the
  // trace's context (a step that writes nothing), or stand for a write of
  // its own (the filter's cells).
  void (*collect)(const StepKind& kind, StepTraceCollector& collector,
                  const void* report) = nullptr;
  // The algorithm's steps in plain words, as the Algorithm panel lists them
  // under title; none for a step that writes nothing.
  std::string_view title;
  std::span<const std::string_view> steps;
  // The steps that made the write, as indices into steps; nullptr: none.
  std::vector<int> (*lit)(const StepState& state) = nullptr;
  // The step in plain words: the decision that chose the write's cell, or
  // what a step that writes nothing did (its write is then empty); nullptr
  // or an empty text: nothing to tell.
  std::string (*describe)(const StepState& state, const CellWrite& write) = nullptr;
  // Whether next, coming just after last of the same kind, shares its values
  // (the writes of one span do), so that a trace keeps them once; nullptr:
  // never.
  bool (*shares)(const StepState& last, const StepState& next) = nullptr;
  // A trace keeps these values by themselves, without a StepState each: the
  // flood fill's, the one operation whose writes grow with the field's area.
  // Trivially copyable values only.
  bool compact = false;
};

// The values of one write, of whichever algorithm made it; empty: none.
class StepState {
 public:
  // Empty; the room stays unwritten until a value comes.
  StepState() noexcept {}
  template <class Value>
  StepState(const StepKind& kind, Value value) {
    assert(kind.value.type == &stepTypeOf<Value> && "a kind holds values of one struct");
    if constexpr (kHeldInPlace<Value>) {
      new (room_) Value(std::move(value));
    } else {
      new (room_) Value*(new Value(std::move(value)));
    }
    kind_ = &kind;
  }
  // kind's value from the bytes of a trivially copyable value, as a compact
  // trace keeps them.
  static StepState FromBytes(const StepKind& kind, const void* bytes) {
    StepState state;
    std::memcpy(state.room_, bytes, kind.value.size);
    state.kind_ = &kind;
    return state;
  }

  StepState(const StepState& other) {
    if (other.kind_ == nullptr) return;
    other.kind_->value.copy(room_, other.room_);
    kind_ = other.kind_;
  }
  StepState(StepState&& other) noexcept {
    if (other.kind_ == nullptr) return;
    other.kind_->value.move(room_, other.room_);
    kind_ = other.kind_;
  }
  StepState& operator=(const StepState& other) {
    if (this != &other) {
      StepState copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  StepState& operator=(StepState&& other) noexcept {
    if (this == &other) return *this;
    Reset();
    if (other.kind_ != nullptr) {
      other.kind_->value.move(room_, other.room_);
      kind_ = other.kind_;
    }
    return *this;
  }
  ~StepState() { Reset(); }

  bool empty() const { return kind_ == nullptr; }
  const StepKind* kind() const { return kind_; }
  // The value as a Value; nullptr when the state holds another or none.
  template <class Value>
  const Value* As() const {
    if (kind_ == nullptr || kind_->value.type != &stepTypeOf<Value>) return nullptr;
    if constexpr (kHeldInPlace<Value>) {
      return std::launder(reinterpret_cast<const Value*>(room_));
    } else {
      return *std::launder(reinterpret_cast<Value* const*>(room_));
    }
  }
  // The bytes of a trivially copyable value, for a compact trace.
  const void* bytes() const { return room_; }

 private:
  void Reset() {
    if (kind_ != nullptr) kind_->value.destroy(room_);
    kind_ = nullptr;
  }

  const StepKind* kind_ = nullptr;
  alignas(std::int64_t) unsigned char room_[kStepStateRoom];
};

// Steps that wrote nothing but shaped the writes after them, in the order
// they came: the clipped line's passes and outcome, the polygon clipper's
// boundaries, the vertices joining the scan-line fill.
struct TraceContext {
  std::vector<StepState> steps;

  // Each value of the context that is a Value, in order.
  template <class Value>
  std::vector<const Value*> All() const {
    std::vector<const Value*> values;
    for (const StepState& step : steps) {
      if (const Value* value = step.As<Value>()) values.push_back(value);
    }
    return values;
  }
  // The last of them; nullptr for none.
  template <class Value>
  const Value* Last() const {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      if (const Value* value = step->template As<Value>()) return value;
    }
    return nullptr;
  }
};

}  // namespace velnor
