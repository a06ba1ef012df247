#include "region/filter_trace.h"

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <span>

#include "field/step_trace.h"
#include "region/averaging_filter.h"
#include "region/filter_masks.h"

namespace filter_detail {

// The nine-tap sum for the cell at (column, row) of a grid of
// n columns: what the traced filter reports, and the reference the fast
// path must match.
FilterCellStep NineTapCell(const ColorRef* old, int n, int maskIndex, int column, int row) {
  FilterCellStep step;
  step.x = column - n / 2;
  step.y = n / 2 - row;
  step.maskIndex = maskIndex;
  step.mask = std::span<const int>(kFilterMasks[maskIndex], 9);
  step.divisor = kFilterDivisors[maskIndex];
  const int half = kFilterSizes[maskIndex] / 2;
  int entry = 0;
  for (int p = column - half; p <= column + half; ++p) {
    for (int q = row - half; q <= row + half; ++q) {
      const ColorRef v = old[static_cast<std::size_t>(p) * static_cast<std::size_t>(n) +
                             static_cast<std::size_t>(q)];
      const int w = kFilterMasks[maskIndex][entry];
      step.neighbourhood[entry++] = v;
      step.sumRed += w * static_cast<int>(v & 0xFF);
      step.sumGreen += w * static_cast<int>((v >> 8) & 0xFF);
      step.sumBlue += w * static_cast<int>((v >> 16) & 0xFF);
    }
  }
  step.result = static_cast<ColorRef>(step.sumRed / step.divisor) +
                256u * static_cast<ColorRef>(step.sumGreen / step.divisor) +
                65536u * static_cast<ColorRef>(step.sumBlue / step.divisor);
  return step;
}

// Every inner cell by the nine-tap sum, in the description's order
// (column by column, each from its top row), each told to the observer.
void TracedFilterInto(StepTraceObserver& trace, const ColorRef* old, ColorRef* fresh, int n,
                      int maskIndex) {
  for (int i = 1; i + 1 < n; ++i) {
    for (int j = 1; j + 1 < n; ++j) {
      const FilterCellStep step = NineTapCell(old, n, maskIndex, i, j);
      ReportStep(trace, step);
      fresh[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) +
            static_cast<std::size_t>(j)] = step.result;
    }
  }
}

}  // namespace filter_detail

std::optional<FilterCellStep> RasterField::InspectFilterCell(int maskIndex, int x, int y) const {
  if (maskIndex < 0 || maskIndex > 2) return std::nullopt;
  const int half = filter_detail::kFilterSizes[maskIndex] / 2;
  const std::int64_t column = std::int64_t{x} + size / 2;
  const std::int64_t row = std::int64_t{size / 2} - y;
  const auto hasNeighbourhood = [&](std::int64_t index) {
    return index >= half && index < std::int64_t{size} - half;
  };
  if (!hasNeighbourhood(column) || !hasNeighbourhood(row)) return std::nullopt;
  return filter_detail::NineTapCell(cells.get(), size, maskIndex, static_cast<int>(column),
                                    static_cast<int>(row));
}

bool RasterField::ApplyFilterTraced(int maskIndex) {
  if (maskIndex < 0 || maskIndex > 2) return true;
  const int n = size;
  const auto count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  // As the untraced filter: the new grid is complete before it replaces the
  // old one, and a grid that cannot be allocated changes nothing.
  std::unique_ptr<ColorRef[]> fresh(new (std::nothrow) ColorRef[count]);
  if (n > 0 && fresh == nullptr) return false;
  for (std::size_t i = 0; i < count; ++i) fresh[i] = kEmptyCell;
  filter_detail::TracedFilterInto(*stepTrace_, cells.get(), fresh.get(), n, maskIndex);
  cells = std::move(fresh);
  return true;
}
