// The working values of the last record's writes, found after the fact: the
// record's operation is run again, traced, on a scratch copy of the picture
// it started from, so that recording itself stays as fast as it is. The run
// must make exactly the record's writes; when it does not, no value is shown.
//
// A record keeps no clip rectangle and no polygon of its own. The tracer
// notes them as the user's field goes through its states (NoteInputs, at
// every invalidation), and the traced run's writes tell which of the states
// noted the record ran with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "polygon/polygon_input.h"
#include "teaching/operation_record.h"
#include "teaching/step_state.h"
#include "teaching/step_trace.h"

namespace velnor {

struct ClipRectangle {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const ClipRectangle&, const ClipRectangle&) = default;
};

// What an operation runs with besides the cells: the clip rectangle and the
// vertices its polygon list held before it.
struct RecordInputs {
  ClipRectangle clip;
  std::vector<PolygonVertex> filledPolygon;
  std::vector<PolygonVertex> clippedPolygon;
  friend bool operator==(const RecordInputs& a, const RecordInputs& b);
};

enum class TraceStatus {
  kTraced,
  kNotTraced,  // an operation without values (the clip rectangle), or no writes
  kDiffers,    // no traced run made the record's writes
  kTooLong,    // more writes than a record keeps
  kNoMemory,   // the scratch field or the values did not fit in memory
};

// The values of every write. Writes whose kind says they share their values
// (the writes of one scan-line span) keep them once, and a kind kept compact
// (a flood fill's, the one operation whose writes grow with the field's
// area) is kept in its own small form: a fill of every cell of a large field
// costs about what its record does.
class RecordTrace {
 public:
  TraceStatus status = TraceStatus::kNotTraced;
  // The traced operation's row (its teaching row's, TeachingOf): a
  // polygon's closing is traced as its polygon.
  Algorithm algorithm = Algorithm::kNone;
  RecordInputs inputs;   // what the matching run ran with
  TraceContext context;  // the clipped line's passes, the polygon clipper's boundaries

  // The state of write number (1-based); empty outside 1 .. writes.
  StepState StateOf(std::int64_t number) const;
  // Write number as the formatter takes it; its state empty without one.
  TracedWrite WriteAt(const OperationRecord& record, std::int64_t number) const;
  std::int64_t writes() const {
    return static_cast<std::int64_t>(stateOfWrite_.size() + compactCount());
  }

  // The values of the next write; may throw std::bad_alloc.
  void Add(const StepState& state);
  void Clear();

 private:
  std::size_t compactCount() const {
    return compactKind_ == nullptr ? 0 : compact_.size() / compactKind_->value.size;
  }
  // Keeps the compact values as states of their own, for a value of
  // another kind that follows them.
  void SpreadCompact();

  std::vector<StepState> states_;
  std::vector<std::uint32_t> stateOfWrite_;
  // The values of a compact kind, byte for byte, instead of the two above.
  const StepKind* compactKind_ = nullptr;
  std::vector<unsigned char> compact_;
};

// Why no values are shown, in the user's words; empty when traced.
std::string TraceStatusText(TraceStatus status);

// The last operation's writes as CSV with the operation's own columns: the
// line that names the operation (WritesCsvSource), then as velnor-cli writes
// them, "number,x,y,colour,inside," and the columns (TeachingOf), one line
// per write. A trace without values leaves the columns empty.
std::string TracedWritesCsv(const OperationRecord& record, const RecordTrace& trace);

// Runs record's operation traced with each of candidates in turn until one
// makes the record's writes; the result's status says how it went.
RecordTrace TraceRecord(const OperationRecord& record, const std::vector<RecordInputs>& candidates);

// Keeps the inputs a record may have run with and the trace of the last
// record, made when first asked for.
class RecordTracer {
 public:
  RecordTracer(const RasterField& field, const PolygonInput& polygons)
      : field_(field), polygons_(polygons) {}

  // Notes the user's field's clip rectangle and polygon lists as they are now.
  void NoteInputs();
  // The trace of record; recomputed when the record or fieldRevision changed
  // since the last call.
  const RecordTrace& TraceOf(const OperationRecord& record, unsigned fieldRevision);

  // The inputs noted, newest first; at most kKeptInputs.
  static constexpr std::size_t kKeptInputs = 8;
  const std::deque<RecordInputs>& notedInputs() const { return noted_; }

 private:
  struct Key {
    const OperationRecord* record = nullptr;
    Operation operation;
    std::int64_t totalWrites = -1;
    unsigned fieldRevision = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  RecordInputs CurrentInputs() const;

  const RasterField& field_;
  const PolygonInput& polygons_;
  std::deque<RecordInputs> noted_;
  std::optional<Key> key_;
  RecordTrace trace_;
};

}  // namespace velnor
