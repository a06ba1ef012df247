// The work a fuzz input may cause. A line or circle across the whole int
// range makes about 10^9 passes; each input gets a budget of cell passes, so
// the fuzzers stay fast and such operations are skipped instead of run.
#pragma once

#include <cstdint>

#include "field/raster_field.h"

inline constexpr std::int64_t kWorkBudget = std::int64_t{1} << 20;  // cell passes per input

// Counts cell writes against a limit. It never throws: an exception through
// the core would stop an operation half done. Past the limit it raises
// spent, which the harness reads once the operation has returned, to end the
// input; every operation is estimated before it runs, so none runs far past.
// It also folds the writes, in order, into hash, so that two runs can be
// compared write for write.
class BudgetedWriteCounter final : public CellWriteObserver {
 public:
  void OnCellWrite(int x, int y, ColorRef color) override {
    if (++writes > limit) spent = true;
    hash = FoldWrite(hash, x, y, color);
  }
  static std::uint64_t FoldWrite(std::uint64_t hash, int x, int y, ColorRef color) {
    const std::uint64_t value =
        (std::uint64_t{static_cast<std::uint32_t>(x)} << 32 | static_cast<std::uint32_t>(y)) ^
        (std::uint64_t{color} * 0x9E3779B97F4A7C15u);
    return (hash ^ value) * 0x100000001B3u + 0x9E37u;
  }
  // Starts counting again from zero against a new limit.
  void Restart(std::int64_t newLimit) {
    writes = 0;
    limit = newLimit;
    spent = false;
  }
  std::int64_t writes = 0;
  std::int64_t limit = kWorkBudget;
  std::uint64_t hash = 0;
  bool spent = false;
};

inline std::int64_t Abs(std::int64_t v) { return v < 0 ? -v : v; }
