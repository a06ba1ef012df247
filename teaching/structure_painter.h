// The algorithm's structures over the field during a replay (clip regions
// and outcodes, the polygon after each clip boundary, the span and the
// active edges of the scan-line fill, the flood fill's frontier), painted
// through the field view's drawing surface like the other teaching marks:
// only solid, axis-aligned boxes are filled, so every front-end that paints
// into the pixel surface shows the same pixels. Slanted lines are walked
// pixel by pixel with a square tip; labels go through DrawLabel, in the
// front-end's font, black on white.
#pragma once

#include "field/draw_surface.h"
#include "teaching/teaching_controller.h"

namespace velnor {

// Points of a polygon or an edge may lie far off the picture; lines are cut
// to this much round the picture's corner before they are walked, as no
// picture is wider or higher.
inline constexpr int kMaxStructureExtent = 1 << 16;

// Line widths: the ink and the white halo under it.
inline constexpr int kClipPolygonWidth = 2;
inline constexpr int kActiveEdgeWidth = 3;
inline constexpr int kStructureHalo = 2;  // added to the ink's width

// Paints one of the structure kinds (kClipRegion, kClipPolygon, kSpan,
// kActiveEdge, kFloodFrontier, kOutcode); other kinds paint nothing.
void PaintStructure(DrawSurface& surface, const Overlay& overlay);

// A line of the given width from a to b, its ends included: a square tip
// centred on every pixel of a Bresenham walk between them.
void PaintThickLine(DrawSurface& surface, PixelPoint a, PixelPoint b, int width, ColorRef color);
// The pixels whose centres lie within radius of (x, y).
void PaintDisc(DrawSurface& surface, double x, double y, double radius, ColorRef color);

}  // namespace velnor
