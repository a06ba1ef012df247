#include <cstdint>
#include <vector>

#include "field/raster_field.h"

namespace {

// Where a suspended invocation resumes: the neighbour it visits next.
enum Resume : std::uint8_t { kRight, kLeft, kUp, kDown };

// One pending invocation: its current cell, by storage index, and where it
// resumes once the invocation it started returns.
struct Frame {
  std::int32_t column;
  std::int32_t row;
  Resume resume;
};

}  // namespace

// The fill is defined recursively: paint the cell, fill from the right,
// left and upper neighbours in turn, then step down and repeat within the
// same invocation. The nesting grows with the area of the region (about
// N^2 / 2 invocations on an empty field), so it runs on an explicit stack
// of suspended invocations instead, painting the same cells in the same
// order. A neighbour that does not match would return at once, so it is
// tested before anything is pushed.
void RasterField::FloodFill4(int x, int y, ColorRef newColor, ColorRef targetColor) {
  const int n = size;
  const int half = n / 2;
  const std::int64_t seedColumn = std::int64_t{x} + half;
  const std::int64_t seedRow = std::int64_t{half} - y;
  const bool seedInGrid = seedColumn >= 0 && seedColumn < n && seedRow >= 0 && seedRow < n;
  if (!seedInGrid) return;  // reads as kNoCell, which matches no target
  ColorRef* const grid = cells.get();
  const auto at = [grid, n](std::int32_t column, std::int32_t row) -> ColorRef& {
    return grid[static_cast<std::size_t>(column) * static_cast<std::size_t>(n) +
                static_cast<std::size_t>(row)];
  };
  auto column = static_cast<std::int32_t>(seedColumn);
  auto row = static_cast<std::int32_t>(seedRow);
  if (targetColor == kNoCell) targetColor = at(column, row);
  if (newColor == targetColor || at(column, row) != targetColor) return;

  CellWriteObserver* const observer = writeObserver_;
  const auto paint = [&](std::int32_t c, std::int32_t r) {
    if (observer != nullptr) {
      SetCell(c - half, half - r, newColor);
    } else {
      at(c, r) = newColor;
    }
  };

  std::vector<Frame> pending;
  paint(column, row);
  Resume resume = kRight;
  for (;;) {
    switch (resume) {
      case kRight:
        if (column + 1 < n && at(column + 1, row) == targetColor) {
          pending.push_back({column, row, kLeft});
          ++column;
          paint(column, row);
          continue;  // the new invocation starts with its right neighbour
        }
        [[fallthrough]];
      case kLeft:
        if (column > 0 && at(column - 1, row) == targetColor) {
          pending.push_back({column, row, kUp});
          --column;
          paint(column, row);
          resume = kRight;
          continue;
        }
        [[fallthrough]];
      case kUp:  // y + 1 is the row above, one storage row lower
        if (row > 0 && at(column, row - 1) == targetColor) {
          pending.push_back({column, row, kDown});
          --row;
          paint(column, row);
          resume = kRight;
          continue;
        }
        [[fallthrough]];
      case kDown:  // the loop step: same invocation, nothing pushed
        if (row + 1 < n && at(column, row + 1) == targetColor) {
          ++row;
          paint(column, row);
          resume = kRight;
          continue;
        }
        break;
    }
    if (pending.empty()) return;
    const Frame frame = pending.back();
    pending.pop_back();
    column = frame.column;
    row = frame.row;
    resume = frame.resume;
  }
}
