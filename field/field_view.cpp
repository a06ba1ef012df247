// The field drawn as graph paper, and client pixels mapped back to cells.
#include <algorithm>
#include <cstdio>

#include "field/clamp_to_int.h"
#include "field/draw_surface.h"
#include "field/field_geometry.h"
#include "field/raster_field.h"

using field_geometry::GridLinePixel;

namespace {

// Positions are worked out in 64 bits (field/field_geometry.h); what goes to
// the surface is clamped to int, which keeps every pixel a buffer of int
// size can hold.
using Coord = long long;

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
  surface.SetTextAlign(TextAlign::kCenterTop);

  const Coord n = size;
  const Coord half = size / 2;
  const Coord cs = field_geometry::CellSizeFor(size, clientWidth, clientHeight);
  cellSize = static_cast<int>(cs);
  const Coord lineStart = field_geometry::kMargin;
  const Coord lineEnd = field_geometry::GridLineEnd(cs, size);

  for (Coord k = 0; k <= n; ++k) {
    const Coord x = GridLinePixel(cs, k);
    if (k == half || k == half + 1) {
      selectPen(thickPen);
      surface.MoveTo(ClampToInt(x), ClampToInt(lineStart));
      surface.LineTo(ClampToInt(x), ClampToInt(lineEnd));
      selectPen(thinPen);
      if (k == half) surface.DrawLabel(ClampToInt(x + cs / 2), 2, "0");
    } else {
      surface.MoveTo(ClampToInt(x), ClampToInt(lineStart));
      surface.LineTo(ClampToInt(x), ClampToInt(lineEnd));
    }
  }
  for (Coord k = 0; k <= n; ++k) {
    const Coord y = GridLinePixel(cs, k);
    if (k == half || k == half + 1) {
      selectPen(thickPen);
      surface.MoveTo(ClampToInt(lineStart), ClampToInt(y));
      surface.LineTo(ClampToInt(lineEnd), ClampToInt(y));
      selectPen(thinPen);
      if (k == half) surface.DrawLabel(10, ClampToInt(y + cs / 2 - 8), "0");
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
    for (int j = 0; j < size; ++j) {
      const ColorRef color = CellAt(i, j);
      if (color == kEmptyCell) continue;
      if (color != brushColor || cellBrush == kNoSurfaceObject) {
        if (cellBrush != kNoSurfaceObject) surface.DeleteObject(cellBrush);
        cellBrush = surface.CreateSolidBrush(color);
        brushColor = color;
      }
      const field_geometry::PixelRect box = field_geometry::CellInterior(cs, i, j);
      surface.FillRect(ClampToInt(box.left), ClampToInt(box.top), ClampToInt(box.right),
                       ClampToInt(box.bottom), cellBrush);
    }
  }

  surface.SetTextAlign(TextAlign::kLeftTop);
  char sizeText[256];
  const int length = std::snprintf(sizeText, sizeof sizeText, "%d x %d", size, size);
  surface.DrawLabel(ClampToInt(w - 110), 20, "Field size:");
  surface.DrawLabel(ClampToInt(w - 110), 36,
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

  // Right and bottom get one pixel more than the grid line, since Rectangle
  // excludes them: the outline then lies on the lines that bound the cells
  // clipLeft .. clipRight by clipBottom .. clipTop.
  surface.Rectangle(
      ClampToInt(GridLinePixel(cs, field_geometry::StorageColumnOf(size, clipLeft))),
      ClampToInt(GridLinePixel(cs, field_geometry::StorageRowOf(size, clipTop))),
      ClampToInt(GridLinePixel(cs, field_geometry::StorageColumnOf(size, clipRight) + 1) + 1),
      ClampToInt(GridLinePixel(cs, field_geometry::StorageRowOf(size, clipBottom) + 1) + 1));

  if (previousPen != kNoSurfaceObject) surface.SelectObject(previousPen);
  if (previousBrush != kNoSurfaceObject) surface.SelectObject(previousBrush);
  if (framePen != kNoSurfaceObject) surface.DeleteObject(framePen);
  if (frameBrush != kNoSurfaceObject) surface.DeleteObject(frameBrush);
}

std::optional<int> RasterField::PixelToCellX(int px) const {
  return field_geometry::CellXAtPixel(size, cellSize, px);
}

std::optional<int> RasterField::PixelToCellY(int py) const {
  return field_geometry::CellYAtPixel(size, cellSize, py);
}
