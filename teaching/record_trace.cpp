/*
 * Runs a recorded operation again on a scratch field and keeps the working values behind its
 * writes, provided the run makes the same writes. NoteInputs builds a short history of clip
 * rectangles and polygon lists; TraceOf turns it into candidates, TraceRecord tries them in order
 * through RunTraced, and RunTraced hands each matching write's state to RecordTrace::Add. One
 * RecordTrace serves all candidates, so it is emptied before each run and again when none fits.
 * Running out of memory during a run ends as a status, not as an exception to the caller.
 */
#include "teaching/record_trace.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <new>
#include <utility>

#include "shell/field_operations.h"
#include "teaching/algorithm_teaching.h"
#include "teaching/cell_storage.h"

namespace velnor {

namespace {

// Only what the operation reads tells two candidates apart.
RecordInputs RelevantPart(const RecordInputs& inputs, Algorithm algorithm) {
  // Parts the algorithm does not read keep their defaults, so states that differ only there
  // compare equal and TraceOf runs just one of them.
  const AlgorithmInfo& row = InfoOf(algorithm);
  RecordInputs part;
  if (row.readsClipRect) part.clip = inputs.clip;
  if (row.polygon == PolygonList::kFilled) part.filledPolygon = inputs.filledPolygon;
  if (row.polygon == PolygonList::kClipped) part.clippedPolygon = inputs.clippedPolygon;
  return part;
}

// One traced run with inputs; false when its writes are not the record's.
bool RunTraced(const OperationRecord& record, const RecordInputs& inputs, RecordTrace& trace) {
  trace.Clear();
  RasterField scratch;
  // A failed resize is thrown as bad_alloc so that TraceRecord reports it as kNoMemory and not as
  // a run that differed.
  if (!scratch.Resize(record.size())) throw std::bad_alloc();
  scratch.SetSpanPause(std::chrono::milliseconds(0));
  PolygonInput polygons(scratch);
  const Operation& operation = record.operation();
  // The list as it stood before the record: its vertices go in unwatched,
  // and the cells their edges paint are then overwritten by the picture.
  if (const std::optional<PolygonList> list = InfoOf(operation.algorithm).polygon) {
    const bool filled = *list == PolygonList::kFilled;
    const Algorithm vertex = PolygonVertexAlgorithm(*list);
    for (const PolygonVertex& v : filled ? inputs.filledPolygon : inputs.clippedPolygon) {
      RunOperation(scratch, polygons, {vertex, Vertex{v.x, v.y}, operation.color});
    }
  }
  CopyCellsInto(scratch, record.before());
  // Set only after the vertices went in, so the candidate's clip rectangle holds for the traced
  // operation itself.
  scratch.clipLeft = inputs.clip.left;
  scratch.clipTop = inputs.clip.top;
  scratch.clipRight = inputs.clip.right;
  scratch.clipBottom = inputs.clip.bottom;

  const auto writes = record.writes();
  std::size_t seen = 0;
  bool same = true;
  {
    StepTraceCollector collector(scratch, [&](const TracedWrite& w) {
      if (!same) return;
      // seen counts the writes matched so far and is also the index of the next one expected. For
      // a record of 5 writes, a sixth write fails here. After a mismatch the operation still runs
      // to its end, but its writes are ignored.
      if (seen >= writes.size() || !(writes[seen] == w.write)) {
        same = false;
        return;
      }
      ++seen;
      trace.Add(w.state);
    });
    // A fill or filter without memory changed nothing: as short of memory
    // as a scratch field that could not be made.
    if (!RunOperation(scratch, polygons, operation)) throw std::bad_alloc();
    trace.context = collector.context();
  }
  // The count catches a run that stopped early: 4 matching writes out of 5 leave same true but
  // seen at 4.
  return same && seen == writes.size();
}

}  // namespace

bool operator==(const RecordInputs& a, const RecordInputs& b) {
  const auto same = [](const std::vector<PolygonVertex>& p, const std::vector<PolygonVertex>& q) {
    // Given both ends of both lists, std::equal compares lengths too, so a list is not equal to a
    // longer one that begins with it.
    return std::equal(p.begin(), p.end(), q.begin(), q.end(),
                      [](PolygonVertex u, PolygonVertex v) { return u.x == v.x && u.y == v.y; });
  };
  return a.clip == b.clip && same(a.filledPolygon, b.filledPolygon) &&
         same(a.clippedPolygon, b.clippedPolygon);
}

StepState RecordTrace::StateOf(std::int64_t number) const {
  if (number < 1 || number > writes()) return {};
  const auto index = static_cast<std::size_t>(number - 1);
  // The values are in one of two forms. Compact ones lie end to end, so with a size of 12 bytes
  // write 3 starts at byte 24; otherwise stateOfWrite_ maps the write to its possibly shared
  // state.
  if (compactKind_ != nullptr) {
    return StepState::FromBytes(*compactKind_, compact_.data() + index * compactKind_->value.size);
  }
  return states_[stateOfWrite_[index]];
}

TracedWrite RecordTrace::WriteAt(const OperationRecord& record, std::int64_t number) const {
  TracedWrite write;
  write.number = number;
  const auto writes = record.writes();
  if (number >= 1 && number <= static_cast<std::int64_t>(writes.size())) {
    write.write = writes[static_cast<std::size_t>(number - 1)];
  }
  write.state = StateOf(number);
  // Points into this trace, so the result must not be used after the trace is destroyed.
  write.context = &context;
  return write;
}

// Leaves status, algorithm and inputs alone: TraceRecord sets algorithm before the runs, and each
// run begins with this call.
void RecordTrace::Clear() {
  states_.clear();
  stateOfWrite_.clear();
  compactKind_ = nullptr;
  compact_.clear();
  context = {};
}

// Both lists are built in locals and moved in at the end, so a bad_alloc on the way leaves the
// compact values intact. Each write gets a state of its own, hence the plain 0, 1, 2 mapping.
void RecordTrace::SpreadCompact() {
  const std::size_t count = compactCount();
  std::vector<StepState> states;
  states.reserve(count);
  std::vector<std::uint32_t> stateOfWrite;
  stateOfWrite.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    states.push_back(
        StepState::FromBytes(*compactKind_, compact_.data() + i * compactKind_->value.size));
    stateOfWrite.push_back(static_cast<std::uint32_t>(i));
  }
  states_ = std::move(states);
  stateOfWrite_ = std::move(stateOfWrite);
  compactKind_ = nullptr;
  compact_.clear();
}

void RecordTrace::Add(const StepState& state) {
  const StepKind* kind = state.kind();
  // Compact storage is used only while stateOfWrite_ is empty, so the two forms never hold values
  // together and StateOf can choose by compactKind_ alone. The kind must be trivial because its
  // bytes are copied raw.
  if (kind != nullptr && kind->compact && kind->value.trivial && stateOfWrite_.empty() &&
      (compactKind_ == nullptr || compactKind_ == kind)) {
    compactKind_ = kind;
    const auto* bytes = static_cast<const unsigned char*>(state.bytes());
    compact_.insert(compact_.end(), bytes, bytes + kind->value.size);
    return;
  }
  if (compactKind_ != nullptr) SpreadCompact();
  // Only the latest stored state is considered for sharing. Three writes whose first two share
  // their values store two states and the mapping 0, 0, 1.
  const bool shares = !states_.empty() && kind != nullptr && states_.back().kind() == kind &&
                      kind->shares != nullptr && kind->shares(states_.back(), state);
  if (!shares) states_.push_back(state);
  stateOfWrite_.push_back(static_cast<std::uint32_t>(states_.size() - 1));
}

std::string TraceStatusText(TraceStatus status) {
  switch (status) {
    case TraceStatus::kTraced:
      return {};
    case TraceStatus::kNotTraced:
      return "This operation has no working values to show.";
    case TraceStatus::kDiffers:
      return "No values: running the operation again did not make the same writes.";
    case TraceStatus::kTooLong:
      return "No values: the operation made more writes than are kept.";
    case TraceStatus::kNoMemory:
      break;
  }
  return "No values: there was not enough memory to work them out.";
}

RecordTrace TraceRecord(const OperationRecord& record,
                        const std::vector<RecordInputs>& candidates) {
  RecordTrace trace;
  const AlgorithmTeaching* teaching = TeachingOf(record.operation().algorithm);
  if (record.tooLong()) {
    trace.status = TraceStatus::kTooLong;
    return trace;
  }
  if (record.replayable() && !record.ListWhole()) {
    trace.status = TraceStatus::kNoMemory;
    return trace;
  }
  // The filter's record has no writes to pair values with.
  if (teaching == nullptr || !record.replayable() || record.writes().empty()) return trace;
  trace.algorithm = teaching->algorithm;
  // Add stores state indexes as 32-bit numbers. A run adds no more states than the record has
  // writes, so this bound keeps the casts from truncating.
  static_assert(kMaxRecordedWrites <= std::numeric_limits<std::uint32_t>::max());
  try {
    // The first match wins, so the order of candidates decides which inputs are reported when
    // several give the same writes. A bad_alloc ends the search without trying the rest.
    for (const RecordInputs& inputs : candidates) {
      if (RunTraced(record, inputs, trace)) {
        trace.status = TraceStatus::kTraced;
        trace.inputs = inputs;
        return trace;
      }
    }
    trace.status = TraceStatus::kDiffers;
  } catch (const std::bad_alloc&) {
    trace.status = TraceStatus::kNoMemory;
  }
  // Drops the values a run gathered before it differed or ran out of memory; the status set above
  // survives.
  trace.Clear();
  return trace;
}

RecordInputs RecordTracer::CurrentInputs() const {
  const RasterField& field = field_;
  RecordInputs inputs;
  inputs.clip = {field.clipLeft, field.clipTop, field.clipRight, field.clipBottom};
  const PolygonInput& polygons = polygons_;
  inputs.filledPolygon.assign(polygons.filledPolygon(),
                              polygons.filledPolygon() + polygons.filledPolygonCount());
  inputs.clippedPolygon.assign(polygons.clippedPolygon(),
                               polygons.clippedPolygon() + polygons.clippedPolygonCount());
  return inputs;
}

void RecordTracer::NoteInputs() {
  try {
    RecordInputs now = CurrentInputs();
    // Only the newest entry is compared, so going from A to B and back to A notes three entries;
    // TraceOf removes the repeats.
    if (!noted_.empty() && noted_.front() == now) return;
    noted_.push_front(std::move(now));
    if (noted_.size() > kKeptInputs) noted_.pop_back();
  } catch (const std::bad_alloc&) {
    // A state not noted only costs the values of a record that needed it.
  }
}

const RecordTrace& RecordTracer::TraceOf(const OperationRecord& record, unsigned fieldRevision) {
  // The address alone does not identify a record, since a new one can be allocated where the old
  // one stood; the other fields tell them apart.
  const Key key{&record, record.operation(), record.totalWrites(), fieldRevision};
  if (key_ == key) return trace_;
  // Stored before the work, so a failed trace is cached too and not tried again until the key
  // changes.
  key_ = key;
  const Algorithm algorithm = record.operation().algorithm;
  std::vector<RecordInputs> candidates;
  try {
    // The state now first (the usual case), then the states noted before it,
    // then each with its polygon list empty: a list can be closed before
    // any vertex was noted in it.
    std::vector<RecordInputs> seen{CurrentInputs()};
    seen.insert(seen.end(), noted_.begin(), noted_.end());
    const std::size_t noted = seen.size();
    // The count is fixed beforehand because the loop appends to seen, and indexing stays valid
    // when the vector reallocates. With 8 noted states, 9 entries become 18.
    for (std::size_t i = 0; i < noted; ++i) {
      RecordInputs empty = seen[i];
      empty.filledPolygon.clear();
      empty.clippedPolygon.clear();
      seen.push_back(std::move(empty));
    }
    for (const RecordInputs& inputs : seen) {
      // An algorithm that reads neither the clip rectangle nor a polygon list reduces all entries
      // to the same default, leaving a single run.
      RecordInputs part = RelevantPart(inputs, algorithm);
      if (std::find(candidates.begin(), candidates.end(), part) == candidates.end()) {
        candidates.push_back(std::move(part));
      }
    }
    trace_ = TraceRecord(record, candidates);
  } catch (const std::bad_alloc&) {
    // Starts from a fresh trace so that values of the previous record cannot remain under the new
    // key.
    trace_ = RecordTrace{};
    trace_.status = TraceStatus::kNoMemory;
  }
  return trace_;
}

}  // namespace velnor
