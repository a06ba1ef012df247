// The field drawn as graph paper, and client pixels mapped back to cells.
#include <algorithm>
#include <cstdio>

#include "field/clamp_to_int.h"
#include "field/draw_surface.h"
#include "field/raster_field.h"

namespace {

// Positions are worked out in 64 bits: a client size near the ends of the int
// range or a clip rectangle far outside the grid must not overflow. What goes
// to the surface is clamped to int, which keeps every pixel a buffer of int
// size can hold.
using Coord = long long;

constexpr int kMargin = 20;  // where every grid line starts, in x and in y

}  // namespace

void RasterField::DrawField(DrawSurface& surface, int clientWidth, int clientHeight) {
  const SurfaceObject thinPen = surface.CreatePen(gridColor, 1);
  const SurfaceObject thickPen = surface.CreatePen(gridColor, 2);
  // The pen to put back at the end is whatever the first selection of one of
  // our pens replaced: if the thin pen could not be made, that is the thick
  // pen's first selection.
  SurfaceObject originalPen = kNoSurfaceObject;
  const auto selectPen = [&](SurfaceObject pen) {
    const SurfaceObject replaced = surface.SelectObject(pen);
    if (originalPen == kNoSurfaceObject && replaced != thinPen && replaced != thickPen) {
      originalPen = replaced;
    }
  };
  selectPen(thinPen);

  const Coord w = clientWidth;
  const Coord h = clientHeight;
  surface.SetTextAlign(TextAlign::kCenterTop);

  const Coord n = size;
  const Coord half = size / 2;
  // The window's height rules while it is more than 100 pixels wider than
  // high; C++ division truncates toward zero like the rule's.
  const Coord cs = h < w - 100 ? (h - 20) / (n + 2) : (w - 120) / (n + 2);
  cellSize = static_cast<int>(cs);
  const Coord extent = cs * (n + 2);
  const Coord lineStart = kMargin;
  const Coord lineEnd = kMargin + extent;

  for (Coord k = 0; k <= n; ++k) {
    const Coord x = kMargin + cs * (k + 1);
    if (k == half || k == half + 1) {
      selectPen(thickPen);
      surface.MoveTo(ClampToInt(x), ClampToInt(lineStart));
      surface.LineTo(ClampToInt(x), ClampToInt(lineEnd));
      selectPen(thinPen);
      if (k == half) surface.TextOut(ClampToInt(x + cs / 2), 2, "0");
    } else {
      surface.MoveTo(ClampToInt(x), ClampToInt(lineStart));
      surface.LineTo(ClampToInt(x), ClampToInt(lineEnd));
    }
  }
  for (Coord k = 0; k <= n; ++k) {
    const Coord y = kMargin + cs * (k + 1);
    if (k == half || k == half + 1) {
      selectPen(thickPen);
      surface.MoveTo(ClampToInt(lineStart), ClampToInt(y));
      surface.LineTo(ClampToInt(lineEnd), ClampToInt(y));
      selectPen(thinPen);
      if (k == half) surface.TextOut(10, ClampToInt(y + cs / 2 - 8), "0");
    } else {
      surface.MoveTo(ClampToInt(lineStart), ClampToInt(y));
      surface.LineTo(ClampToInt(lineEnd), ClampToInt(y));
    }
  }

  // One brush serves a run of painted cells of one colour; at most one cell
  // brush exists at a time. Empty cells are left to the window background.
  SurfaceObject cellBrush = kNoSurfaceObject;
  ColorRef brushColor = kEmptyCell;
  // A cell's fill is cs - 1 pixels wide, so below a cell size of 2 no cell
  // shows and the walk over the cells (the bulk of a paint at the largest
  // sizes) is skipped.
  const int paintedColumns = cs >= 2 ? size : 0;
  for (int i = 0; i < paintedColumns; ++i) {
    const Coord left = cs * (i + 1) + kMargin + 1;
    const Coord right = cs * (i + 2) + kMargin;
    for (int j = 0; j < size; ++j) {
      const ColorRef color = CellAt(i, j);
      if (color == kEmptyCell) continue;
      if (color != brushColor || cellBrush == kNoSurfaceObject) {
        if (cellBrush != kNoSurfaceObject) surface.DeleteObject(cellBrush);
        cellBrush = surface.CreateSolidBrush(color);
        brushColor = color;
      }
      surface.FillRect(ClampToInt(left), ClampToInt(cs * (j + 1) + kMargin + 1), ClampToInt(right),
                       ClampToInt(cs * (j + 2) + kMargin), cellBrush);
    }
  }

  surface.SetTextAlign(TextAlign::kLeftTop);
  char sizeText[256];
  const int length = std::snprintf(sizeText, sizeof sizeText, "%d x %d", size, size);
  surface.TextOut(ClampToInt(w - 110), 20, "Field size:");
  surface.TextOut(ClampToInt(w - 110), 36,
                  std::string_view(sizeText, static_cast<std::size_t>(std::max(length, 0))));

  DrawClipFrame(cellSize, surface);

  if (originalPen != kNoSurfaceObject) surface.SelectObject(originalPen);
  if (thinPen != kNoSurfaceObject) surface.DeleteObject(thinPen);
  if (thickPen != kNoSurfaceObject) surface.DeleteObject(thickPen);
  if (cellBrush != kNoSurfaceObject) surface.DeleteObject(cellBrush);
}

void RasterField::DrawClipFrame(int cs, DrawSurface& surface) {
  // The test looks at the rows only: a clip rectangle lying wholly in row
  // y = 0 has no frame.
  if (clipBottom == 0 && clipTop == 0) return;

  const SurfaceObject framePen = surface.CreatePen(0x0000FF, 2);
  const SurfaceObject frameBrush = surface.CreateHollowBrush();
  const SurfaceObject previousBrush = surface.SelectObject(frameBrush);
  const SurfaceObject previousPen = surface.SelectObject(framePen);

  const Coord c = cs;
  const Coord half = size / 2;
  // Right and bottom get one pixel more than the grid line, since Rectangle
  // excludes them: the outline then lies on the lines that bound the cells
  // clipLeft .. clipRight by clipBottom .. clipTop.
  surface.Rectangle(ClampToInt(c * (Coord{clipLeft} + half + 1) + kMargin),
                    ClampToInt(c * (half - clipTop + 1) + kMargin),
                    ClampToInt(c * (Coord{clipRight} + half + 2) + kMargin + 1),
                    ClampToInt(c * (half - clipBottom + 2) + kMargin + 1));

  if (previousPen != kNoSurfaceObject) surface.SelectObject(previousPen);
  if (previousBrush != kNoSurfaceObject) surface.SelectObject(previousBrush);
  if (framePen != kNoSurfaceObject) surface.DeleteObject(framePen);
  if (frameBrush != kNoSurfaceObject) surface.DeleteObject(frameBrush);
}

namespace {

// The inverse of the grid geometry, with the quotient's truncation toward
// zero that makes the pixels from 21 up to the first grid line fall into the
// first column or row.
Coord PixelToIndex(int pixel, Coord cs) { return (Coord{pixel} - cs - kMargin) / cs; }

}  // namespace

std::optional<int> RasterField::PixelToCellX(int px) const {
  if (cellSize < 1) return std::nullopt;
  return ClampToInt(PixelToIndex(px, cellSize) - size / 2);
}

std::optional<int> RasterField::PixelToCellY(int py) const {
  if (cellSize < 1) return std::nullopt;
  return ClampToInt(Coord{size / 2} - PixelToIndex(py, cellSize));
}
