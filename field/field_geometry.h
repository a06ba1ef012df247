// Where the field view puts things, as plain arithmetic: the cell size for a
// client area, the grid lines, a cell's interior, the cell under a pixel, the
// largest grid that fits, and where a cell is kept in the column-major cell
// storage. The view, the Setup bound and the teaching overlays all ask here,
// so that the picture, the mouse and the overlays cannot disagree.
//
// Pixel positions are 64-bit: a client size near the ends of the int range,
// or a clip rectangle far outside the grid, must not overflow. Callers clamp
// what they hand to a surface.
#pragma once

#include <cstddef>
#include <optional>

#include "field/clamp_to_int.h"

namespace field_geometry {

// Where every grid line starts, in x and in y; the first line stands one
// cell further in.
inline constexpr long long kMargin = 20;

// --- Cell size ---------------------------------------------------------------

// The pixels that the N + 2 cells of a grid line share (one cell of overhang
// at each end): the height less 20 while the area is more than 100 pixels
// wider than high, the width less 120 otherwise.
constexpr long long UsableExtent(int clientWidth, int clientHeight) {
  const long long w = clientWidth;
  const long long h = clientHeight;
  return h < w - 100 ? h - 20 : w - 120;
}

// Pixels per cell side for an N x N grid. C++ division truncates toward zero,
// as the rule does; a small area or a large N gives 0 or less.
constexpr long long CellSizeFor(int n, int clientWidth, int clientHeight) {
  return UsableExtent(clientWidth, clientHeight) / (static_cast<long long>(n) + 2);
}

// The largest N whose cells are at least one pixel, or -1 when not even
// N = 0 fits.
constexpr long long LargestFittingSize(int clientWidth, int clientHeight) {
  const long long extent = UsableExtent(clientWidth, clientHeight);
  return extent < 2 ? -1 : extent - 2;
}

// The smallest cell side at which a painted cell shows: the view fills a
// cell from one pixel past its grid lines, so a cell of 1 is all grid line.
inline constexpr long long kMinShownCellSize = 2;

// The largest N whose cells are at least kMinShownCellSize, or -1 when not
// even N = 0 is.
constexpr long long LargestShownSize(int clientWidth, int clientHeight) {
  const long long largest = UsableExtent(clientWidth, clientHeight) / kMinShownCellSize - 2;
  return largest < 0 ? -1 : largest;
}

// --- Grid lines and cells in pixels --------------------------------------------

// Where grid line k stands: the x of vertical line k, the y of horizontal
// line k (k = 0 .. N).
constexpr long long GridLinePixel(long long cellSize, long long k) {
  return kMargin + cellSize * (k + 1);
}

// Where every grid line ends: it runs from kMargin for N + 2 cells.
constexpr long long GridLineEnd(long long cellSize, int n) {
  return kMargin + cellSize * (static_cast<long long>(n) + 2);
}

// Pixels left..right-1 by top..bottom-1.
struct PixelRect {
  long long left = 0;
  long long top = 0;
  long long right = 0;
  long long bottom = 0;
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The interior of the cell at a storage column and row: from one pixel past
// its left and top grid lines up to, not including, its right and bottom
// ones. It is what the view fills for a painted cell.
constexpr PixelRect CellInterior(long long cellSize, long long column, long long row) {
  return {GridLinePixel(cellSize, column) + 1, GridLinePixel(cellSize, row) + 1,
          GridLinePixel(cellSize, column + 1), GridLinePixel(cellSize, row + 1)};
}

// The storage column (or row) a pixel falls in, the inverse of
// GridLinePixel. The quotient truncates toward zero, so the pixels from
// kMargin + 1 up to the first grid line count to column 0 as well; kMargin
// and less give -1 and below. cellSize must be at least 1.
constexpr long long StorageIndexAtPixel(long long cellSize, long long pixel) {
  return (pixel - cellSize - kMargin) / cellSize;
}

// A pixel that StorageIndexAtPixel maps to index: the middle of the cell as
// the view draws it. The truncation moves a negative index (a cell beyond the
// grid's left or top edge) one cell toward the margin, so there it is the
// middle of the pixels before grid line index.
constexpr long long PixelOfStorageIndex(long long cellSize, long long index) {
  return index >= 0 ? GridLinePixel(cellSize, index) + cellSize / 2
                    : GridLinePixel(cellSize, index) - cellSize / 2;
}

// --- Cells and their storage ---------------------------------------------------

// Cell (x, y) of an N x N grid is kept at column x + N/2 and row N/2 - y
// (integer halves): column 0 is the leftmost, row 0 the top.
constexpr long long StorageColumnOf(int n, long long x) { return x + n / 2; }
constexpr long long StorageRowOf(int n, long long y) { return n / 2 - y; }
constexpr int CellXOfColumn(int n, int column) { return column - n / 2; }
constexpr int CellYOfRow(int n, int row) { return n / 2 - row; }

// The cell x (y) under a client pixel for a grid drawn with cellSize; none
// while cellSize is below 1, when no pixel has a cell. The answer may lie
// outside the grid.
constexpr std::optional<int> CellXAtPixel(int n, long long cellSize, int px) {
  if (cellSize < 1) return std::nullopt;
  return ::ClampToInt(StorageIndexAtPixel(cellSize, px) - n / 2);
}
constexpr std::optional<int> CellYAtPixel(int n, long long cellSize, int py) {
  if (cellSize < 1) return std::nullopt;
  return ::ClampToInt(n / 2 - StorageIndexAtPixel(cellSize, py));
}

// A client pixel of cell x (y) for a grid drawn with cellSize, one that
// CellXAtPixel (CellYAtPixel) maps back to it; none while cellSize is below 1.
constexpr std::optional<int> PixelOfCellX(int n, long long cellSize, int x) {
  if (cellSize < 1) return std::nullopt;
  return ::ClampToInt(PixelOfStorageIndex(cellSize, StorageColumnOf(n, x)));
}
constexpr std::optional<int> PixelOfCellY(int n, long long cellSize, int y) {
  if (cellSize < 1) return std::nullopt;
  return ::ClampToInt(PixelOfStorageIndex(cellSize, StorageRowOf(n, y)));
}

// Where the cell at a storage column and row lies in the column-major
// storage of an N x N grid. No bounds test.
constexpr std::size_t StorageOffset(int n, unsigned column, unsigned row) {
  return static_cast<std::size_t>(column) * static_cast<std::size_t>(n) + row;
}

// StorageColumnOf and StorageRowOf modulo 2^32, worked out in 32 bits: the
// wrap turns every index outside 0 .. INT_MAX into one of at least 2^31, so
// one unsigned compare per axis tests both ends of the grid. This is the
// bounds test of every cell write.
constexpr unsigned WrappedColumnOf(int n, int x) {
  return static_cast<unsigned>(x) + static_cast<unsigned>(n / 2);
}
constexpr unsigned WrappedRowOf(int n, int y) {
  return static_cast<unsigned>(n / 2) - static_cast<unsigned>(y);
}

// The storage offset of cell (x, y), or none outside the grid: the very test
// SetCell makes.
constexpr std::optional<std::size_t> StorageIndexOf(int n, int x, int y) {
  const unsigned column = WrappedColumnOf(n, x);
  if (column >= static_cast<unsigned>(n)) return std::nullopt;
  const unsigned row = WrappedRowOf(n, y);
  if (row >= static_cast<unsigned>(n)) return std::nullopt;
  return StorageOffset(n, column, row);
}

}  // namespace field_geometry
