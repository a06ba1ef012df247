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

class BudgetedWriteCounter final : public CellWriteObserver {
 public:
  void OnCellWrite(int, int, ColorRef) override {
    if (++writes > limit) throw BudgetSpent{};
  }
  std::int64_t writes = 0;
  std::int64_t limit = kWorkBudget;
};

inline std::int64_t Abs(std::int64_t v) { return v < 0 ? -v : v; }
