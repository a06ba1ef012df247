#include "teaching/operation_record.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "teaching/cell_storage.h"

namespace velnor {

OperationRecord::OperationRecord(const Operation& operation, const RasterField& field,
                                 Buffers buffers)
    : operation_(operation),
      size_(field.size),
      before_(std::move(buffers.before)),
      writes_(std::move(buffers.writes)) {
  writes_.clear();
  const auto n = static_cast<std::size_t>(size_);
  before_.resize(n * n);
  for (int column = 0; column < size_; ++column) {
    for (int row = 0; row < size_; ++row) {
      before_[static_cast<std::size_t>(column) * n + static_cast<std::size_t>(row)] =
          field.CellAt(column, row);
    }
  }
}

OperationRecord::Buffers OperationRecord::TakeBuffers() && {
  Buffers buffers{std::move(before_), std::move(writes_)};
  if (buffers.writes.capacity() > kMaxReusedWrites) std::vector<CellWrite>().swap(buffers.writes);
  return buffers;
}

void OperationRecord::Add(int x, int y, ColorRef color) noexcept {
  ++totalWrites_;
  const bool inside = StorageIndexOf(size_, x, y).has_value();
  if (!inside) ++outsideWrites_;
  if (!cellStart_.empty()) {
    std::vector<std::int64_t>().swap(cellStart_);
    std::vector<std::int64_t>().swap(cellWrites_);
  }
  if (outOfMemory_) return;
  if (totalWrites_ <= kMaxRecordedWrites) {
    try {
      writes_.push_back({x, y, color, inside});
    } catch (const std::bad_alloc&) {
      // The operation goes on unrecorded; only the counts stay true.
      outOfMemory_ = true;
      std::vector<CellWrite>().swap(writes_);
    }
  } else if (totalWrites_ == kMaxRecordedWrites + 1) {
    // From here on the list could not be replayed or shown anyway; give its
    // memory back at once rather than at the end of a very long operation.
    std::vector<CellWrite>().swap(writes_);
  }
}

bool OperationRecord::BuildCellIndex() const try {
  const auto cells = static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_);
  // Counting sort by cell: count each cell's writes, sum the counts up to
  // each cell's end, then place write numbers from the last one back, so
  // that each end moves down to its cell's start and every cell's numbers
  // come out ascending.
  std::vector<std::int64_t> start(cells + 1, 0);
  for (const CellWrite& w : writes_) {
    if (w.inside) ++start[*StorageIndexOf(size_, w.x, w.y)];
  }
  for (std::size_t c = 1; c < cells; ++c) start[c] += start[c - 1];
  start[cells] = cells > 0 ? start[cells - 1] : 0;
  std::vector<std::int64_t> numbers(static_cast<std::size_t>(start[cells]));
  for (std::size_t k = writes_.size(); k-- > 0;) {
    const CellWrite& w = writes_[k];
    if (!w.inside) continue;
    const std::size_t cell = *StorageIndexOf(size_, w.x, w.y);
    numbers[static_cast<std::size_t>(--start[cell])] = static_cast<std::int64_t>(k) + 1;
  }
  cellStart_ = std::move(start);
  cellWrites_ = std::move(numbers);
  return true;
} catch (const std::bad_alloc&) {
  // The partial vectors are gone with the stack; the record is as it was.
  return false;
}

bool OperationRecord::HasCellIndex() const {
  return replayable() && (!cellStart_.empty() || BuildCellIndex());
}

std::span<const std::int64_t> OperationRecord::CellWrites(int x, int y, std::int64_t upTo) const {
  const auto cell = StorageIndexOf(size_, x, y);
  if (!cell || !HasCellIndex()) return {};
  // Pointers, not iterators: dereferencing begin() of an empty list is
  // undefined, and not every standard library has span's iterator-pair
  // constructor yet (emscripten 3.1's libc++).
  const std::int64_t* first = cellWrites_.data() + cellStart_[*cell];
  const std::int64_t* last = cellWrites_.data() + cellStart_[*cell + 1];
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
