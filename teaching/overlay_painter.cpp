#include "teaching/overlay_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velnor {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

void Fill(DrawSurface& surface, int left, int top, int right, int bottom, SurfaceObject brush) {
  if (left < right && top < bottom) surface.FillRect(left, top, right, bottom, brush);
}

// A ring of the given thickness lying inside the box; a box too small for
// a hole is filled whole.
void FillRing(DrawSurface& surface, const PixelBox& box, int thickness, SurfaceObject brush) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  if (width <= 2 * thickness || height <= 2 * thickness) {
    Fill(surface, box.left, box.top, box.right, box.bottom, brush);
    return;
  }
  Fill(surface, box.left, box.top, box.right, box.top + thickness, brush);
  Fill(surface, box.left, box.bottom - thickness, box.right, box.bottom, brush);
  Fill(surface, box.left, box.top + thickness, box.left + thickness, box.bottom - thickness, brush);
  Fill(surface, box.right - thickness, box.top + thickness, box.right, box.bottom - thickness,
       brush);
}

PixelBox Grown(const PixelBox& box, int by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// One brush for the length of a mark, released when it ends.
class Brush {
 public:
  Brush(DrawSurface& surface, ColorRef color)
      : surface_(surface), brush_(surface.CreateSolidBrush(color)) {}
  ~Brush() { surface_.DeleteObject(brush_); }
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
  const double outer = radius + thickness / 2;
  const double inner = std::max(0.0, radius - thickness / 2);
  const int top = static_cast<int>(std::floor(centreY - outer));
  const int bottom = static_cast<int>(std::ceil(centreY + outer));
  const int left = static_cast<int>(std::floor(centreX - outer));
  const int right = static_cast<int>(std::ceil(centreX + outer));
  for (int y = top; y <= bottom; ++y) {
    int runStart = 0;
    bool inRun = false;
    for (int x = left; x <= right + 1; ++x) {
      const double dx = x + 0.5 - centreX;
      const double dy = y + 0.5 - centreY;
      const double distance = std::sqrt(dx * dx + dy * dy);
      const bool on = x <= right && distance <= outer && distance >= inner;
      if (on && !inRun) runStart = x;
      if (!on && inRun) Fill(surface, runStart, y, x, y + 1, brush);
      inRun = on;
    }
  }
}

// Dashes of `dash` pixels every `period` pixels along a ring of the given
// thickness lying inside frame, walked clockwise from its top-left corner,
// so that the corners read as corners.
void FillDashedRing(DrawSurface& surface, const PixelBox& frame, int thickness, int dash,
                    int period, SurfaceObject brush) {
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  for (int along = 0; along < width; along += period) {
    const int end = std::min(width, along + dash);
    Fill(surface, frame.left + along, frame.top, frame.left + end, frame.top + thickness, brush);
    Fill(surface, frame.right - end, frame.bottom - thickness, frame.right - along, frame.bottom,
         brush);
  }
  for (int along = 0; along < height; along += period) {
    const int end = std::min(height, along + dash);
    Fill(surface, frame.right - thickness, frame.top + along, frame.right, frame.top + end, brush);
    Fill(surface, frame.left, frame.bottom - end, frame.left + thickness, frame.bottom - along,
         brush);
  }
}

// The part of the segment a..b within the square kLow..kHigh in both
// coordinates (Liang-Barsky), as parameters t0 <= t1 along it; none when it
// misses. Pixel surfaces are far smaller than that square; a polygon point
// beyond the grid may lie much further out.
constexpr double kLineLow = -64;
constexpr double kLineHigh = 1 << 15;

std::optional<std::pair<double, double>> ClipSegment(double x0, double y0, double dx, double dy) {
  double t0 = 0;
  double t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - kLineLow, kLineHigh - x0, y0 - kLineLow, kLineHigh - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
  }
  if (t0 > t1) return std::nullopt;
  return std::pair{t0, t1};
}

// A line from a to b as a square pen tip of the given thickness, centred on
// the line, set at every pixel step along the major axis: what GDI and the
// pixel surface both fill alike, whatever their own wide pens do.
void FillThickLine(DrawSurface& surface, PixelPoint a, PixelPoint b, int thickness,
                   SurfaceObject brush) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const auto part = ClipSegment(a.x, a.y, dx, dy);
  if (!part) return;
  const double fromX = a.x + part->first * dx;
  const double fromY = a.y + part->first * dy;
  const double spanX = (part->second - part->first) * dx;
  const double spanY = (part->second - part->first) * dy;
  const long long steps = std::llround(std::max(std::abs(spanX), std::abs(spanY)));
  const int low = thickness / 2;
  for (long long i = 0; i <= steps; ++i) {
    const double t = steps == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(steps);
    const int x = static_cast<int>(std::lround(fromX + t * spanX));
    const int y = static_cast<int>(std::lround(fromY + t * spanY));
    Fill(surface, x - low, y - low, x - low + thickness, y - low + thickness, brush);
  }
}

// A filled disc of pixels whose centres lie within radius of the centre.
void FillDisc(DrawSurface& surface, double centreX, double centreY, double radius,
              SurfaceObject brush) {
  FillCircleLine(surface, centreX, centreY, radius / 2, radius, brush);
}

double CentreX(const PixelBox& box) { return (box.left + box.right) / 2.0; }
double CentreY(const PixelBox& box) { return (box.top + box.bottom) / 2.0; }
int ShorterSide(const PixelBox& box) {
  return std::min(box.right - box.left, box.bottom - box.top);
}

// Marks on cells too small for lines: one pixel wide, a diagonal cross or a
// square ring, with no halo (there is no room for one).
void PaintSmallMark(DrawSurface& surface, const PixelBox& interior, OverlayKind mark,
                    SurfaceObject brush) {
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
  FillRing(surface, frame, 2, white.get());
  // Dashes of six pixels with gaps of three.
  const Brush dash(surface, color);
  FillDashedRing(surface, frame, 2, 6, 9, dash.get());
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
    FillCross(surface, interior.left + inset - 1, interior.top + inset - 1, crossSide + 2,
              thickness + 2, halo.get());
    FillCross(surface, interior.left + inset, interior.top + inset, crossSide, thickness,
              ink.get());
    return;
  }
  const double centreX = interior.left + side / 2.0;
  const double centreY = interior.top + side / 2.0;
  const double radius = side / 2.0 - (thickness / 2.0 + 1) - 0.5;
  FillCircleLine(surface, centreX, centreY, radius, thickness + 2, halo.get());
  FillCircleLine(surface, centreX, centreY, radius, thickness, ink.get());
}

void PaintStructure(DrawSurface& surface, const Overlay& overlay, OverlayLabelHook* labels) {
  const PixelBox& box = overlay.box;
  const auto label = [&](PixelPoint anchor, LabelPlacement placement) {
    if (labels != nullptr && !overlay.text.empty()) {
      labels->DrawOverlayLabel(anchor, placement, overlay.text, overlay.color);
    }
  };
  switch (overlay.kind) {
    case OverlayKind::kClipRegion: {
      // Neighbouring regions share a grid line: each frame keeps to its own
      // side of it.
      const Brush dash(surface, overlay.color);
      FillDashedRing(surface, Grown(box, -1), 1, 4, 7, dash.get());
      label({box.left + 3, box.top + 3}, LabelPlacement::kTopLeft);
      break;
    }
    case OverlayKind::kOutcode: {
      const Brush ink(surface, overlay.color);
      FillRing(surface, Grown(box, 1), 2, ink.get());
      label({(box.left + box.right) / 2, box.top - 3}, LabelPlacement::kCentredAbove);
      break;
    }
    case OverlayKind::kClipPolygon: {
      const std::vector<PixelPoint>& points = overlay.points;
      if (points.empty()) break;
      // The halo of every side first, so that no halo covers a side's ink
      // where two sides meet.
      for (const auto& [thickness, color] : {std::pair{4, kWhite}, std::pair{2, overlay.color}}) {
        const Brush brush(surface, color);
        for (std::size_t i = 0; i < points.size(); ++i) {
          FillThickLine(surface, points[i], points[(i + 1) % points.size()], thickness,
                        brush.get());
        }
      }
      label({points.front().x + 4, points.front().y + 2}, LabelPlacement::kTopLeft);
      break;
    }
    case OverlayKind::kSpan:
      PaintCellOutline(surface, box, overlay.color);
      break;
    case OverlayKind::kActiveEdge: {
      if (overlay.points.size() >= 2) {
        const Brush halo(surface, kWhite);
        FillThickLine(surface, overlay.points[0], overlay.points[1], 5, halo.get());
        const Brush ink(surface, overlay.color);
        FillThickLine(surface, overlay.points[0], overlay.points[1], 3, ink.get());
      }
      // An empty box: the crossing lies outside the grid.
      if (box.right > box.left && box.bottom > box.top) {
        const double radius = std::max(2, ShorterSide(box) / 4);
        const Brush halo(surface, kWhite);
        FillDisc(surface, CentreX(box), CentreY(box), radius + 1, halo.get());
        const Brush ink(surface, overlay.color);
        FillDisc(surface, CentreX(box), CentreY(box), radius, ink.get());
      }
      break;
    }
    case OverlayKind::kFloodFrontier: {
      const double radius = std::max(2, ShorterSide(box) / 3);
      const Brush halo(surface, kWhite);
      FillDisc(surface, CentreX(box), CentreY(box), radius + 1.5, halo.get());
      const Brush ink(surface, overlay.color);
      FillDisc(surface, CentreX(box), CentreY(box), radius, ink.get());
      break;
    }
    default:
      break;
  }
}

void PaintOverlays(DrawSurface& surface, std::span<const Overlay> overlays,
                   WriteNumberHook* numbers, OverlayLabelHook* labels) {
  for (const Overlay& overlay : overlays) {
    switch (overlay.kind) {
      case OverlayKind::kClipRegion:
      case OverlayKind::kClipPolygon:
      case OverlayKind::kSpan:
      case OverlayKind::kActiveEdge:
      case OverlayKind::kFloodFrontier:
      case OverlayKind::kOutcode:
        PaintStructure(surface, overlay, labels);
        break;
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
      case OverlayKind::kSelectedWrite:
      case OverlayKind::kCurrentWrite:
        PaintCellOutline(surface, overlay.box, overlay.color);
        break;
      case OverlayKind::kProbe:
        PaintProbeOutline(surface, overlay.box, overlay.color);
        break;
    }
  }
}

int WriteNumberFontHeight(int interiorHeight) { return std::max(6, interiorHeight * 11 / 20); }

}  // namespace velnor
