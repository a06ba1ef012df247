// Cell coordinates and the column-major storage index RasterField keeps its
// cells by, for the teaching code, which holds copies of the cells (a
// record's picture before, bitmaps of painted cells) in the same layout.
#pragma once

#include <span>

#include "field/field_geometry.h"
#include "field/raster_field.h"

namespace velnor {

// The storage index of a cell, or none outside the grid, is the very test
// SetCell makes, so that a record calls a write inside exactly when the
// field stored it.
using field_geometry::CellXOfColumn;
using field_geometry::CellYOfRow;
using field_geometry::StorageIndexOf;

// Overwrites every cell of field with cells, column-major for field's size.
// SetCell is the only way in; field must have no write observer.
inline void CopyCellsInto(RasterField& field, std::span<const ColorRef> cells) {
  const int n = field.size;
  for (int column = 0; column < n; ++column) {
    for (int row = 0; row < n; ++row) {
      field.SetCell(CellXOfColumn(n, column), CellYOfRow(n, row),
                    cells[field_geometry::StorageOffset(n, static_cast<unsigned>(column),
                                                        static_cast<unsigned>(row))]);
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
