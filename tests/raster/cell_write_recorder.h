// A write observer that keeps every SetCell call, so that tests can state
// the exact writes of an operation in order.
#pragma once

#include <ostream>
#include <vector>

#include "field/raster_field.h"

struct CellWrite {
  int x = 0;
  int y = 0;
  ColorRef color = 0;
  friend bool operator==(const CellWrite&, const CellWrite&) = default;
  friend std::ostream& operator<<(std::ostream& out, const CellWrite& w) {
    return out << "(" << w.x << ", " << w.y << " #" << std::hex << w.color << std::dec << ")";
  }
};

// A cell position, for tables where the colour is the same throughout.
struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Cell& c) {
    return out << "(" << c.x << ", " << c.y << ")";
  }
};

class CellWriteRecorder : public CellWriteObserver {
 public:
  // Records into field's writes from now until the recorder is destroyed.
  explicit CellWriteRecorder(RasterField& field) : field_(field) { field_.SetWriteObserver(this); }
  ~CellWriteRecorder() override { field_.SetWriteObserver(nullptr); }
  CellWriteRecorder(const CellWriteRecorder&) = delete;
  CellWriteRecorder& operator=(const CellWriteRecorder&) = delete;

  void OnCellWrite(int x, int y, ColorRef color) override { writes.push_back({x, y, color}); }

  std::vector<Cell> Cells() const {
    std::vector<Cell> cells;
    cells.reserve(writes.size());
    for (const CellWrite& w : writes) cells.push_back({w.x, w.y});
    return cells;
  }

  std::vector<CellWrite> writes;

 private:
  RasterField& field_;
};

// Every painted cell of the field (not kEmptyCell), column by column from
// the left, each column from the top.
inline std::vector<CellWrite> PaintedCells(const RasterField& field) {
  std::vector<CellWrite> painted;
  const int half = field.size / 2;
  for (int column = 0; column < field.size; ++column) {
    for (int row = 0; row < field.size; ++row) {
      const ColorRef color = field.CellAt(column, row);
      if (color != kEmptyCell) painted.push_back({column - half, half - row, color});
    }
  }
  return painted;
}
