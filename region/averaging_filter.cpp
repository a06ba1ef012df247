#include <cstdint>
#include <memory>
#include <new>

#include "field/raster_field.h"
#include "region/filter_masks.h"

namespace {

using filter_detail::kFilterDivisors;
using filter_detail::kFilterMasks;
using filter_detail::kFilterSizes;

// Each mask is applied as an outer product of a column weight and a row
// weight plus an extra weight on the centre: a 3-tap sum down each column,
// then a 3-tap sum across the columns. Integer sums are exact, so the result
// is that of the nine-tap sum; the asserts below tie the factors to the masks.
struct MaskFactors {
  int across[3];  // weight of the column a steps from the first column
  int down[3];    // weight of the row b steps from the first row
  int centre;
};
constexpr MaskFactors kMaskFactors[3] = {
    {{1, 1, 1}, {1, 1, 1}, 0},
    {{1, 1, 1}, {1, 1, 1}, 1},
    {{1, 2, 1}, {1, 2, 1}, 0},
};

constexpr bool FactorsMatchMask(int mask) {
  const int size = kFilterSizes[mask];
  for (int a = 0; a < size; ++a) {
    for (int b = 0; b < size; ++b) {
      const int centre = a == size / 2 && b == size / 2 ? kMaskFactors[mask].centre : 0;
      // Entry a * size + b weighs the cell a columns and b rows from the
      // first column and row of the neighbourhood.
      if (kMaskFactors[mask].across[a] * kMaskFactors[mask].down[b] + centre !=
          kFilterMasks[mask][a * size + b]) {
        return false;
      }
    }
  }
  return size == 3;
}
static_assert(FactorsMatchMask(0) && FactorsMatchMask(1) && FactorsMatchMask(2));

// The three channels of a cell spread into 24-bit lanes of one 64-bit word
// (red at bit 0, green at 24, blue at 48), so that one addition sums all
// three. A lane holds at most 255 x the mask's weight sum (16): no carry
// reaches the next lane.
constexpr std::uint64_t Spread(ColorRef v) {
  return (v & 0xFFu) | (std::uint64_t{v & 0xFF00u} << 16) | (std::uint64_t{v & 0xFF0000u} << 32);
}

constexpr std::uint64_t kLane = 0xFFFFFF;

template <int kMask>
void FilterInto(const ColorRef* old, ColorRef* fresh, std::uint64_t* work, int n) {
  constexpr MaskFactors kF = kMaskFactors[kMask];
  constexpr std::uint64_t kDivisor = kFilterDivisors[kMask];
  const auto size = static_cast<std::size_t>(n);
  // Work columns: the spread old column i and i + 1, and the column sums of
  // columns i - 1, i and i + 1; they roll along as i advances.
  std::uint64_t* spreadNow = work;
  std::uint64_t* spreadNext = work + size;
  std::uint64_t* sums[3] = {work + 2 * size, work + 3 * size, work + 4 * size};
  const auto load = [&](int column, std::uint64_t* spread, std::uint64_t* sum) {
    const ColorRef* source = old + static_cast<std::size_t>(column) * size;
    for (std::size_t r = 0; r < size; ++r) spread[r] = Spread(source[r]);
    for (std::size_t r = 1; r + 1 < size; ++r) {
      sum[r] = kF.down[0] * spread[r - 1] + kF.down[1] * spread[r] + kF.down[2] * spread[r + 1];
    }
  };
  load(0, spreadNext, sums[0]);
  load(1, spreadNow, sums[1]);
  for (int i = 1; i + 1 < n; ++i) {
    load(i + 1, spreadNext, sums[2]);
    ColorRef* target = fresh + static_cast<std::size_t>(i) * size;
    for (std::size_t j = 1; j + 1 < size; ++j) {
      std::uint64_t sum =
          kF.across[0] * sums[0][j] + kF.across[1] * sums[1][j] + kF.across[2] * sums[2][j];
      if constexpr (kF.centre != 0) sum += kF.centre * spreadNow[j];
      const std::uint64_t red = (sum & kLane) / kDivisor;
      const std::uint64_t green = ((sum >> 24) & kLane) / kDivisor;
      const std::uint64_t blue = (sum >> 48) / kDivisor;
      target[j] = static_cast<ColorRef>(red | (green << 8) | (blue << 16));
    }
    std::uint64_t* const oldest = sums[0];
    sums[0] = sums[1];
    sums[1] = sums[2];
    sums[2] = oldest;
    std::uint64_t* const spent = spreadNow;
    spreadNow = spreadNext;
    spreadNext = spent;
  }
}

}  // namespace

bool RasterField::TryApplyFilter(int maskIndex) {
  // Traced, the filter runs apart (region/filter_trace.cpp), so that this
  // body compiles as it does untraced.
  if (stepTrace_ != nullptr) return ApplyFilterTraced(maskIndex);
  if (maskIndex < 0 || maskIndex > 2) return true;  // only the three masks exist
  const int n = size;
  if (n == 0) return true;  // no cells, nothing to average
  const auto count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  // The new grid is built completely before it replaces the old one; if it
  // cannot be allocated, the field stays as it is and the answer says so.
  std::unique_ptr<ColorRef[]> fresh(new (std::nothrow) ColorRef[count]);
  std::unique_ptr<std::uint64_t[]> work(new (std::nothrow)
                                            std::uint64_t[5 * static_cast<std::size_t>(n)]);
  if (fresh == nullptr || work == nullptr) return false;

  const int half = kFilterSizes[maskIndex] / 2;
  if (!(half < n - half)) {
    // No cell has a full neighbourhood: the whole field becomes empty.
    for (std::size_t i = 0; i < count; ++i) fresh[i] = kEmptyCell;
  } else {
    // Only the outer ring keeps kEmptyCell; every other cell is computed.
    const auto size = static_cast<std::size_t>(n);
    for (std::size_t r = 0; r < size; ++r) {
      fresh[r] = kEmptyCell;
      fresh[(size - 1) * size + r] = kEmptyCell;
    }
    for (std::size_t c = 1; c + 1 < size; ++c) {
      fresh[c * size] = kEmptyCell;
      fresh[c * size + size - 1] = kEmptyCell;
    }
    const ColorRef* old = cells.get();
    switch (maskIndex) {
      case 0:
        FilterInto<0>(old, fresh.get(), work.get(), n);
        break;
      case 1:
        FilterInto<1>(old, fresh.get(), work.get(), n);
        break;
      default:
        FilterInto<2>(old, fresh.get(), work.get(), n);
        break;
    }
  }
  cells = std::move(fresh);
  ++unloggedChanges_;
  return true;
}

void RasterField::ApplyFilter(int maskIndex) { static_cast<void>(TryApplyFilter(maskIndex)); }
