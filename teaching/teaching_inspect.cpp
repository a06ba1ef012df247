// Inspection: which cell is under the mouse, where a cell is on screen, which
// writes painted it, and the status texts that tell the user so.
#include <algorithm>
#include <cstddef>
#include <new>
#include <string>

#include "field/clamp_to_int.h"
#include "field/field_geometry.h"
#include "teaching/cell_storage.h"
#include "teaching/status_text.h"
#include "teaching/teaching.h"

namespace velnor {

namespace {

// The most write numbers a status line lists before it only counts them.
constexpr std::size_t kListedWrites = 8;

std::string CellText(Cell cell) {
  return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

std::string WritesCount(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " write" : " writes");
}

}  // namespace

// The three-space gap goes in only when both parts have text, so a lone part carries no leading or
// trailing blanks.
std::string StatusNoticeText(std::string_view writeNumbersNotice, std::string_view typedReadings) {
  std::string text(writeNumbersNotice);
  if (!text.empty() && !typedReadings.empty()) text += "   ";
  return text += typedReadings;
}

// Shares the bar in order of priority: tool and polygon first, then the record, then the notice,
// and the cell gets the remainder. With a bar of 900 and needs of tool 100, record 300, notice
// 250, cell 200 and no polygon, 800 is left after the tool. The record fits since 200 + 250 + 300
// = 750, the notice gets its 250, and the cell stretches to 250.
StatusPartWidths ShareStatusBar(int barWidth, const StatusPartWidths& needed) {
  const int bar = std::max(0, barWidth);
  StatusPartWidths shared;
  // Capping each of these two at half the bar keeps their sum within it, however much they ask
  // for. Negative needs count as zero.
  shared.tool = std::clamp(needed.tool, 0, bar / 2);
  shared.polygon = std::clamp(needed.polygon, 0, bar / 2);
  int rest = std::max(0, bar - shared.tool - shared.polygon);
  // The record is shown at its full width or given none, and it gives way whenever a polygon part
  // is needed.
  const bool recordFits =
      needed.record > 0 && needed.polygon <= 0 &&
      std::max(0, needed.cell) + std::max(0, needed.notice) + needed.record <= rest;
  if (recordFits) {
    shared.record = needed.record;
    rest -= shared.record;
  }
  if (needed.notice > 0) {
    const int left = rest - std::clamp(needed.cell, 0, rest);
    // The notice gets what the cell's need leaves over, but may claim up to a third of the rest
    // even when the cell wants it all. With rest 300, cell 280 and notice 150, only 20 is left
    // over, so the notice takes 100 and the cell is cut to 200.
    shared.notice = std::max(std::min(needed.notice, left), std::min(needed.notice, rest / 3));
  }
  // The cell's part takes whatever is over: it is the one that stretches.
  shared.cell = rest - shared.notice;
  return shared;
}

// The count in brackets covers all the numbers, including those listed: for writes 1 to 10 the
// text names 1 to 8 and ends with "... (10 writes)".
std::string WriteNumbersText(std::span<const std::int64_t> numbers) {
  if (numbers.empty()) return {};
  std::string text = numbers.size() == 1 ? "painted by write " : "painted by writes ";
  const std::size_t listed = std::min(numbers.size(), kListedWrites);
  for (std::size_t i = 0; i < listed; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(numbers[i]);
  }
  if (numbers.size() > kListedWrites) {
    text += ", ... (" + std::to_string(numbers.size()) + " writes)";
  }
  return text;
}

// How many of the record's writes the displayed picture contains: the replay position during a
// replay, otherwise the total. The lookups below use it as their limit, so they ignore writes the
// replay has not reached.
std::int64_t Teaching::ShownWrites() const {
  if (record_ == nullptr) return 0;
  return replaying_ ? position_ : record_->totalWrites();
}

std::optional<Cell> Teaching::CellAtPixel(int px, int py) const {
  const RasterField& live = core_.field();
  const auto x = live.PixelToCellX(px);
  const auto y = live.PixelToCellY(py);
  if (!x || !y || !StorageIndexOf(live.size, *x, *y)) return std::nullopt;
  return Cell{*x, *y};
}

std::optional<PixelBox> Teaching::CellBox(Cell cell) const {
  return CellBoxAt(cell, core_.field().cellSize);
}

std::optional<PixelBox> Teaching::CellBoxAt(Cell cell, int cellSize) const {
  const RasterField& live = core_.field();
  if (cellSize < 2 || !StorageIndexOf(live.size, cell.x, cell.y)) return std::nullopt;
  const field_geometry::PixelRect box =
      field_geometry::CellInterior(cellSize, field_geometry::StorageColumnOf(live.size, cell.x),
                                   field_geometry::StorageRowOf(live.size, cell.y));
  return PixelBox{ClampToInt(box.left), ClampToInt(box.top), ClampToInt(box.right),
                  ClampToInt(box.bottom)};
}

// During a replay the colour must come from the replayed picture, because the live field does not
// follow the replay position.
ColorRef Teaching::ShownColor(Cell cell) const {
  return replaying_ ? picture_.GetCell(cell.x, cell.y) : core_.field().GetCell(cell.x, cell.y);
}

std::vector<std::int64_t> Teaching::WritesAt(Cell cell) const {
  if (record_ == nullptr) return {};
  return record_->WritesAt(cell.x, cell.y, ShownWrites());
}

std::int64_t Teaching::LastWriteAt(Cell cell) const {
  if (record_ == nullptr) return 0;
  return record_->LastWriteAt(cell.x, cell.y, ShownWrites());
}

void Teaching::KeepWriteNumbers(bool kept) {
  writeNumbersKept_ = kept;
  // Zero marks the table as belonging to no record, so numbers from an earlier record are not
  // reused.
  numbersRecord_ = 0;
  if (kept) {
    SyncWriteNumbers();
  } else {
    // Swapping with an empty temporary releases the memory; clear() would keep the capacity.
    std::vector<std::int32_t>().swap(lastWrites_);
  }
}

// Brings the table of last write numbers up to the shown position, doing only the new work when
// moving forward. Going from 10 to 12 handles list entries 10 and 11 and stores the numbers 11 and
// 12.
void Teaching::SyncWriteNumbers() {
  // A write's number counts the writes outside the grid before it: the
  // whole list is needed, and without the memory for it there are no numbers.
  if (record_ == nullptr || !record_->replayable() || !record_->ListWhole()) {
    numbersRecord_ = 0;
    return;
  }
  const std::int64_t shown = ShownWrites();
  // The table holds only the latest number per cell, so a step back cannot be undone in place.
  // Going from 12 to 5 clears it and runs the first five writes again; a different record also
  // starts from zero.
  if (numbersRecord_ != record_->id() || shown < lastWritesShown_) {
    const auto cells =
        static_cast<std::size_t>(record_->size()) * static_cast<std::size_t>(record_->size());
    try {
      lastWrites_.assign(cells, 0);
    } catch (const std::bad_alloc&) {
      // No numbers rather than a failed operation; the next change tries again.
      std::vector<std::int32_t>().swap(lastWrites_);
      numbersRecord_ = 0;
      return;
    }
    numbersRecord_ = record_->id();
    lastWritesShown_ = 0;
  }
  // Write numbers fit 32 bits: a listed record is capped at kMaxRecordedWrites.
  const auto writes = record_->writes();
  for (; lastWritesShown_ < shown; ++lastWritesShown_) {
    const CellWrite& w = writes[static_cast<std::size_t>(lastWritesShown_)];
    // A write outside the grid has no table entry but still uses up its number. Going in list
    // order lets a later write to the same cell replace the earlier number.
    if (const auto index = StorageIndexOf(record_->size(), w.x, w.y)) {
      lastWrites_[*index] = static_cast<std::int32_t>(lastWritesShown_ + 1);
    }
  }
}

// An empty result means there is no table for the current record, while 0 means that no write up
// to the last sync painted the cell. The id check catches a changed record but not a changed
// position, so SyncWriteNumbers must run after each move.
std::optional<std::int64_t> Teaching::KeptLastWriteAt(Cell cell) const {
  if (!writeNumbersKept_ || record_ == nullptr || numbersRecord_ != record_->id()) {
    return std::nullopt;
  }
  const auto index = StorageIndexOf(record_->size(), cell.x, cell.y);
  return index ? lastWrites_[*index] : 0;
}

std::string Teaching::CellStatus(int px, int py) const {
  const auto cell = CellAtPixel(px, py);
  if (!cell) return {};
  const ColorRef color = ShownColor(*cell);
  std::string text = "Cell " + CellText(*cell) + "   ";
  text += color == kEmptyCell ? "empty" : HexColor(color);
  if (const auto grey = GreyLevelOf(color)) text += "   grey " + std::to_string(*grey);
  // The filter and an overlong operation kept no list to look the cell up in.
  if (record_ == nullptr || !record_->replayable()) return text;
  if (!record_->HasCellIndex()) return text + "   " + kNoMemoryForWrites;
  const std::vector<std::int64_t> numbers = WritesAt(*cell);
  if (!numbers.empty()) {
    text += "   " + WriteNumbersText(numbers);
  } else if (color != kEmptyCell) {
    // Its colour is older than the record: "no writes" would read as "empty".
    text += "   painted before the last operation";
  }
  return text;
}

std::string Teaching::RecordStatus() const {
  if (record_ == nullptr) return {};
  const std::string name(record_->name());
  const std::int64_t total = record_->totalWrites();
  if (replaying_) {
    const std::string ofTotal = " of " + std::to_string(total);
    // Position 0 has no write to describe, and the lookup below would index before the start of
    // the list.
    if (position_ == 0) return "Replay of " + name + ": before write 1" + ofTotal;
    const CellWrite& w = record_->writes()[static_cast<std::size_t>(position_ - 1)];
    return "Replay of " + name + ": write " + std::to_string(position_) + ofTotal + " at " +
           CellText({w.x, w.y}) + ", " + (w.inside ? HexColor(w.color) : "outside the grid");
  }
  const std::string last = "Last operation: " + name + ", ";
  if (record_->changesWithoutWrites()) {
    return last + "changes every cell at once: no cell writes to replay";
  }
  if (record_->tooLong()) {
    return last + WritesCount(total) + ": too many to record (at most " +
           std::to_string(kMaxRecordedWrites) + ")";
  }
  std::string text = last + WritesCount(total);
  if (const std::int64_t outside = record_->outsideWrites(); outside > 0) {
    text += " (" + std::to_string(outside) + " outside the grid)";
  }
  return text;
}

// A number outside 1 to the length of the write list clears the selection instead of keeping the
// old one.
void Teaching::SelectWrite(std::optional<std::int64_t> writeNumber) {
  std::optional<std::int64_t> selected;
  if (writeNumber && record_ != nullptr && *writeNumber >= 1 &&
      *writeNumber <= static_cast<std::int64_t>(record_->writes().size())) {
    selected = writeNumber;
  }
  // Touch is called only for a real change, so selecting the same write again has no effect.
  if (selected == selectedWrite_) return;
  selectedWrite_ = selected;
  Touch();
}

// The index is used unchecked: the selection must be cleared or set again whenever the record is
// replaced by one with a shorter list. A selected write outside the grid yields no cell.
std::optional<Cell> Teaching::SelectedCell() const {
  if (!selectedWrite_ || record_ == nullptr) return std::nullopt;
  const CellWrite& w = record_->writes()[static_cast<std::size_t>(*selectedWrite_ - 1)];
  if (!w.inside) return std::nullopt;
  return Cell{w.x, w.y};
}

}  // namespace velnor
