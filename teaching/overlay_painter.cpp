/*
 * Turns a list of overlays into pixels, reducing every ring, cross, circle and line to solid box
 * fills on the drawing surface. PaintOverlays walks the list and picks a painter by kind; the
 * structure kinds go through one further switch in PaintStructure. The painters work out boxes
 * from a cell's interior, or from the overlay's own points, and create the brushes they need for
 * the length of one mark. Text is not drawn here but handed to the WriteNumberHook, which may be
 * null. PictureWithOverlays sits on top and runs all this on a copy, leaving the field picture
 * untouched.
 */
#include "teaching/overlay_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velnor {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

// Drops empty and inverted boxes, so the callers can pass computed edges without checking them
// first.
void Fill(DrawSurface& surface, int left, int top, int right, int bottom, SurfaceObject brush) {
  if (left < right && top < bottom) surface.FillRect(left, top, right, bottom, brush);
}

// A ring of the given thickness lying inside the box; a box too small for
// a hole is filled whole.
void FillRing(DrawSurface& surface, const PixelBox& box, int thickness, SurfaceObject brush) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  // With thickness 2, a box 4 pixels wide has no hole and is filled, while one 5 wide and 5 high
  // keeps a hole of one pixel.
  if (width <= 2 * thickness || height <= 2 * thickness) {
    Fill(surface, box.left, box.top, box.right, box.bottom, brush);
    return;
  }
  // The top and bottom bars take the full width and the side bars only the rows between them, so
  // no pixel is painted twice.
  Fill(surface, box.left, box.top, box.right, box.top + thickness, brush);
  Fill(surface, box.left, box.bottom - thickness, box.right, box.bottom, brush);
  Fill(surface, box.left, box.top + thickness, box.left + thickness, box.bottom - thickness, brush);
  Fill(surface, box.right - thickness, box.top + thickness, box.right, box.bottom - thickness,
       brush);
}

// A negative amount shrinks the box; the clip region uses -1 to put its frame inside.
PixelBox Grown(const PixelBox& box, int by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// One brush for the length of a mark, released when it ends.
class Brush {
 public:
  Brush(DrawSurface& surface, ColorRef color)
      : surface_(surface), brush_(surface.CreateSolidBrush(color)) {}
  ~Brush() { surface_.DeleteObject(brush_); }
  // Not copyable: two copies would each delete the same surface object.
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  SurfaceObject get() const { return brush_; }

 private:
  DrawSurface& surface_;
  SurfaceObject brush_;
};

// The two diagonals of a side x side square at (left, top), each drawn as a
// square pen tip of the given thickness walked corner to corner.
void FillCross(DrawSurface& surface, int left, int top, int side, int thickness,
               SurfaceObject brush) {
  // The tip's last position must end on the square's edge: side 8 with thickness 1 gives steps 7
  // and offsets 0 to 7. A side smaller than the thickness makes steps negative, and nothing is
  // drawn.
  const int steps = side - thickness;
  for (int i = 0; i <= steps; ++i) {
    Fill(surface, left + i, top + i, left + i + thickness, top + i + thickness, brush);
    Fill(surface, left + steps - i, top + i, left + steps - i + thickness, top + i + thickness,
         brush);
  }
}

// The pixels whose centres lie within half a thickness of a circle, row by
// row as spans.
void FillCircleLine(DrawSurface& surface, double centreX, double centreY, double radius,
                    double thickness, SurfaceObject brush) {
  // The line is the band between these two radii, half the thickness to each side of the circle.
  // The box below is rounded outwards so that it holds the whole outer circle.
  const double outer = radius + thickness / 2;
  const double inner = std::max(0.0, radius - thickness / 2);
  const int top = static_cast<int>(std::floor(centreY - outer));
  const int bottom = static_cast<int>(std::ceil(centreY + outer));
  const int left = static_cast<int>(std::floor(centreX - outer));
  const int right = static_cast<int>(std::ceil(centreX + outer));
  for (int y = top; y <= bottom; ++y) {
    int runStart = 0;
    bool inRun = false;
    // Goes one column past right, where on is forced to false, so that a run still open at the
    // last column gets closed and painted.
    for (int x = left; x <= right + 1; ++x) {
      // Adding 0.5 measures from the pixel's centre rather than its top-left corner.
      const double dx = x + 0.5 - centreX;
      const double dy = y + 0.5 - centreY;
      const double distance = std::sqrt(dx * dx + dy * dy);
      const bool on = x <= right && distance <= outer && distance >= inner;
      if (on && !inRun) runStart = x;
      // x is the first pixel off the line, which is just the exclusive right edge the box needs.
      if (!on && inRun) Fill(surface, runStart, y, x, y + 1, brush);
      inRun = on;
    }
  }
}

// Marks on cells too small for lines: one pixel wide, a diagonal cross or a
// square ring, with no halo (there is no room for one).
void PaintSmallMark(DrawSurface& surface, const PixelBox& interior, OverlayKind mark,
                    SurfaceObject brush) {
  // The mark is a square on the shorter side, set at the interior's top-left corner; an interior
  // without area gets none.
  const int side = std::min(interior.right - interior.left, interior.bottom - interior.top);
  if (side <= 0) return;
  if (mark == OverlayKind::kOnlySecondMark) {
    FillRing(surface, {interior.left, interior.top, interior.left + side, interior.top + side}, 1,
             brush);
    return;
  }
  FillCross(surface, interior.left, interior.top, side, 1, brush);
}

}  // namespace

void PaintCellOutline(DrawSurface& surface, const PixelBox& interior, ColorRef color) {
  const Brush outline(surface, color);
  // Growing by 2 and drawing 2 thick puts the ring's hole exactly on the interior: for an interior
  // from 0 to 10 the ring covers -2 to 0 and 10 to 12.
  FillRing(surface, Grown(interior, 2), 2, outline.get());
  // Cells of fewer than three pixels keep their colour rather than turn white.
  if (interior.right - interior.left >= 3 && interior.bottom - interior.top >= 3) {
    const Brush white(surface, kWhite);
    FillRing(surface, interior, 1, white.get());
  }
}

void PaintProbeOutline(DrawSurface& surface, const PixelBox& interior, ColorRef color) {
  const PixelBox frame = Grown(interior, 2);
  const Brush white(surface, kWhite);
  // The white ring goes down first; the dashes then cover parts of it, and the gaps stay white.
  FillRing(surface, frame, 2, white.get());
  // Dashes of six pixels with gaps of three, walked clockwise round the
  // frame from its top-left corner, so that the corners read as corners.
  const Brush dash(surface, color);
  constexpr int kDash = 6;
  constexpr int kPeriod = 9;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // The top side runs left to right and the bottom right to left, each starting with a dash at its
  // own corner. On a frame 14 wide the dashes are 0 to 6 and 9 to 14, the last cut off at the
  // frame's end.
  for (int along = 0; along < width; along += kPeriod) {
    const int end = std::min(width, along + kDash);
    Fill(surface, frame.left + along, frame.top, frame.left + end, frame.top + 2, dash.get());
    Fill(surface, frame.right - end, frame.bottom - 2, frame.right - along, frame.bottom,
         dash.get());
  }
  // The right side runs downwards and the left side upwards, which completes the clockwise walk.
  for (int along = 0; along < height; along += kPeriod) {
    const int end = std::min(height, along + kDash);
    Fill(surface, frame.right - 2, frame.top + along, frame.right, frame.top + end, dash.get());
    Fill(surface, frame.left, frame.bottom - end, frame.left + 2, frame.bottom - along, dash.get());
  }
}

void PaintComparisonMark(DrawSurface& surface, const PixelBox& interior, OverlayKind mark,
                         ColorRef color) {
  const int side = std::min(interior.right - interior.left, interior.bottom - interior.top);
  const Brush ink(surface, color);
  if (side < kMinDrawnMark) {
    PaintSmallMark(surface, interior, mark, ink.get());
    return;
  }
  const int thickness = std::max(1, side / 6);
  const Brush halo(surface, kWhite);
  if (mark == OverlayKind::kOnlyFirstMark) {
    // The halo first: one pixel round the cross on every side.
    const int inset = thickness;
    const int crossSide = side - 2 * inset;
    // The square grows by 2 and so does the tip, so halo and ink take the same number of steps and
    // the wider tip stays one pixel ahead on every side. For side 12: thickness 2, ink side 8,
    // halo side 10 with tip 4, both 6 steps.
    FillCross(surface, interior.left + inset - 1, interior.top + inset - 1, crossSide + 2,
              thickness + 2, halo.get());
    FillCross(surface, interior.left + inset, interior.top + inset, crossSide, thickness,
              ink.get());
    return;
  }
  const double centreX = interior.left + side / 2.0;
  const double centreY = interior.top + side / 2.0;
  // Chosen so that the halo's outer edge ends half a pixel inside the square. For side 12 and
  // thickness 2 the radius is 3.5: the ink spans 2.5 to 4.5 and the halo 1.5 to 5.5, against a
  // half side of 6.
  const double radius = side / 2.0 - (thickness / 2.0 + 1) - 0.5;
  FillCircleLine(surface, centreX, centreY, radius, thickness + 2, halo.get());
  FillCircleLine(surface, centreX, centreY, radius, thickness, ink.get());
}

int PolygonVertexRing(const PixelBox& interior) {
  const int side = std::min(interior.right - interior.left, interior.bottom - interior.top);
  return side >= 12 ? 2 : 1;
}

PixelBox PolygonVertexDot(const PixelBox& interior) {
  const int side = std::min(interior.right - interior.left, interior.bottom - interior.top);
  // Half the cell with its ring; at least one pixel.
  const int dot = std::max(1, side / 2 - PolygonVertexRing(interior));
  // The middle pixel, or the one before the middle when the size is even. For an interior from 0
  // to 12 this is 5, the dot is 4 wide and covers 3 to 7, and its ring reaches from 1 to 9.
  const int centreX = interior.left + (interior.right - interior.left - 1) / 2;
  const int centreY = interior.top + (interior.bottom - interior.top - 1) / 2;
  const int left = centreX - dot / 2;
  const int top = centreY - dot / 2;
  return {left, top, left + dot, top + dot};
}

void PaintPolygonVertexMark(DrawSurface& surface, const PixelBox& interior, ColorRef color) {
  if (std::min(interior.right - interior.left, interior.bottom - interior.top) < kMinDottedVertex) {
    // A dot would be a speck: a ring over the grid lines reads better.
    const Brush ink(surface, color);
    FillRing(surface, Grown(interior, 2), 2, ink.get());
    return;
  }
  const PixelBox dot = PolygonVertexDot(interior);
  const PixelBox ring = Grown(dot, PolygonVertexRing(interior));
  const Brush white(surface, kWhite);
  // The white box is filled whole and the dot painted over it, so the ring is what remains
  // visible; the order matters.
  Fill(surface, ring.left, ring.top, ring.right, ring.bottom, white.get());
  const Brush ink(surface, color);
  Fill(surface, dot.left, dot.top, dot.right, dot.bottom, ink.get());
}

namespace {

// A square pen tip of the given thickness walked from one point to the
// other, a pixel at a time along the longer axis.
void FillLine(DrawSurface& surface, PixelPoint from, PixelPoint to, int thickness,
              SurfaceObject brush) {
  // Subtracted as long long, since the difference of two far-apart int coordinates can overflow an
  // int.
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  // Pixel positions stay near the picture: a longer run would be off it anyway.
  const long long steps = std::min<long long>(std::max(std::llabs(dx), std::llabs(dy)), 1 << 16);
  const int half = thickness / 2;
  for (long long i = 0; i <= steps; ++i) {
    // Two equal points give steps 0: the division is avoided and a single square is painted.
    const double t = steps == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(steps);
    const int x = static_cast<int>(std::lround(from.x + t * static_cast<double>(dx)));
    const int y = static_cast<int>(std::lround(from.y + t * static_cast<double>(dy)));
    Fill(surface, x - half, y - half, x - half + thickness, y - half + thickness, brush);
  }
}

// A label's box: text a little higher than a small cell, beside a corner.
PixelBox LabelBox(int left, int top, std::string_view text) {
  constexpr int kHeight = 14;
  // Allows 8 pixels a character and 4 to spare: three characters make a box 28 wide.
  const int width = static_cast<int>(text.size()) * 8 + 4;
  return {left, top, left + width, top + kHeight};
}

void PaintLabel(DrawSurface& surface, const PixelBox& box, std::string_view text, ColorRef color,
                WriteNumberHook* numbers) {
  // Without a hook the white background is left out too, so no blank box appears where the text
  // would be.
  if (numbers == nullptr || text.empty()) return;
  const Brush white(surface, kWhite);
  Fill(surface, box.left, box.top, box.right, box.bottom, white.get());
  numbers->DrawWriteNumber(box, text, color);
}

void PaintStructure(DrawSurface& surface, const Overlay& overlay, WriteNumberHook* numbers) {
  const Brush ink(surface, overlay.color);
  switch (overlay.kind) {
    case OverlayKind::kClipRegion:
      FillRing(surface, Grown(overlay.box, -1), 1, ink.get());
      // The frame takes the pixel at offset 1 from the box's edge and the label starts at offset
      // 3, leaving one pixel between them.
      PaintLabel(surface, LabelBox(overlay.box.left + 3, overlay.box.top + 3, overlay.text),
                 overlay.text, overlay.color, numbers);
      return;
    case OverlayKind::kOutcode: {
      FillRing(surface, Grown(overlay.box, 2), 2, ink.get());
      // Built at the origin only to measure the text; the real box is placed below, once its width
      // and height are known.
      const PixelBox label = LabelBox(0, 0, overlay.text);
      const int width = label.right - label.left;
      const int middle = (overlay.box.left + overlay.box.right) / 2;
      // Centred above the box. The label ends 3 pixels above it and the outline reaches 2, so one
      // row stays free between them.
      PaintLabel(surface,
                 LabelBox(middle - width / 2, overlay.box.top - 3 - (label.bottom - label.top),
                          overlay.text),
                 overlay.text, overlay.color, numbers);
      return;
    }
    case OverlayKind::kClipPolygon:
      for (std::size_t i = 0; i < overlay.points.size(); ++i) {
        // The modulo joins the last point back to the first and closes the polygon. With no points
        // the loop body never runs, so there is no modulo by zero.
        FillLine(surface, overlay.points[i], overlay.points[(i + 1) % overlay.points.size()], 2,
                 ink.get());
      }
      return;
    case OverlayKind::kSpan:
      FillRing(surface, Grown(overlay.box, 2), 2, ink.get());
      return;
    case OverlayKind::kActiveEdge:
      if (overlay.points.size() >= 2) {
        FillLine(surface, overlay.points[0], overlay.points[1], 3, ink.get());
      }
      return;
    case OverlayKind::kFloodFrontier:
      PaintPolygonVertexMark(surface, overlay.box, overlay.color);
      return;
    default:
      return;
  }
}

}  // namespace

void PaintOverlays(DrawSurface& surface, std::span<const Overlay> overlays,
                   WriteNumberHook* numbers) {
  // Later overlays paint over earlier ones, so the order of the list decides what stays visible
  // where marks overlap.
  for (const Overlay& overlay : overlays) {
    switch (overlay.kind) {
      case OverlayKind::kOnlyFirstMark:
      case OverlayKind::kOnlySecondMark:
        PaintComparisonMark(surface, overlay.box, overlay.kind, overlay.color);
        break;
      case OverlayKind::kWriteNumber:
        if (numbers != nullptr) {
          numbers->DrawWriteNumber(overlay.box, std::to_string(overlay.number),
                                   WriteNumberColor(overlay.color));
        }
        break;
      case OverlayKind::kPolygonVertex:
        PaintPolygonVertexMark(surface, overlay.box, overlay.color);
        break;
      case OverlayKind::kSelectedWrite:
      case OverlayKind::kCurrentWrite:
        PaintCellOutline(surface, overlay.box, overlay.color);
        break;
      case OverlayKind::kProbe:
        PaintProbeOutline(surface, overlay.box, overlay.color);
        break;
      case OverlayKind::kClipRegion:
      case OverlayKind::kOutcode:
      case OverlayKind::kClipPolygon:
      case OverlayKind::kSpan:
      case OverlayKind::kActiveEdge:
      case OverlayKind::kFloodFrontier:
        PaintStructure(surface, overlay, numbers);
        break;
    }
  }
}

const PixelSurface& PictureWithOverlays(const PixelSurface& picture, PixelSurface& shown,
                                        std::span<const Overlay> overlays,
                                        WriteNumberHook* numbers) {
  // The empty test comes first and spares the copy when there is nothing to paint. The result
  // refers to one of the two arguments, so it is valid only as long as that surface lives and
  // keeps its pixels.
  if (overlays.empty() || !shown.TryCopyPixels(picture)) return picture;
  PaintOverlays(shown, overlays, numbers);
  return shown;
}

// Integer arithmetic: an interior 20 high gives 11, and from 10 down the floor of 6 takes over.
int WriteNumberFontHeight(int interiorHeight) { return std::max(6, interiorHeight * 11 / 20); }

}  // namespace velnor
