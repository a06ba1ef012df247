#include <cstdint>
#include <memory>
#include <new>

#include "field/raster_field.h"

namespace {

constexpr int kFilterMasks[3][9] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 2, 1, 1, 1, 1},
    {1, 2, 1, 2, 4, 2, 1, 2, 1},
};
constexpr int kFilterSizes[3] = {3, 3, 3};
constexpr int kFilterDivisors[3] = {9, 10, 16};

// The three channels of a cell spread into 24-bit lanes of one 64-bit word
// (red at bit 0, green at 24, blue at 48), so that one multiply-add sums all
// three. A lane holds at most 255 x the mask's weight sum (16): no carry
// reaches the next lane.
constexpr std::uint64_t Spread(ColorRef v) {
  return (v & 0xFFu) | (std::uint64_t{v & 0xFF00u} << 16) | (std::uint64_t{v & 0xFF0000u} << 32);
}

constexpr std::uint64_t kLane = 0xFFFFFF;

// One mask as a template argument: the weights and the divisor become
// constants of the inner loop.
template <int kMask>
void FilterInto(const ColorRef* old, ColorRef* fresh, std::uint64_t* spread, int n) {
  constexpr int kSize = kFilterSizes[kMask];
  constexpr int kHalf = kSize / 2;
  constexpr std::uint64_t kDivisor = kFilterDivisors[kMask];
  static_assert(kSize == 3, "the spread columns hold a 3 x 3 neighbourhood");
  if (!(kHalf < n - kHalf)) return;
  const auto size = static_cast<std::size_t>(n);
  // spread holds three consecutive old columns, reused as the window moves.
  const auto spreadColumn = [&](int column, std::uint64_t* into) {
    const ColorRef* source = old + static_cast<std::size_t>(column) * size;
    for (std::size_t r = 0; r < size; ++r) into[r] = Spread(source[r]);
  };
  std::uint64_t* window[3] = {spread, spread + size, spread + 2 * size};
  spreadColumn(0, window[0]);
  spreadColumn(1, window[1]);
  for (int i = kHalf; i < n - kHalf; ++i) {
    spreadColumn(i + 1, window[2]);
    ColorRef* target = fresh + static_cast<std::size_t>(i) * size;
    for (int j = kHalf; j < n - kHalf; ++j) {
      // Entry a * size + b weighs column i - half + a, row j - half + b.
      std::uint64_t sum = 0;
      for (int a = 0; a < kSize; ++a) {
        for (int b = 0; b < kSize; ++b) {
          sum += static_cast<std::uint64_t>(kFilterMasks[kMask][a * kSize + b]) *
                 window[a][j - kHalf + b];
        }
      }
      const std::uint64_t red = (sum & kLane) / kDivisor;
      const std::uint64_t green = ((sum >> 24) & kLane) / kDivisor;
      const std::uint64_t blue = (sum >> 48) / kDivisor;
      target[j] = static_cast<ColorRef>(red | (green << 8) | (blue << 16));
    }
    std::uint64_t* const oldest = window[0];
    window[0] = window[1];
    window[1] = window[2];
    window[2] = oldest;
  }
}

}  // namespace

void RasterField::ApplyFilter(int maskIndex) {
  if (maskIndex < 0 || maskIndex > 2) return;  // only the three masks exist
  const int n = size;
  const auto count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  // The new grid is built completely before it replaces the old one; if it
  // cannot be allocated, the field stays as it is.
  std::unique_ptr<ColorRef[]> fresh(new (std::nothrow) ColorRef[count]);
  std::unique_ptr<std::uint64_t[]> spread(new (std::nothrow)
                                              std::uint64_t[3 * static_cast<std::size_t>(n)]);
  if (n > 0 && (fresh == nullptr || spread == nullptr)) return;
  for (std::size_t i = 0; i < count; ++i) fresh[i] = kEmptyCell;
  const ColorRef* old = cells.get();
  switch (maskIndex) {
    case 0:
      FilterInto<0>(old, fresh.get(), spread.get(), n);
      break;
    case 1:
      FilterInto<1>(old, fresh.get(), spread.get(), n);
      break;
    default:
      FilterInto<2>(old, fresh.get(), spread.get(), n);
      break;
  }
  cells = std::move(fresh);
}
