// Every cell of a field by storage index (column-major, like
// OperationRecord::before()), for comparing whole pictures.
#pragma once

#include <cstddef>
#include <vector>

#include "field/raster_field.h"

inline std::vector<ColorRef> CellsOf(const RasterField& field) {
  std::vector<ColorRef> cells;
  cells.reserve(static_cast<std::size_t>(field.size) * static_cast<std::size_t>(field.size));
  for (int column = 0; column < field.size; ++column) {
    for (int row = 0; row < field.size; ++row) cells.push_back(field.CellAt(column, row));
  }
  return cells;
}
