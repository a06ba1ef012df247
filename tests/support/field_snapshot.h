// A copy of everything a field shows (size, grid colour, clip rectangle and
// every cell), taken before an operation, to check that one which failed left
// the field as it was. Taking it allocates: take it outside a
// FailingAllocator's scope.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "field/raster_field.h"

struct FieldSnapshot {
  explicit FieldSnapshot(const RasterField& field)
      : size(field.size),
        gridColor(field.gridColor),
        clip{field.clipLeft, field.clipTop, field.clipRight, field.clipBottom} {
    cells.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int column = 0; column < size; ++column) {
      for (int row = 0; row < size; ++row) cells.push_back(field.CellAt(column, row));
    }
  }

  int size;
  ColorRef gridColor;
  int clip[4];
  std::vector<ColorRef> cells;
};

// Names the first difference, so that a failure reads as what changed.
inline ::testing::AssertionResult Unchanged(const FieldSnapshot& before, const RasterField& field) {
  const FieldSnapshot now(field);
  if (now.size != before.size) {
    return ::testing::AssertionFailure() << "size " << before.size << " became " << now.size;
  }
  if (now.gridColor != before.gridColor) return ::testing::AssertionFailure() << "grid colour";
  for (int i = 0; i < 4; ++i) {
    if (now.clip[i] != before.clip[i]) {
      return ::testing::AssertionFailure()
             << "clip rectangle side " << i << ": " << before.clip[i] << " became " << now.clip[i];
    }
  }
  for (std::size_t i = 0; i < now.cells.size(); ++i) {
    if (now.cells[i] != before.cells[i]) {
      const int column = static_cast<int>(i) / now.size;
      const int row = static_cast<int>(i) % now.size;
      return ::testing::AssertionFailure()
             << "cell (" << column - now.size / 2 << ", " << now.size / 2 - row << ") was #"
             << std::hex << before.cells[i] << ", is #" << now.cells[i];
    }
  }
  return ::testing::AssertionSuccess();
}
