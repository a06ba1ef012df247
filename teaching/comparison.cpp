// Comparison of the last line or circle with a sibling algorithm on the same
// input: both are run on scratch fields, never on the user's.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "polygon/polygon_input.h"
#include "teaching/cell_storage.h"
#include "teaching/teaching.h"

namespace velnor {

namespace {

// Marks the cells writes land on, whatever their order or number.
class PaintedCells final : public CellWriteObserver {
 public:
  PaintedCells(RasterField& field, WorkProgress* progress)
      : field_(field),
        size_(field.size),
        progress_(progress),
        painted_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_)) {}

  void OnCellWrite(int x, int y, ColorRef) override {
    if (const auto index = StorageIndexOf(size_, x, y)) painted_[*index] = true;
    if (++writes_ % kProgressWrites == 0 && progress_ != nullptr && !progress_->Continue(writes_)) {
      // The scratch field is thrown away: the rest of the run needs to
      // paint nothing, and unwatched it is over soon.
      cancelled_ = true;
      field_.SetWriteObserver(nullptr);
      field_.Resize(0);
    }
  }
  bool cancelled() const { return cancelled_; }

  // By x, then by y: columns left to right, each from its bottom row up.
  std::vector<Cell> Sorted() const {
    std::vector<Cell> cells;
    for (int column = 0; column < size_; ++column) {
      for (int row = size_ - 1; row >= 0; --row) {
        if (painted_[static_cast<std::size_t>(column) * static_cast<std::size_t>(size_) +
                     static_cast<std::size_t>(row)]) {
          cells.push_back({CellXOfColumn(size_, column), CellYOfRow(size_, row)});
        }
      }
    }
    return cells;
  }

 private:
  RasterField& field_;
  int size_;
  WorkProgress* progress_;
  std::vector<bool> painted_;
  std::int64_t writes_ = 0;
  bool cancelled_ = false;
};

bool Before(Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

}  // namespace

std::vector<Algorithm> SiblingsOf(Algorithm algorithm) {
  const std::span<const Algorithm> siblings = InfoOf(algorithm).siblings;
  return {siblings.begin(), siblings.end()};
}

std::optional<std::vector<Cell>> CellsPainted(Algorithm algorithm, const Operation& operation,
                                              int size, WorkProgress* progress) try {
  // A grid of no cells (or of a size no field has) holds no painted cell.
  if (algorithm == Algorithm::kNone || size <= 0) return std::vector<Cell>{};
  RasterField scratch;
  // Without a scratch field there is no answer: counts of zero would lie.
  if (!scratch.Resize(size)) return std::nullopt;
  scratch.SetSpanPause(std::chrono::milliseconds(0));
  PolygonInput scratchPolygons(scratch);
  PaintedCells painted(scratch, progress);
  Operation input = operation;
  input.algorithm = algorithm;
  scratch.SetWriteObserver(&painted);
  RunOperation(scratch, scratchPolygons, input);
  scratch.SetWriteObserver(nullptr);
  if (painted.cancelled()) return std::nullopt;
  return painted.Sorted();
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

std::vector<Cell> CellsPainted(Algorithm algorithm, const Operation& operation, int size) {
  return CellsPainted(algorithm, operation, size, nullptr).value_or(std::vector<Cell>{});
}

Comparison Compare(const Operation& operation, Algorithm sibling, int size) {
  return Compare(operation, sibling, size, nullptr).value_or(Comparison{});
}

std::optional<Comparison> Compare(const Operation& operation, Algorithm sibling, int size,
                                  WorkProgress* progress) try {
  Comparison result;
  result.first = operation.algorithm;
  result.second = sibling;
  const std::optional<std::vector<Cell>> firstCells =
      CellsPainted(operation.algorithm, operation, size, progress);
  if (!firstCells) return std::nullopt;
  const std::optional<std::vector<Cell>> secondCells =
      CellsPainted(sibling, operation, size, progress);
  if (!secondCells) return std::nullopt;
  const std::vector<Cell>& first = *firstCells;
  const std::vector<Cell>& second = *secondCells;
  // Both lists are sorted the same way: one merge splits them.
  auto a = first.begin();
  auto b = second.begin();
  while (a != first.end() || b != second.end()) {
    if (b == second.end() || (a != first.end() && Before(*a, *b))) {
      result.onlyFirst.push_back(*a++);
    } else if (a == first.end() || Before(*b, *a)) {
      result.onlySecond.push_back(*b++);
    } else {
      ++result.both;
      ++a;
      ++b;
    }
  }
  return result;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

std::vector<Algorithm> Teaching::CompareChoices() const {
  if (record_ == nullptr) return {};
  return SiblingsOf(record_->operation().algorithm);
}

bool Teaching::StartComparison(Algorithm sibling, WorkProgress* progress) try {
  const std::vector<Algorithm> choices = CompareChoices();
  if (std::find(choices.begin(), choices.end(), sibling) == choices.end()) {
    EndComparison();
    return false;
  }
  std::optional<Comparison> comparison =
      Compare(record_->operation(), sibling, record_->size(), progress);
  // A cancelled comparison, or one without the memory to make it, is
  // dropped; the one shown before stays.
  if (!comparison) return false;
  comparison_ = std::move(*comparison);
  Touch();
  return true;
} catch (const std::bad_alloc&) {
  return false;  // the list of choices could not be made: nothing changed yet
}

void Teaching::EndComparison() {
  if (!comparison_) return;
  comparison_.reset();
  Touch();
}

std::string Teaching::ComparisonLegend() const {
  if (!comparison_) return {};
  return std::string(AlgorithmName(comparison_->first)) +
         " only: " + std::to_string(comparison_->onlyFirst.size()) + "   " +
         std::string(AlgorithmName(comparison_->second)) +
         " only: " + std::to_string(comparison_->onlySecond.size()) +
         "   both: " + std::to_string(comparison_->both);
}

}  // namespace velnor
