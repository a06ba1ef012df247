// The marks the teaching features draw over the field picture, shared by the
// field widget and the writes panel's legend so that both look the same.
// Every mark is drawn at a cell's interior (Teaching::CellBox).
#pragma once

#include <QColor>
#include <QRect>
#include <cstdint>

#include "field/raster_field.h"
#include "teaching/teaching.h"

class QPainter;

namespace velnor {

// Outline colours: none of them is a colour the tools offer by default, and
// each one comes with a white line inside it, so it reads on any cell.
inline const QColor kCurrentWriteColor{255, 0, 255};   // magenta
inline const QColor kSelectedWriteColor{255, 140, 0};  // orange
// Comparison marks: a red X for cells only the last algorithm painted, a
// blue ring for cells only the sibling painted; both have a white halo.
inline const QColor kOnlyFirstColor{230, 0, 0};
inline const QColor kOnlySecondColor{0, 60, 255};

// Cell interiors below this size are too small for a write number.
inline constexpr int kMinNumberedCell = 14;

enum class ComparisonMark { kOnlyFirst, kOnlySecond };

QRect ToQRect(const PixelBox& box);

// A 2 px outline just outside the interior (over the grid line and the
// neighbours' edge), and a 1 px white line at the interior's edge, so the
// cell's own colour still shows in its middle.
void DrawCellOutline(QPainter& painter, const QRect& interior, const QColor& color);
// The same, dashed: a cell that was looked at but has no write to select.
void DrawProbeOutline(QPainter& painter, const QRect& interior, const QColor& color);
void DrawComparisonMark(QPainter& painter, const QRect& interior, ComparisonMark mark);
// The number centred in the cell, in black or white against its colour;
// nothing when the cell is too small or the number too wide for it.
void DrawWriteNumber(QPainter& painter, const QRect& interior, std::int64_t number,
                     ColorRef cellColor);

}  // namespace velnor
