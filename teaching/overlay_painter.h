// The teaching marks drawn over the field picture, through the field view's
// own drawing surface, so that every front-end paints the same pixels: only
// solid, axis-aligned boxes are filled, which the pixel surface and GDI
// paint alike (slanted lines too, as square pen tips walked along them).
// Every mark is placed at a cell's interior (Teaching::CellBox); texts go
// to the front-end's hooks, which have its fonts.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "field/draw_surface.h"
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

// Draws a write number centred in a cell's interior in the front-end's font,
// in textColor on the cell's own colour (no background), into the same
// picture; nothing when the number does not fit.
class WriteNumberHook {
 public:
  virtual ~WriteNumberHook() = default;
  virtual void DrawWriteNumber(const PixelBox& interior, std::string_view number,
                               ColorRef textColor) = 0;
};

// Where a structure's label sits against its anchor pixel.
enum class LabelPlacement {
  kTopLeft,       // the label's top-left corner at the anchor
  kCentredAbove,  // centred on the anchor's x, its bottom edge at the anchor's y
};

// Draws a structure's label (an outcode, a clip boundary's name) in the
// front-end's small bold font, in color on an opaque white ground, so that
// it reads over any cell and grid line.
class OverlayLabelHook {
 public:
  virtual ~OverlayLabelHook() = default;
  virtual void DrawOverlayLabel(PixelPoint anchor, LabelPlacement placement, std::string_view text,
                                ColorRef color) = 0;
};

// The algorithm's structures (the kinds before kOnlyFirstMark), one each:
// a clip region's frame dashed one pixel inside its box, its label at the
// box's top-left; an outcode's 2 px frame round the cell, its label above;
// a clip polygon's closed outline 2 px wide over a white halo, its label by
// the first point; a span's outline round its cells as a cell's; an active
// edge 3 px wide over a white halo with a dot in the crossing cell (none
// when the box is empty); a frontier cell's dot in a white ring. Labels go
// to labels (none: left out).
void PaintStructure(DrawSurface& surface, const Overlay& overlay, OverlayLabelHook* labels);

// Paints the controller's overlays in their order; write numbers go to
// numbers and the structures' labels to labels (none: left out).
void PaintOverlays(DrawSurface& surface, std::span<const Overlay> overlays,
                   WriteNumberHook* numbers, OverlayLabelHook* labels = nullptr);

// Font pixel height for a write number in an interior this high, before it
// is shrunk to fit: a little over half the cell.
int WriteNumberFontHeight(int interiorHeight);
// The smallest font a write number is shrunk to; a number that does not
// fit then is left out.
inline constexpr int kMinWriteNumberFont = 7;

}  // namespace velnor
