#include "teaching/structure_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace velnor {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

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

void Fill(DrawSurface& surface, int left, int top, int right, int bottom, SurfaceObject brush) {
  if (left < right && top < bottom) surface.FillRect(left, top, right, bottom, brush);
}

PixelBox Grown(const PixelBox& box, int by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// A frame of the given thickness lying inside the box.
void FillFrame(DrawSurface& surface, const PixelBox& box, int thickness, SurfaceObject brush) {
  if (box.right - box.left <= 2 * thickness || box.bottom - box.top <= 2 * thickness) {
    Fill(surface, box.left, box.top, box.right, box.bottom, brush);
    return;
  }
  Fill(surface, box.left, box.top, box.right, box.top + thickness, brush);
  Fill(surface, box.left, box.bottom - thickness, box.right, box.bottom, brush);
  Fill(surface, box.left, box.top + thickness, box.left + thickness, box.bottom - thickness, brush);
  Fill(surface, box.right - thickness, box.top + thickness, box.right, box.bottom - thickness,
       brush);
}

// A one-pixel frame inside the box, in dashes of four with gaps of three,
// each side walked from its start corner so that the corners are inked.
void FillDashedFrame(DrawSurface& surface, const PixelBox& box, SurfaceObject brush) {
  constexpr int kDash = 4;
  constexpr int kPeriod = 7;
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  for (int along = 0; along < width; along += kPeriod) {
    const int end = std::min(width, along + kDash);
    Fill(surface, box.left + along, box.top, box.left + end, box.top + 1, brush);
    Fill(surface, box.right - end, box.bottom - 1, box.right - along, box.bottom, brush);
  }
  for (int along = 0; along < height; along += kPeriod) {
    const int end = std::min(height, along + kDash);
    Fill(surface, box.right - 1, box.top + along, box.right, box.top + end, brush);
    Fill(surface, box.left, box.bottom - end, box.left + 1, box.bottom - along, brush);
  }
}

// The part of a to b inside the square the lines are cut to; none when the
// segment misses it (Liang and Barsky's parametric clip).
std::optional<std::pair<PixelPoint, PixelPoint>> ClipSegment(PixelPoint a, PixelPoint b) {
  constexpr double kLow = -64;
  constexpr double kHigh = kMaxStructureExtent + 64.0;
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  double enter = 0;
  double leave = 1;
  const auto cut = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    return enter <= leave;
  };
  if (!cut(-dx, a.x - kLow) || !cut(dx, kHigh - a.x) || !cut(-dy, a.y - kLow) ||
      !cut(dy, kHigh - a.y)) {
    return std::nullopt;
  }
  const auto at = [&](double t) {
    return PixelPoint{static_cast<int>(std::lround(a.x + t * dx)),
                      static_cast<int>(std::lround(a.y + t * dy))};
  };
  return std::pair{enter > 0 ? at(enter) : a, leave < 1 ? at(leave) : b};
}

void PaintLabel(DrawSurface& surface, int x, int y, TextAlign align, const std::string& text) {
  if (text.empty()) return;
  surface.SetTextAlign(align);
  surface.DrawLabel(x, y, text);
  surface.SetTextAlign(TextAlign::kLeftTop);
}

int InteriorSide(const PixelBox& box) {
  return std::min(box.right - box.left, box.bottom - box.top);
}

double CentreX(const PixelBox& box) { return (box.left + box.right) / 2.0; }
double CentreY(const PixelBox& box) { return (box.top + box.bottom) / 2.0; }

// A closed polygon or an open edge, white under the ink.
void PaintPath(DrawSurface& surface, const std::vector<PixelPoint>& points, bool closed, int width,
               ColorRef color) {
  if (points.empty()) return;
  const std::size_t segments = closed && points.size() > 2 ? points.size() : points.size() - 1;
  for (const auto& [ink, thickness] :
       {std::pair{kWhite, width + kStructureHalo}, std::pair{color, width}}) {
    if (points.size() == 1) PaintThickLine(surface, points[0], points[0], thickness, ink);
    for (std::size_t i = 0; i < segments; ++i) {
      PaintThickLine(surface, points[i], points[(i + 1) % points.size()], thickness, ink);
    }
  }
}

}  // namespace

void PaintThickLine(DrawSurface& surface, PixelPoint a, PixelPoint b, int width, ColorRef color) {
  if (width <= 0) return;
  const auto clipped = ClipSegment(a, b);
  if (!clipped) return;
  auto [from, to] = *clipped;
  const Brush ink(surface, color);
  const int before = (width - 1) / 2;  // the tip's pixels left of and above the walked one
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int stepX = from.x < to.x ? 1 : -1;
  const int stepY = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  for (PixelPoint p = from;;) {
    Fill(surface, p.x - before, p.y - before, p.x - before + width, p.y - before + width,
         ink.get());
    if (p == to) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      p.y += stepY;
    }
  }
}

void PaintDisc(DrawSurface& surface, double x, double y, double radius, ColorRef color) {
  if (radius <= 0) return;
  const Brush ink(surface, color);
  const int top = static_cast<int>(std::floor(y - radius));
  const int bottom = static_cast<int>(std::ceil(y + radius));
  for (int row = top; row <= bottom; ++row) {
    const double dy = row + 0.5 - y;
    if (dy * dy > radius * radius) continue;
    // Pixel centres x + 0.5 within half the chord of the centre.
    const double half = std::sqrt(radius * radius - dy * dy);
    const int left = static_cast<int>(std::ceil(x - half - 0.5));
    const int right = static_cast<int>(std::floor(x + half - 0.5));
    Fill(surface, left, row, right + 1, row + 1, ink.get());
  }
}

void PaintStructure(DrawSurface& surface, const Overlay& overlay) {
  const PixelBox& box = overlay.box;
  switch (overlay.kind) {
    case OverlayKind::kClipRegion: {
      // Just inside the region's outer cells, so that neighbouring regions'
      // frames stay apart across the grid line between them.
      const PixelBox frame = Grown(box, -1);
      if (frame.right - frame.left >= 3 && frame.bottom - frame.top >= 3) {
        const Brush ink(surface, overlay.color);
        FillDashedFrame(surface, frame, ink.get());
      }
      PaintLabel(surface, box.left + 3, box.top + 3, TextAlign::kLeftTop, overlay.text);
      break;
    }
    case OverlayKind::kOutcode: {
      const Brush ink(surface, overlay.color);
      FillFrame(surface, Grown(box, 2), 2, ink.get());
      // Under the cell: above it the line's own cells would be covered.
      PaintLabel(surface, (box.left + box.right) / 2, box.bottom + 3, TextAlign::kCenterTop,
                 overlay.text);
      break;
    }
    case OverlayKind::kClipPolygon:
      PaintPath(surface, overlay.points, true, kClipPolygonWidth, overlay.color);
      if (!overlay.points.empty()) {
        PaintLabel(surface, overlay.points[0].x + 4, overlay.points[0].y + 2, TextAlign::kLeftTop,
                   overlay.text);
      }
      break;
    case OverlayKind::kSpan: {
      // Round the span's cells over the grid lines, the cells themselves
      // left as the fill paints them.
      const Brush ink(surface, overlay.color);
      FillFrame(surface, Grown(box, 2), 2, ink.get());
      break;
    }
    case OverlayKind::kActiveEdge:
      PaintPath(surface, overlay.points, false, kActiveEdgeWidth, overlay.color);
      if (box != PixelBox{}) {
        // The cell where the edge crosses the row, as the fill takes it.
        const double radius = std::max(2, InteriorSide(box) / 4);
        PaintDisc(surface, CentreX(box), CentreY(box), radius + 1, kWhite);
        PaintDisc(surface, CentreX(box), CentreY(box), radius, overlay.color);
      }
      break;
    case OverlayKind::kFloodFrontier: {
      const double radius = std::max(2, InteriorSide(box) / 3);
      PaintDisc(surface, CentreX(box), CentreY(box), radius + 2, kWhite);
      PaintDisc(surface, CentreX(box), CentreY(box), radius, overlay.color);
      break;
    }
    default:
      break;
  }
}

}  // namespace velnor
