// The comparison marks drawn straight into a pixel surface, for programs
// without a painter (velnor-cli): a red X on a cell only the algorithm
// painted, a blue ring on a cell only the other list holds, both with a white
// halo so that they read on any cell colour.
#pragma once

#include <optional>

#include "field/pixel_surface.h"
#include "teaching/teaching.h"

namespace velnor {

enum class CompareMark { kOnlyFirst, kOnlySecond };

inline constexpr Pixel kOnlyFirstPixel = 0xFFE60000;   // red
inline constexpr Pixel kOnlySecondPixel = 0xFF003CFF;  // blue

// The interior of cell (x, y) as DrawField lays out a field of the given
// size and cell size; none outside the grid or for cells below 2 pixels.
std::optional<PixelBox> CellInterior(int size, int cellSize, Cell cell);

void DrawCompareMark(PixelSurface& surface, const PixelBox& interior, CompareMark mark);

}  // namespace velnor
