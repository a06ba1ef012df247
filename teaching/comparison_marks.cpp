/*
 * Works out where a cell's inside lies on the drawn field and paints a cross or a ring there,
 * pixel by pixel. CellInterior turns a cell into a pixel box, and DrawCompareMark centres its mark
 * on the square at that box's top left. Neither keeps state; the mark lands directly in the
 * surface's pixels.
 */
#include "teaching/comparison_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "teaching/cell_storage.h"

namespace velnor {

std::optional<PixelBox> CellInterior(int size, int cellSize, Cell cell) {
  // The right and bottom edges are exclusive, so the box is cellSize - 1 pixels wide: size 5,
  // cellSize 10 and cell (0, 0) give column 2 and the span 51 to 60.
  if (cellSize < 2 || !StorageIndexOf(size, cell.x, cell.y)) return std::nullopt;
  // The view fills cs (column + 1) + 21 .. cs (column + 2) + 20, rows alike.
  const std::int64_t cs = cellSize;
  const std::int64_t column = std::int64_t{cell.x} + size / 2;
  const std::int64_t row = std::int64_t{size / 2} - cell.y;
  return PixelBox{static_cast<int>(cs * (column + 1) + 21), static_cast<int>(cs * (row + 1) + 21),
                  static_cast<int>(cs * (column + 2) + 20), static_cast<int>(cs * (row + 2) + 20)};
}

void DrawCompareMark(PixelSurface& surface, const PixelBox& interior, CompareMark mark) {
  const int side = std::min(interior.right - interior.left, interior.bottom - interior.top);
  if (side < 1) return;
  // Line half-width in pixels: about a sixth of the cell, at least one pixel.
  const double half = std::max(1, side / 6) / 2.0;
  const double centre = (side - 1) / 2.0;
  // The radius leaves room for half the line and the halo: side 19 gives half 1.5, centre 9 and
  // radius 6.5, so the halo ends exactly at 9.
  const double radius = centre - half - 1;
  const Pixel color = mark == CompareMark::kOnlyFirst ? kOnlyFirstPixel : kOnlySecondPixel;
  for (int dy = 0; dy < side; ++dy) {
    for (int dx = 0; dx < side; ++dx) {
      const int px = interior.left + dx;
      const int py = interior.top + dy;
      if (px < 0 || py < 0 || px >= surface.width() || py >= surface.height()) continue;
      double distance;
      if (mark == CompareMark::kOnlyFirst) {
        // Distance to the nearer diagonal, along the axes.
        distance = std::min(std::abs(dx - dy), std::abs(dx + dy - (side - 1))) / 2.0;
      } else {
        distance = std::abs(std::hypot(dx - centre, dy - centre) - radius);
      }
      Pixel* target = surface.pixels() + static_cast<std::size_t>(py) * surface.width() + px;
      if (distance <= half) {
        *target = color;
      } else if (distance <= half + 1) {
        *target = 0xFFFFFFFF;  // the halo
      }
    }
  }
}

}  // namespace velnor
