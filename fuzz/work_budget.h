// The work a fuzz input may cause. A line or circle across the whole int
// range makes about 10^9 passes; each input gets a budget of cell passes, so
// the fuzzers stay fast and such operations are skipped instead of run.
#pragma once

#include <cstdint>

#include "field/raster_field.h"

inline constexpr std::int64_t kWorkBudget = std::int64_t{1} << 20;  // cell passes per input

// Thrown by the write counter when an operation writes more cells than the
// input has left; the operations leave the field consistent between writes.
struct BudgetSpent {};

// Also folds the writes, in order, into hash, so that two runs can be
// compared write for write.
class BudgetedWriteCounter final : public CellWriteObserver {
 public:
  void OnCellWrite(int x, int y, ColorRef color) override {
    if (++writes > limit) throw BudgetSpent{};
    hash = FoldWrite(hash, x, y, color);
  }
  static std::uint64_t FoldWrite(std::uint64_t hash, int x, int y, ColorRef color) {
    const std::uint64_t value =
        (std::uint64_t{static_cast<std::uint32_t>(x)} << 32 | static_cast<std::uint32_t>(y)) ^
        (std::uint64_t{color} * 0x9E3779B97F4A7C15u);
    return (hash ^ value) * 0x100000001B3u + 0x9E37u;
  }
  std::int64_t writes = 0;
  std::int64_t limit = kWorkBudget;
  std::uint64_t hash = 0;
};

inline std::int64_t Abs(std::int64_t v) { return v < 0 ? -v : v; }
