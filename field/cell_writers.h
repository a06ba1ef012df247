// How the algorithms' inner loops write their cells. Each writer does
// exactly what SetCell does, in the same order, told to the same watchers;
// they differ only in what they keep in registers across a loop.
//
//   WithCellWriter(field, maxWrites, [&](auto& write, auto traced) {
//     Walk<decltype(traced)::value>(write, ...);  // write(x, y, color) per cell
//   });
//
// While a writer is at work nothing else may write the field's cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "field/raster_field.h"

// Lists one write at slot as two 8-byte stores of words built in registers,
// half the stores of member by member; the padding after inside is written
// as zero. Bytewise stores could alias a log's own pointers, so only a loop
// that holds the cursor in locals may use this.
inline void StoreLoggedWrite(LoggedCellWrite* slot, int x, int y, ColorRef color, bool inside) {
  static_assert(sizeof(LoggedCellWrite) == 16 && offsetof(LoggedCellWrite, y) == 4 &&
                offsetof(LoggedCellWrite, color) == 8 && offsetof(LoggedCellWrite, inside) == 12);
  const std::uint64_t where =
      static_cast<std::uint32_t>(x) | std::uint64_t{static_cast<std::uint32_t>(y)} << 32;
  const std::uint64_t what = color | std::uint64_t{inside} << 32;
  std::memcpy(reinterpret_cast<char*>(slot), &where, sizeof where);
  std::memcpy(reinterpret_cast<char*>(slot) + 8, &what, sizeof what);
}

// Which writer a loop on the field takes, decided once per loop.
class CellWriterChoice {
 public:
  enum Kind { kSetCell, kLogged, kLoggedInside, kDirect };
  // maxWrites: the most writes the loop can make.
  static Kind For(RasterField& field, std::uint64_t maxWrites) {
    // An observer may look at the field and its log between writes.
    if (field.writeObserver_ != nullptr || field.stepTrace_ != nullptr) return kSetCell;
    if (field.writeLog_ == nullptr) return kDirect;
    if (!field.writeLog_->MakeRoom(maxWrites)) return kSetCell;
    return field.writeLog_->listsInsideOnly ? kLoggedInside : kLogged;
  }
};

// SetCell itself: for a field an observer watches, and for a log that would
// not make the room ahead.
class SetCellWriter {
 public:
  explicit SetCellWriter(RasterField& field) : field_(field) {}
  void operator()(int x, int y, ColorRef color) { field_.SetCell(x, y, color); }

 private:
  RasterField& field_;
};

// For a field nobody watches: the bounds test and the store, with no call
// anywhere in the loop, so that the loop's own values stay in registers
// (a call would spill the floating-point ones). The field's count of
// unlogged changes moves once for the whole loop.
class DirectCellWriter {
 public:
  explicit DirectCellWriter(RasterField& field) : cells_(field.cells.get()), size_(field.size) {
    ++field.unloggedChanges_;
  }
  void operator()(int x, int y, ColorRef color) {
    const unsigned column = field_geometry::WrappedColumnOf(size_, x);
    const unsigned row = field_geometry::WrappedRowOf(size_, y);
    if (column < static_cast<unsigned>(size_) && row < static_cast<unsigned>(size_)) {
      cells_[field_geometry::StorageOffset(size_, column, row)] = color;
    }
  }

 private:
  ColorRef* const cells_;
  const int size_;
};

// For a field whose writes only its log lists, once the log has made room
// for all of the loop's writes. SetCell keeps the log's cursor in memory,
// so each write would wait on the store of the one before; these writers
// hold the cursor, the cells and the size in locals, make no call, and hand
// the cursor back when they go. Should the loop make more writes than it
// had room for, the rest are counted as unlisted, never stored.
//
// kListsOutside false: for a log that lists only the writes inside the grid
// (CellWriteLog::listsInsideOnly). A write outside then costs what it costs
// unlisted, the bounds test, and a count.
template <bool kListsOutside>
class ListingCellWriter {
 public:
  explicit ListingCellWriter(RasterField& field)
      : log_(*field.writeLog_),
        cells_(field.cells.get()),
        size_(field.size),
        next_(log_.next),
        end_(log_.end),
        unlistedAtStart_(log_.unlisted) {}
  ~ListingCellWriter() {
    if constexpr (!kListsOutside) {
      // Every write listed or unlisted was inside; the log's next still
      // marks the first listed, so the first and the last inside are known.
      log_.outsideNotListed += writes_ - (next_ - log_.next) - (log_.unlisted - unlistedAtStart_);
      if (next_ != log_.next) {
        firstInside_ = log_.next;
        lastInside_ = next_ - 1;
      }
    }
    log_.next = next_;
    if (firstInside_ != nullptr) {
      if (log_.firstInside == nullptr) log_.firstInside = firstInside_;
      log_.lastInside = lastInside_;
    }
  }
  ListingCellWriter(const ListingCellWriter&) = delete;
  ListingCellWriter& operator=(const ListingCellWriter&) = delete;

  void operator()(int x, int y, ColorRef color) {
    const unsigned column = field_geometry::WrappedColumnOf(size_, x);
    const unsigned row = field_geometry::WrappedRowOf(size_, y);
    if constexpr (kListsOutside) {
      const bool inside =
          column < static_cast<unsigned>(size_) && row < static_cast<unsigned>(size_);
      LoggedCellWrite* const slot = List(x, y, color, inside);
      if (inside && slot != nullptr) {
        if (firstInside_ == nullptr) firstInside_ = slot;
        lastInside_ = slot;
      }
      if (inside) cells_[field_geometry::StorageOffset(size_, column, row)] = color;
    } else {
      // Every write is counted and the outside ones are found from the count
      // at the end: a write outside then costs nothing here, and a loop
      // that writes eight points a pass, as the circles do, adds its eight
      // at once and still shares the bounds tests of points in one column or
      // row, as with DirectCellWriter. No inside flag is kept: GCC would
      // keep it on the stack.
      ++writes_;
      if (column >= static_cast<unsigned>(size_) || row >= static_cast<unsigned>(size_)) return;
      List(x, y, color, true);
      cells_[field_geometry::StorageOffset(size_, column, row)] = color;
    }
  }

 private:
  // The slot the write went to; nullptr when the room was full. The log's
  // end does not move during the loop; a loop that lists only the writes
  // inside reads it from the log rather than give it a register.
  LoggedCellWrite* List(int x, int y, ColorRef color, bool inside) {
    if (next_ == (kListsOutside ? end_ : log_.end)) [[unlikely]] {
      ++log_.unlisted;
      return nullptr;
    }
    StoreLoggedWrite(next_, x, y, color, inside);
    return next_++;
  }

  CellWriteLog& log_;
  ColorRef* const cells_;
  const int size_;
  LoggedCellWrite* next_;
  LoggedCellWrite* const end_;
  LoggedCellWrite* firstInside_ = nullptr;
  LoggedCellWrite* lastInside_ = nullptr;
  // kListsOutside false: the writes made, and the log's unlisted before.
  std::int64_t writes_ = 0;
  const std::int64_t unlistedAtStart_;
};

using LoggedCellWriter = ListingCellWriter<true>;
using InsideLoggedCellWriter = ListingCellWriter<false>;

namespace cell_writer_detail {

// Each writer's loop in a function of its own, so that each gets the
// registers to itself and a change to one does not move the others' code;
// the writer is a local here, which keeps its cursor in registers.
template <typename Writer, typename Traced, typename Walk>
[[gnu::noinline]] void RunWalk(RasterField& field, Walk& walk) {
  Writer write(field);
  walk(write, Traced{});
}

}  // namespace cell_writer_detail

// Runs walk(write, traced) with the writer that suits who watches field's
// writes; walk calls write(x, y, color) for each cell, as it would SetCell,
// at most maxWrites times. traced is std::true_type when a step-trace
// observer watches (write is then a SetCellWriter), std::false_type
// otherwise, so that each walk is built once with and once without its
// step reports.
template <typename Walk>
void WithCellWriter(RasterField& field, std::uint64_t maxWrites, Walk&& walk) {
  using cell_writer_detail::RunWalk;
  if (field.stepTraceObserver() != nullptr) {
    RunWalk<SetCellWriter, std::true_type>(field, walk);
    return;
  }
  switch (CellWriterChoice::For(field, maxWrites)) {
    case CellWriterChoice::kSetCell:
      RunWalk<SetCellWriter, std::false_type>(field, walk);
      return;
    case CellWriterChoice::kLogged:
      RunWalk<LoggedCellWriter, std::false_type>(field, walk);
      return;
    case CellWriterChoice::kLoggedInside:
      RunWalk<InsideLoggedCellWriter, std::false_type>(field, walk);
      return;
    case CellWriterChoice::kDirect:
      RunWalk<DirectCellWriter, std::false_type>(field, walk);
      return;
  }
}
