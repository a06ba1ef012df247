// Cell coordinates and the column-major storage index RasterField keeps its
// cells by, for the teaching code, which holds copies of the cells (a
// record's picture before, bitmaps of painted cells) in the same layout.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "field/raster_field.h"

namespace velnor {

// The index of cell (x, y) in a size x size grid, or none outside it: the
// very test SetCell makes, so that a record calls a write inside exactly
// when the field stored it.
inline std::optional<std::size_t> StorageIndexOf(int size, int x, int y) {
  const unsigned column = static_cast<unsigned>(x) + static_cast<unsigned>(size / 2);
  if (column >= static_cast<unsigned>(size)) return std::nullopt;
  const unsigned row = static_cast<unsigned>(size / 2) - static_cast<unsigned>(y);
  if (row >= static_cast<unsigned>(size)) return std::nullopt;
  return static_cast<std::size_t>(column) * static_cast<std::size_t>(size) + row;
}

inline int CellXOfColumn(int size, int column) { return column - size / 2; }
inline int CellYOfRow(int size, int row) { return size / 2 - row; }

// Overwrites every cell of field with cells, column-major for field's size.
// SetCell is the only way in; field must have no write observer.
inline void CopyCellsInto(RasterField& field, std::span<const ColorRef> cells) {
  const int n = field.size;
  for (int column = 0; column < n; ++column) {
    for (int row = 0; row < n; ++row) {
      field.SetCell(CellXOfColumn(n, column), CellYOfRow(n, row),
                    cells[static_cast<std::size_t>(column) * static_cast<std::size_t>(n) +
                          static_cast<std::size_t>(row)]);
    }
  }
}

// The same from another field of the same size.
inline void CopyCellsInto(RasterField& field, const RasterField& from) {
  const int n = field.size;
  for (int column = 0; column < n; ++column) {
    for (int row = 0; row < n; ++row) {
      field.SetCell(CellXOfColumn(n, column), CellYOfRow(n, row), from.CellAt(column, row));
    }
  }
}

// Gives field the look of from apart from its cells: grid colour and clip
// rectangle, so that a copy of some cells is drawn as from would be.
inline void CopyGridAndClipInto(RasterField& field, const RasterField& from) {
  field.gridColor = from.gridColor;
  field.clipLeft = from.clipLeft;
  field.clipTop = from.clipTop;
  field.clipRight = from.clipRight;
  field.clipBottom = from.clipBottom;
}

}  // namespace velnor
