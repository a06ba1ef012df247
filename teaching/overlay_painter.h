// The teaching marks drawn over the field picture, through the field view's
// own drawing surface, so that every front-end paints the same pixels: only
// solid, axis-aligned boxes are filled, which the pixel surface and GDI
// paint alike. Every mark is placed at a cell's interior (Teaching::CellBox).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "field/draw_surface.h"
#include "field/pixel_surface.h"
#include "teaching/teaching.h"
#include "teaching/teaching_controller.h"

namespace velnor {

// Below this interior side a comparison mark is set pixel by pixel.
inline constexpr int kMinDrawnMark = 8;

// A 2 px outline just outside the interior (over the grid line and the
// neighbours' edge), and a 1 px white line at the interior's edge, so the
// cell's own colour still shows in its middle.
void PaintCellOutline(DrawSurface& surface, const PixelBox& interior, ColorRef color);
// The same outer outline, dashed over white: a cell that was looked at but
// has no write to select.
void PaintProbeOutline(DrawSurface& surface, const PixelBox& interior, ColorRef color);
// The mark of kOnlyFirstMark (an X) or kOnlySecondMark (a ring) in the
// interior, in color over a white halo, so it reads on black cells as on
// white ones.
void PaintComparisonMark(DrawSurface& surface, const PixelBox& interior, OverlayKind mark,
                         ColorRef color);

// A stored polygon vertex: a dot in the middle of the interior inside a
// white ring, so that it reads on the outline through the cell; in a cell
// smaller than kMinDottedVertex a 2-pixel ring just outside the interior.
inline constexpr int kMinDottedVertex = 8;
void PaintPolygonVertexMark(DrawSurface& surface, const PixelBox& interior, ColorRef color);
// The dot's box, and the width of the white ring around it.
PixelBox PolygonVertexDot(const PixelBox& interior);
int PolygonVertexRing(const PixelBox& interior);

// Draws a write number centred in a cell's interior in the front-end's font,
// in textColor on the cell's own colour (no background), into the same
// picture; nothing when the number does not fit.
class WriteNumberHook {
 public:
  virtual ~WriteNumberHook() = default;
  virtual void DrawWriteNumber(const PixelBox& interior, std::string_view number,
                               ColorRef textColor) = 0;
};

// Paints the controller's overlays in their order; write numbers, and the
// labels of the structures (outcodes), go to numbers (none: left out). The
// structures' lines are walked as small squares, like the marks.
void PaintOverlays(DrawSurface& surface, std::span<const Overlay> overlays,
                   WriteNumberHook* numbers);

// The picture a paint shows: the field picture with the overlays painted on
// a copy of it kept in shown, so that the picture itself stays as it was for
// the next paint; the picture itself when there are no overlays, or when the
// copy cannot get its memory (the field then shows without them).
const PixelSurface& PictureWithOverlays(const PixelSurface& picture, PixelSurface& shown,
                                        std::span<const Overlay> overlays,
                                        WriteNumberHook* numbers);

// Font pixel height for a write number in an interior this high, before it
// is shrunk to fit: a little over half the cell.
int WriteNumberFontHeight(int interiorHeight);
// The smallest font a write number is shrunk to; a number that does not
// fit then is left out.
inline constexpr int kMinWriteNumberFont = 7;

}  // namespace velnor
