// How the teaching controller's overlays look, shared by the field widget
// and the writes panel's legend so that both look the same. Every mark is
// drawn at a cell's interior (Teaching::CellBox); which marks, where and in
// what order is the controller's.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "field/raster_field.h"
#include "frontends/qt/qt_conversions.h"
#include "teaching/teaching.h"
#include "teaching/teaching_controller.h"

class QPainter;

namespace velnor {

// The controller's colours as Qt takes them.
inline const QColor kCurrentWriteColor = ToQColor(kCurrentWriteOutlineColor);
inline const QColor kSelectedWriteColor = ToQColor(kSelectedWriteOutlineColor);
inline const QColor kOnlyFirstColor = ToQColor(kOnlyFirstMarkColor);
inline const QColor kOnlySecondColor = ToQColor(kOnlySecondMarkColor);
inline const QColor kPolygonVertexColor = ToQColor(kPolygonVertexMarkColor);

enum class ComparisonMark { kOnlyFirst, kOnlySecond };

QRect ToQRect(const PixelBox& box);

// A 2 px outline just outside the interior (over the grid line and the
// neighbours' edge), and a 1 px white line at the interior's edge, so the
// cell's own colour still shows in its middle.
void DrawCellOutline(QPainter& painter, const QRect& interior, const QColor& color);
// The same, dashed: a cell that was looked at but has no write to select.
void DrawProbeOutline(QPainter& painter, const QRect& interior, const QColor& color);
void DrawComparisonMark(QPainter& painter, const QRect& interior, ComparisonMark mark);
// The number centred in the cell, in WriteNumberColor against its colour;
// nothing when the cell is too small or the number too wide for it.
void DrawWriteNumber(QPainter& painter, const QRect& interior, std::int64_t number,
                     ColorRef cellColor);
// A dot in the middle of the cell inside a white ring, so that it reads on
// the outline the polygon has drawn through the cell as on an empty one.
void DrawPolygonVertexMark(QPainter& painter, const QRect& interior, const QColor& color);

// The controller's overlays, in the order given: on the field widget and on
// an exported picture alike.
void PaintOverlays(QPainter& painter, std::span<const Overlay> overlays);

// The algorithm's structures during a replay (teaching/structure_overlays.h).
// One of the clip window's nine regions: a dashed frame, its outcode inside.
void DrawClipRegion(QPainter& painter, const QRect& region, const QString& outcode,
                    const QColor& color);
// A line end's outcode, a label just above its cell.
void DrawOutcodeLabel(QPainter& painter, const QRect& interior, const QString& outcode,
                      const QColor& color);
// A closed polygon through points, its label by its first vertex.
void DrawClipPolygon(QPainter& painter, const std::vector<PixelPoint>& points, const QString& label,
                     const QColor& color);
// The span of the current row: a frame round its cells, lightly tinted.
void DrawSpan(QPainter& painter, const QRect& span, const QColor& color);
// An active edge from its crossing on the current row up to its last row,
// with a dot in the crossing cell.
void DrawActiveEdge(QPainter& painter, const std::vector<PixelPoint>& points, const QRect& crossing,
                    const QColor& color);
// A cell the flood fill still has to come back to: a dot in a white ring.
void DrawFrontierMark(QPainter& painter, const QRect& interior, const QColor& color);

}  // namespace velnor
