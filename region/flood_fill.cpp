#include <cstdint>
#include <cstring>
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

// A run is written in 16-byte blocks: a plain store loop is not vectorised
// at -O2, and one 4-byte store per cell runs several times slower than a
// block fill once the grid no longer sits in the cache.
void FillRun(ColorRef* first, ColorRef* last, ColorRef color) {
  const ColorRef block[4] = {color, color, color, color};
  for (; last - first >= 4; first += 4) std::memcpy(first, block, sizeof block);
  for (; first != last; ++first) *first = color;
}

// Paints the four-connected component of the seed by vertical runs. Columns
// are contiguous in storage, so each run is one block write, and the
// neighbouring columns are scanned beside it for runs still to paint.
void FillComponentByColumns(ColorRef* grid, std::int32_t n, std::int32_t seedColumn,
                            std::int32_t seedRow, ColorRef newColor, ColorRef targetColor) {
  // A run of target cells found beside a painted run (rows first..last of
  // column), and the painted run it was found from: those rows of that
  // column need no second look.
  struct Seed {
    std::int32_t column;
    std::int32_t first;
    std::int32_t last;
    std::int32_t fromColumn;
    std::int32_t fromFirst;
    std::int32_t fromLast;
  };
  const auto columnAt = [grid, n](std::int32_t column) {
    return grid + static_cast<std::size_t>(column) * static_cast<std::size_t>(n);
  };
  std::vector<Seed> seeds{{seedColumn, seedRow, seedRow, -1, 0, -1}};
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    ColorRef* const column = columnAt(seed.column);
    // Runs are painted whole and painted cells never match again, so the
    // found run is either untouched or painted already from elsewhere.
    if (column[seed.first] != targetColor) continue;
    std::int32_t top = seed.first;
    std::int32_t bottom = seed.last;
    while (top > 0 && column[top - 1] == targetColor) --top;
    while (bottom + 1 < n && column[bottom + 1] == targetColor) ++bottom;
    FillRun(column + top, column + bottom + 1, newColor);

    const auto scan = [&](std::int32_t next, std::int32_t low, std::int32_t high) {
      const ColorRef* const beside = columnAt(next);
      for (std::int32_t r = low; r <= high; ++r) {
        if (beside[r] != targetColor) continue;
        const std::int32_t first = r;
        while (r + 1 <= high && beside[r + 1] == targetColor) ++r;
        seeds.push_back({next, first, r, seed.column, top, bottom});
      }
    };
    for (const std::int32_t next : {seed.column - 1, seed.column + 1}) {
      if (next < 0 || next >= n) continue;
      if (next == seed.fromColumn) {
        scan(next, top, seed.fromFirst - 1);
        scan(next, seed.fromLast + 1, bottom);
      } else {
        scan(next, top, bottom);
      }
    }
  }
}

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
  if (observer == nullptr) {
    // Nobody sees the order of the writes, only the painted region, which
    // is the same however it is walked; the run fill is several times faster.
    FillComponentByColumns(grid, n, column, row, newColor, targetColor);
    return;
  }
  const auto paint = [&](std::int32_t c, std::int32_t r) { SetCell(c - half, half - r, newColor); };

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
