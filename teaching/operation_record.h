// What one operation did to the field, as the write observer saw it: the
// picture before it and the ordered list of its cell writes. The teaching
// features (replay, inspect, compare, export) read nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field/raster_field.h"
#include "shell/algorithms.h"

namespace velnor {

// One write of a record: what the observer saw, and whether it landed in the grid.
struct CellWrite {
  int x = 0;
  int y = 0;
  ColorRef color = 0;
  bool inside = false;  // false: outside the grid, dropped by the field
  friend bool operator==(const CellWrite&, const CellWrite&) = default;
};

// A record keeps at most this many writes (64 MiB); an operation that
// makes more is still counted, but cannot be replayed or listed.
inline constexpr std::int64_t kMaxRecordedWrites = std::int64_t{1} << 22;

class OperationRecord {
 public:
  // The memory of a record's cell copy and write list, handed from one
  // record to the next: fresh pages for every operation would cost more than
  // the recording itself.
  struct Buffers {
    std::vector<ColorRef> before;
    std::vector<CellWrite> writes;
  };
  // The largest write list whose memory is handed on (16 MiB); a longer one
  // is given back, so one huge operation does not pin its memory.
  static constexpr std::size_t kMaxReusedWrites = std::size_t{1} << 20;

  // Starts a record of operation on field as it is now: its size and cells.
  // buffers: memory to reuse, whatever it holds.
  OperationRecord(const Operation& operation, const RasterField& field, Buffers buffers = {});
  // Gives up the record's memory for the next record; the record is then
  // empty and must not be used any more.
  Buffers TakeBuffers() &&;

  // Appends one write as the observer reports it; past kMaxRecordedWrites
  // the list is released and only the count goes on.
  void Add(int x, int y, ColorRef color);
  // Marks a record whose operation changed cells without cell writes (the
  // 3 x 3 filter): it has nothing to replay.
  void MarkWithoutWrites() { changesWithoutWrites_ = true; }

  // What the user reads, e.g. "DDA Line", "4x Fill": the operation's name.
  std::string_view name() const { return AlgorithmName(operation_.algorithm); }
  // The operation as it ran, input and colour included.
  const Operation& operation() const { return operation_; }
  int size() const { return size_; }
  // Cells before the operation, column-major as the field stores them.
  std::span<const ColorRef> before() const { return before_; }
  // Writes in call order; write number k (1-based) is writes()[k - 1].
  std::span<const CellWrite> writes() const { return writes_; }
  std::int64_t totalWrites() const { return totalWrites_; }
  // Writes that fell outside the grid, counted like totalWrites(): also past
  // the cap, so that a status line needs no walk over the list.
  std::int64_t outsideWrites() const { return outsideWrites_; }
  bool tooLong() const { return totalWrites_ > kMaxRecordedWrites; }
  bool changesWithoutWrites() const { return changesWithoutWrites_; }
  // Whether the picture after write k is before() plus writes 1..k, for
  // every k: false for a filter and for a record that was too long.
  bool replayable() const { return !tooLong() && !changesWithoutWrites_; }

  // The numbers of the writes that landed on cell (x, y), ascending, among
  // writes 1..upTo. Built once per record on first use.
  std::vector<std::int64_t> WritesAt(int x, int y, std::int64_t upTo) const;
  // The last of those, or 0 when no write up to upTo painted the cell.
  std::int64_t LastWriteAt(int x, int y, std::int64_t upTo) const;

 private:
  void BuildCellIndex() const;
  // The ascending numbers of the writes that landed on (x, y), up to upTo;
  // empty outside the grid or without a list.
  std::span<const std::int64_t> CellWrites(int x, int y, std::int64_t upTo) const;

  Operation operation_;
  int size_ = 0;
  std::vector<ColorRef> before_;
  std::vector<CellWrite> writes_;
  std::int64_t totalWrites_ = 0;
  std::int64_t outsideWrites_ = 0;
  bool changesWithoutWrites_ = false;
  // Writes by cell, for inspect: cellStart_[c] .. cellStart_[c + 1] index
  // cellWrites_, which holds write numbers in ascending order.
  mutable std::vector<std::int64_t> cellStart_;
  mutable std::vector<std::int64_t> cellWrites_;
};

// Formats colours the way the user sees them: "#RRGGBB".
std::string HexColor(ColorRef color);
// The grey level of a cell whose three channels are equal (the intensity
// line's cells), except for the empty colour; none otherwise.
std::optional<int> GreyLevelOf(ColorRef color);

}  // namespace velnor
