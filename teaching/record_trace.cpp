#include "teaching/record_trace.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <new>
#include <utility>

#include "shell/field_operations.h"
#include "teaching/cell_storage.h"

namespace velnor {

namespace {

std::optional<PolygonList> PolygonListOf(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::kFilledPolygonVertex:
    case Algorithm::kFilledPolygonClosing:
      return PolygonList::kFilled;
    case Algorithm::kClippedPolygonVertex:
    case Algorithm::kClippedPolygonClosing:
      return PolygonList::kClipped;
    default:
      return std::nullopt;
  }
}

bool UsesClip(Algorithm algorithm) {
  return algorithm == Algorithm::kClippedLine || PolygonListOf(algorithm) == PolygonList::kClipped;
}

// Only what the operation reads tells two candidates apart.
RecordInputs RelevantPart(const RecordInputs& inputs, Algorithm algorithm) {
  RecordInputs part;
  if (UsesClip(algorithm)) part.clip = inputs.clip;
  const std::optional<PolygonList> list = PolygonListOf(algorithm);
  if (list == PolygonList::kFilled) part.filledPolygon = inputs.filledPolygon;
  if (list == PolygonList::kClipped) part.clippedPolygon = inputs.clippedPolygon;
  return part;
}

// Two scan-fill writes of one span share their state.
bool SameSpan(const StepState& a, const StepState& b) {
  const auto* x = std::get_if<ScanFillRow>(&a);
  const auto* y = std::get_if<ScanFillRow>(&b);
  return x != nullptr && y != nullptr && x->row == y->row && x->spanFirst == y->spanFirst &&
         x->spanLast == y->spanLast && x->horizontalEdge == y->horizontalEdge &&
         x->activeEdges.size() == y->activeEdges.size();
}

// One traced run with inputs; false when its writes are not the record's.
bool RunTraced(const OperationRecord& record, const RecordInputs& inputs, RecordTrace& trace) {
  trace.Clear();
  RasterField scratch;
  if (!scratch.Resize(record.size())) throw std::bad_alloc();
  scratch.SetSpanPause(std::chrono::milliseconds(0));
  PolygonInput polygons(scratch);
  const Operation& operation = record.operation();
  // The list as it stood before the record: its vertices go in unwatched,
  // and the cells their edges paint are then overwritten by the picture.
  if (const std::optional<PolygonList> list = PolygonListOf(operation.algorithm)) {
    const bool filled = *list == PolygonList::kFilled;
    const Algorithm vertex =
        filled ? Algorithm::kFilledPolygonVertex : Algorithm::kClippedPolygonVertex;
    for (const PolygonVertex& v : filled ? inputs.filledPolygon : inputs.clippedPolygon) {
      RunOperation(scratch, polygons, {vertex, Vertex{v.x, v.y}, operation.color});
    }
  }
  CopyCellsInto(scratch, record.before());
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
  return same && seen == writes.size();
}

}  // namespace

bool operator==(const RecordInputs& a, const RecordInputs& b) {
  const auto same = [](const std::vector<PolygonVertex>& p, const std::vector<PolygonVertex>& q) {
    return std::equal(p.begin(), p.end(), q.begin(), q.end(),
                      [](PolygonVertex u, PolygonVertex v) { return u.x == v.x && u.y == v.y; });
  };
  return a.clip == b.clip && same(a.filledPolygon, b.filledPolygon) &&
         same(a.clippedPolygon, b.clippedPolygon);
}

StepState RecordTrace::StateOf(std::int64_t number) const {
  if (number < 1 || number > writes()) return {};
  const auto index = static_cast<std::size_t>(number - 1);
  if (!floodSteps_.empty()) return floodSteps_[index];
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
  write.context = &context;
  return write;
}

void RecordTrace::Clear() {
  states_.clear();
  stateOfWrite_.clear();
  floodSteps_.clear();
  context = {};
}

void RecordTrace::Add(const StepState& state) {
  if (const auto* flood = std::get_if<FloodFillStep>(&state); flood != nullptr && states_.empty()) {
    floodSteps_.push_back(*flood);
    return;
  }
  if (states_.empty() || !SameSpan(states_.back(), state)) states_.push_back(state);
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
  const std::optional<TracedOperation> operation = TracedOperationOf(record.operation().algorithm);
  if (record.tooLong()) {
    trace.status = TraceStatus::kTooLong;
    return trace;
  }
  if (record.replayable() && !record.ListWhole()) {
    trace.status = TraceStatus::kNoMemory;
    return trace;
  }
  // The filter's record has no writes to pair values with.
  if (!operation || !record.replayable() || record.writes().empty()) return trace;
  trace.operation = *operation;
  static_assert(kMaxRecordedWrites <= std::numeric_limits<std::uint32_t>::max());
  try {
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
    if (!noted_.empty() && noted_.front() == now) return;
    noted_.push_front(std::move(now));
    if (noted_.size() > kKeptInputs) noted_.pop_back();
  } catch (const std::bad_alloc&) {
    // A state not noted only costs the values of a record that needed it.
  }
}

const RecordTrace& RecordTracer::TraceOf(const OperationRecord& record, unsigned fieldRevision) {
  const Key key{&record, record.operation(), record.totalWrites(), fieldRevision};
  if (key_ == key) return trace_;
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
    for (std::size_t i = 0; i < noted; ++i) {
      RecordInputs empty = seen[i];
      empty.filledPolygon.clear();
      empty.clippedPolygon.clear();
      seen.push_back(std::move(empty));
    }
    for (const RecordInputs& inputs : seen) {
      RecordInputs part = RelevantPart(inputs, algorithm);
      if (std::find(candidates.begin(), candidates.end(), part) == candidates.end()) {
        candidates.push_back(std::move(part));
      }
    }
    trace_ = TraceRecord(record, candidates);
  } catch (const std::bad_alloc&) {
    trace_ = RecordTrace{};
    trace_.status = TraceStatus::kNoMemory;
  }
  return trace_;
}

}  // namespace velnor
