// What one operation did to the field, as the write observer saw it: the
// picture before it and the ordered list of its cell writes. The teaching
// features (replay, inspect, compare, export) read nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field/raster_field.h"
#include "shell/algorithms.h"

namespace velnor {

class WorkProgress;  // teaching/teaching.h

// One write of a record: what the field's write log saw, and whether it
// landed in the grid (inside false: dropped by the field).
using CellWrite = LoggedCellWrite;

// A record keeps at most this many writes (64 MiB); an operation that
// makes more is still counted, but cannot be replayed or listed.
inline constexpr std::int64_t kMaxRecordedWrites = std::int64_t{1} << 22;

// The record lists its operation's writes as the field's write log: SetCell
// stores each one straight into the record's memory.
class OperationRecord final : private CellWriteLog {
 public:
  // The memory of a record's cell copy and write list, handed from one
  // record to the next: fresh pages for every operation would cost more than
  // the recording itself.
  struct Buffers {
    std::vector<ColorRef> before;
    std::vector<CellWrite> writes;
    // before already holds the field's cells as they are now: the last
    // record's picture carried on by its writes, no copy needed.
    bool beforeIsCurrent = false;
  };
  // The largest write list whose memory is handed on (16 MiB); a longer one
  // is given back, so one huge operation does not pin its memory. The
  // vector's size is the room for writes, not their number.
  static constexpr std::size_t kMaxReusedWrites = std::size_t{1} << 20;

  // Starts a record of operation on field as it is now: its size and cells.
  // buffers: memory to reuse, whatever it holds.
  OperationRecord(const Operation& operation, const RasterField& field, Buffers buffers);
  OperationRecord(const Operation& operation, const RasterField& field);
  OperationRecord(const OperationRecord&) = delete;
  OperationRecord& operator=(const OperationRecord&) = delete;
  // Gives up the record's memory for the next record; the record is then
  // empty and must not be used any more.
  Buffers TakeBuffers() &&;
  // The same for a record of field: when nothing but this record's listed
  // writes changed its cells since it began, before() is carried on to the
  // cells as they are now, a pass over the writes instead of a copy of
  // every cell.
  Buffers TakeBuffers(const RasterField& field) &&;

  // Lists every write field makes from now until StopListing, as its write
  // log. A field has one log at a time.
  void StartListing(RasterField& field) { field.SetWriteLog(this); }
  void StopListing(RasterField& field) { field.SetWriteLog(nullptr); }
  // Whether the memory for the list ran out: the list misses writes, and
  // the record must be dropped.
  bool lostWrites() const { return lostWrites_ || unlisted > 0; }

  // Appends one write as the field would log it; past kMaxRecordedWrites
  // the list is released and only the count goes on.
  void Add(int x, int y, ColorRef color);
  // Marks a record whose operation changed cells without cell writes (the
  // 3 x 3 filter): it has nothing to replay.
  void MarkWithoutWrites() { changesWithoutWrites_ = true; }
  // Told every kProgressWrites writes once the list is past its cap: the
  // only operations that run long enough to need it.
  void SetProgress(WorkProgress* progress) { progress_ = progress; }

  // Unique among the records of a run of the program, never 0: tells a new
  // record from an old one at the same address.
  std::uint64_t id() const { return id_; }
  // What the user reads, e.g. "DDA Line", "4x Fill": the operation's name.
  std::string_view name() const { return AlgorithmName(operation_.algorithm); }
  // The operation as it ran, input and colour included.
  const Operation& operation() const { return operation_; }
  int size() const { return size_; }
  // Cells before the operation, column-major as the field stores them.
  std::span<const ColorRef> before() const { return before_; }
  // Writes in call order; write number k (1-based) is writes()[k - 1].
  // A record of an operation whose writes follow from its input lists only
  // those inside the grid while it runs: the first call here lists the whole
  // again (ListWhole), and answers nothing while the memory for it lacks.
  std::span<const CellWrite> writes() const {
    if (outsideNotListed == 0) return {writes_.data(), static_cast<std::size_t>(loggedWrites())};
    if (!ListWhole()) return {};
    return {relisted_.get(), static_cast<std::size_t>(listedWrites())};
  }
  // How many writes writes() holds, without listing them: totalWrites(), or
  // 0 for a record too long to list.
  std::int64_t listedWrites() const { return loggedWrites() + outsideNotListed; }
  // Makes writes() hold every write of the list; false without the memory,
  // and the next call tries again.
  bool ListWhole() const;
  std::int64_t totalWrites() const { return listedWrites() + countedOnly_; }
  // Writes that fell outside the grid, counted like totalWrites(): also past
  // the cap. Counted over the list when first asked, not while listing.
  std::int64_t outsideWrites() const;
  bool tooLong() const { return totalWrites() > kMaxRecordedWrites; }
  bool changesWithoutWrites() const { return changesWithoutWrites_; }
  // Whether the picture after write k is before() plus writes 1..k, for
  // every k: false for a filter and for a record that was too long.
  bool replayable() const { return !tooLong() && !changesWithoutWrites_; }
  // Whether the writes can be looked up by cell: the index behind WritesAt
  // (a few bytes a cell and a write) is built here when needed, and without
  // the memory for it this answers false, the lookups answer nothing, and
  // the next call tries again.
  bool HasCellIndex() const;
  // Whether that index stands built for the list as it is, without building it.
  bool cellIndexBuilt() const { return indexedWrites_ == listedWrites(); }

  // The numbers of the writes that landed on cell (x, y), ascending, among
  // writes 1..upTo. The index behind them is built, in one linear pass, by
  // the first question after the list changed.
  std::vector<std::int64_t> WritesAt(int x, int y, std::int64_t upTo) const;
  // The last of those, or 0 when no write up to upTo painted the cell.
  std::int64_t LastWriteAt(int x, int y, std::int64_t upTo) const;

 private:
  // The write log's slow path: the room is full.
  void Overflow(const CellWrite& write) override;
  // Room for count more writes, while the list stays under its cap.
  bool MakeRoom(std::uint64_t count) override;
  // Gives the list room for at least `room` writes in all; false without the
  // memory, when the list is dropped and the record with it.
  bool GrowTo(std::size_t room);
  // The entries in writes_: every write, or those inside the grid.
  std::int64_t loggedWrites() const { return next == nullptr ? 0 : next - writes_.data(); }
  // Runs the operation again on a field of no cells to list all of its
  // writes into relisted_; false without the memory.
  bool ListAgain() const;
  bool BuildCellIndex() const;  // false without the memory, nothing kept
  // The ascending numbers of the writes that landed on (x, y), up to upTo;
  // empty outside the grid or without a list.
  std::span<const std::int32_t> CellWrites(int x, int y, std::int64_t upTo) const;

  std::uint64_t id_;
  Operation operation_;
  int size_ = 0;
  std::vector<ColorRef> before_;
  // Room for the list as the operation made it: its first loggedWrites()
  // elements are every write, or (listsInsideOnly) the writes inside the
  // grid, and the log's next and end point into it.
  std::vector<CellWrite> writes_;
  // The whole list of a record that listed only its writes inside the grid,
  // made when first asked: listedWrites() writes, or none.
  mutable std::unique_ptr<CellWrite[]> relisted_;
  // Writes past the cap, after the list was released: counted, not kept.
  std::int64_t countedOnly_ = 0;
  std::int64_t outsideCountedOnly_ = 0;
  bool changesWithoutWrites_ = false;
  bool lostWrites_ = false;
  WorkProgress* progress_ = nullptr;
  // The field's unloggedChanges() when the record began.
  std::uint64_t changesAtStart_ = 0;
  // Outside writes among the first outsideScanned_ of the list.
  mutable std::int64_t outsideScanned_ = 0;
  mutable std::int64_t outsideListed_ = 0;
  // Writes by cell, for inspect: cellStart_[c] .. cellStart_[c + 1] index
  // cellWrites_, which holds write numbers in ascending order; it covers the
  // first indexedWrites_ writes of the list.
  mutable std::vector<std::int32_t> cellStart_;
  mutable std::vector<std::int32_t> cellWrites_;
  mutable std::int64_t indexedWrites_ = -1;
};

// Formats colours the way the user sees them: "#RRGGBB".
std::string HexColor(ColorRef color);
// The grey level of a cell whose three channels are equal (the intensity
// line's cells), except for the empty colour; none otherwise.
std::optional<int> GreyLevelOf(ColorRef color);

}  // namespace velnor
