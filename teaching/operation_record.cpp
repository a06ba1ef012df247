#include "teaching/operation_record.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "polygon/polygon_input.h"
#include "teaching/cell_storage.h"
#include "teaching/teaching.h"

namespace velnor {

namespace {

// The list's first room, and how it grows: doubling, up to the cap.
constexpr std::size_t kFirstRoom = 1024;

std::uint64_t NextRecordId() {
  static std::uint64_t last = 0;
  return ++last;
}

// A list of every write in memory of its own, for a record's writes listed
// again: no cap, and room left as new[] leaves it, since the loops write
// every entry they are given.
class WholeList final : public CellWriteLog {
 public:
  std::unique_ptr<CellWrite[]> storage;
  bool failed = false;  // the memory ran out: writes are missing

  std::size_t count() const { return next == nullptr ? 0 : next - storage.get(); }
  bool MakeRoom(std::uint64_t more) override {
    return static_cast<std::uint64_t>(end - next) >= more ||
           GrowTo(count() + static_cast<std::size_t>(more));
  }
  void Overflow(const CellWrite& write) override {
    if (failed || !GrowTo(std::max(kFirstRoom, 2 * count()))) return;
    *next++ = write;
  }

 private:
  bool GrowTo(std::size_t room) {
    if (failed) return false;
    try {
      // new[] of a plain struct leaves it unfilled (the browser build's
      // library has no make_unique_for_overwrite).
      std::unique_ptr<CellWrite[]> grown(new CellWrite[room]);
      const std::size_t listed = count();
      if (listed > 0) std::copy_n(storage.get(), listed, grown.get());
      storage = std::move(grown);
      next = storage.get() + listed;
      end = storage.get() + room;
      return true;
    } catch (const std::bad_alloc&) {
      failed = true;
      return false;
    }
  }
};

}  // namespace

OperationRecord::OperationRecord(const Operation& operation, const RasterField& field,
                                 Buffers buffers)
    : id_(NextRecordId()),
      operation_(operation),
      size_(field.size),
      before_(std::move(buffers.before)),
      writes_(std::move(buffers.writes)) {
  // Writes outside the grid change nothing, and most of a long line or a
  // large circle on a small grid falls there: they are counted while the
  // operation runs, and listed only when somebody asks to see them.
  listsInsideOnly = InfoOf(operation.algorithm).recording == Recording::kWritesFromInput;
  const auto cells = static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_);
  changesAtStart_ = field.unloggedChanges();
  if (!buffers.beforeIsCurrent || before_.size() != cells) {
    before_.resize(cells);
    // The record keeps the cells in the field's own storage order.
    std::copy_n(field.CellData(), cells, before_.data());
  }
  next = writes_.empty() ? nullptr : writes_.data();
  end = next == nullptr ? nullptr : next + writes_.size();
}

OperationRecord::OperationRecord(const Operation& operation, const RasterField& field)
    : OperationRecord(operation, field, Buffers{}) {}

OperationRecord::Buffers OperationRecord::TakeBuffers() && {
  Buffers buffers{std::move(before_), std::move(writes_)};
  next = end = firstInside = lastInside = nullptr;
  if (buffers.writes.capacity() > kMaxReusedWrites) std::vector<CellWrite>().swap(buffers.writes);
  return buffers;
}

OperationRecord::Buffers OperationRecord::TakeBuffers(const RasterField& field) && {
  // Only a whole list of cell writes leads from before() to the cells, and
  // only if nothing else changed them meanwhile. Only the stretch from the
  // first write in the grid to the last need be read: a long line across a
  // small grid has a short one. A write costs about eight times a cell of
  // the copy (four times the bytes, read out of order), so a long stretch
  // is not worth it.
  const std::size_t cells = before_.size();
  const std::span<const CellWrite> changing =
      firstInside == nullptr
          ? std::span<const CellWrite>()
          : std::span<const CellWrite>(firstInside,
                                       static_cast<std::size_t>(lastInside - firstInside) + 1);
  const bool leadsToField = replayable() && !lostWrites() && field.size == size_ &&
                            field.unloggedChanges() == changesAtStart_ &&
                            changing.size() <= cells / 8;
  if (leadsToField) {
    // The storage index as SetCell works it out; inside says it is in range.
    const std::size_t n = static_cast<std::size_t>(size_);
    const unsigned half = static_cast<unsigned>(size_ / 2);
    ColorRef* const cellsBefore = before_.data();
    for (const CellWrite& w : changing) {
      if (!w.inside) continue;
      const unsigned column = static_cast<unsigned>(w.x) + half;
      const unsigned row = half - static_cast<unsigned>(w.y);
      cellsBefore[column * n + row] = w.color;
    }
  }
  Buffers buffers = std::move(*this).TakeBuffers();
  buffers.beforeIsCurrent = leadsToField;
  return buffers;
}

void OperationRecord::Add(int x, int y, ColorRef color) {
  const CellWrite write{x, y, color, StorageIndexOf(size_, x, y).has_value()};
  if (next != end) {
    if (write.inside) NoteInside(next);
    *next++ = write;
  } else {
    Overflow(write);
  }
}

bool OperationRecord::GrowTo(std::size_t room) {
  const std::int64_t listed = loggedWrites();
  const std::ptrdiff_t first = firstInside == nullptr ? -1 : firstInside - writes_.data();
  const std::ptrdiff_t last = lastInside == nullptr ? -1 : lastInside - writes_.data();
  try {
    writes_.resize(room);
  } catch (const std::bad_alloc&) {
    // No room for the list to grow: the operation must still paint every
    // cell it would, so it goes on and leaves no record.
    lostWrites_ = true;
    std::vector<CellWrite>().swap(writes_);
    next = end = firstInside = lastInside = nullptr;
    return false;
  }
  next = writes_.data() + listed;
  end = writes_.data() + writes_.size();
  firstInside = first < 0 ? nullptr : writes_.data() + first;
  lastInside = last < 0 ? nullptr : writes_.data() + last;
  return true;
}

bool OperationRecord::MakeRoom(std::uint64_t count) {
  const auto listed = static_cast<std::uint64_t>(listedWrites());
  if (lostWrites_ || countedOnly_ > 0 ||
      count > static_cast<std::uint64_t>(kMaxRecordedWrites) - listed) {
    return false;
  }
  if (static_cast<std::uint64_t>(end - next) >= count) return true;
  const std::size_t needed = static_cast<std::size_t>(listed + count);
  return GrowTo(std::min(std::max({kFirstRoom, 2 * writes_.size(), needed}),
                         static_cast<std::size_t>(kMaxRecordedWrites)));
}

void OperationRecord::Overflow(const CellWrite& write) {
  if (lostWrites_) return;  // the record is dropped when the operation ends
  const std::int64_t listed = listedWrites();
  if (countedOnly_ == 0 && listed < kMaxRecordedWrites) {
    const std::size_t room = std::min(std::max(kFirstRoom, 2 * writes_.size()),
                                      static_cast<std::size_t>(kMaxRecordedWrites));
    if (!GrowTo(room)) return;
    if (write.inside) NoteInside(next);
    *next++ = write;
    return;
  }
  if (countedOnly_ == 0) {
    // From here on the list could not be replayed or shown anyway; give its
    // memory back at once rather than at the end of a very long operation.
    outsideCountedOnly_ = outsideWrites();
    countedOnly_ = listed;
    outsideNotListed = 0;
    std::vector<CellWrite>().swap(writes_);
    relisted_.reset();
    std::vector<std::int32_t>().swap(cellStart_);
    std::vector<std::int32_t>().swap(cellWrites_);
    indexedWrites_ = -1;
    next = end = firstInside = lastInside = nullptr;
  }
  ++countedOnly_;
  if (!write.inside) ++outsideCountedOnly_;
  if (progress_ != nullptr && countedOnly_ % kProgressWrites == 0)
    progress_->Continue(countedOnly_);
}

std::int64_t OperationRecord::outsideWrites() const {
  if (countedOnly_ > 0) return outsideCountedOnly_;
  const std::int64_t logged = loggedWrites();
  for (std::int64_t k = outsideScanned_; k < logged; ++k) {
    outsideListed_ += writes_[static_cast<std::size_t>(k)].inside ? 0 : 1;
  }
  outsideScanned_ = logged;
  return outsideListed_ + outsideNotListed;
}

bool OperationRecord::ListWhole() const {
  return outsideNotListed == 0 || relisted_ != nullptr || ListAgain();
}

bool OperationRecord::ListAgain() const try {
  // The operation's input alone decides its writes, on a field of any size:
  // on one of no cells it makes them all again, in their order, and paints
  // none; which of them land in this record's grid is worked out after.
  RasterField blank(0);
  PolygonInput polygons(blank);
  WholeList list;
  blank.SetWriteLog(&list);
  const bool ran = RunOperation(blank, polygons, operation_);
  blank.SetWriteLog(nullptr);
  if (!ran || list.failed || list.unlisted > 0 ||
      static_cast<std::int64_t>(list.count()) != listedWrites()) {
    return false;
  }
  std::int64_t outside = 0;
  for (CellWrite& w : std::span<CellWrite>(list.storage.get(), list.count())) {
    w.inside = StorageIndexOf(size_, w.x, w.y).has_value();
    outside += w.inside ? 0 : 1;
  }
  // Anything else than the writes counted would make a false record.
  if (outside != outsideWrites()) return false;
  relisted_ = std::move(list.storage);
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

bool OperationRecord::BuildCellIndex() const try {
  if (!ListWhole()) return false;
  const auto cells = static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_);
  const std::span<const CellWrite> list = writes();
  // Counting sort by cell: count each cell's writes, sum the counts up to
  // each cell's end, then place write numbers from the last one back, so
  // that each end moves down to its cell's start and every cell's numbers
  // come out ascending. Numbers and counts fit 32 bits: the list is capped
  // at kMaxRecordedWrites.
  static_assert(kMaxRecordedWrites < (std::int64_t{1} << 31));
  std::vector<std::int32_t> start(cells + 1, 0);
  for (const CellWrite& w : list) {
    if (w.inside) ++start[*StorageIndexOf(size_, w.x, w.y)];
  }
  for (std::size_t c = 1; c < cells; ++c) start[c] += start[c - 1];
  start[cells] = cells > 0 ? start[cells - 1] : 0;
  std::vector<std::int32_t> numbers(static_cast<std::size_t>(start[cells]));
  for (std::size_t k = list.size(); k-- > 0;) {
    const CellWrite& w = list[k];
    if (!w.inside) continue;
    const std::size_t cell = *StorageIndexOf(size_, w.x, w.y);
    numbers[static_cast<std::size_t>(--start[cell])] = static_cast<std::int32_t>(k) + 1;
  }
  cellStart_ = std::move(start);
  cellWrites_ = std::move(numbers);
  indexedWrites_ = static_cast<std::int64_t>(list.size());
  return true;
} catch (const std::bad_alloc&) {
  // The partial vectors are gone with the stack; the old index is stale.
  return false;
}

bool OperationRecord::HasCellIndex() const {
  return replayable() && (indexedWrites_ == listedWrites() || BuildCellIndex());
}

std::span<const std::int32_t> OperationRecord::CellWrites(int x, int y, std::int64_t upTo) const {
  const auto cell = StorageIndexOf(size_, x, y);
  if (!cell || !HasCellIndex()) return {};
  // Pointers, not iterators: dereferencing begin() of an empty list is
  // undefined, and not every standard library has span's iterator-pair
  // constructor yet (emscripten 3.1's libc++).
  const std::int32_t* first = cellWrites_.data() + cellStart_[*cell];
  const std::int32_t* last = cellWrites_.data() + cellStart_[*cell + 1];
  return {first, static_cast<std::size_t>(std::upper_bound(first, last, upTo) - first)};
}

std::vector<std::int64_t> OperationRecord::WritesAt(int x, int y, std::int64_t upTo) const {
  const auto numbers = CellWrites(x, y, upTo);
  return {numbers.begin(), numbers.end()};
}

std::int64_t OperationRecord::LastWriteAt(int x, int y, std::int64_t upTo) const {
  const auto numbers = CellWrites(x, y, upTo);
  return numbers.empty() ? 0 : numbers.back();
}

std::string HexColor(ColorRef color) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  const unsigned channels[3] = {color & 0xFFu, (color >> 8) & 0xFFu, (color >> 16) & 0xFFu};
  std::string text = "#";
  for (const unsigned channel : channels) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 0xFu];
  }
  return text;
}

std::optional<int> GreyLevelOf(ColorRef color) {
  const ColorRef rgb = color & 0xFFFFFFu;
  if (rgb == kEmptyCell) return std::nullopt;
  const ColorRef red = rgb & 0xFFu;
  if (((rgb >> 8) & 0xFFu) != red || (rgb >> 16) != red) return std::nullopt;
  return static_cast<int>(red);
}

}  // namespace velnor
