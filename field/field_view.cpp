// The field drawn as graph paper, and client pixels mapped back to cells.
#include <algorithm>
#include <cstdio>

#include "field/clamp_to_int.h"
#include "field/draw_surface.h"
#include "field/field_geometry.h"
#include "field/pixel_surface.h"
#include "field/raster_field.h"

using field_geometry::GridLinePixel;

namespace {

// Positions are worked out in 64 bits (field/field_geometry.h); what goes to
// the surface is clamped to int, which keeps every pixel a buffer of int
// size can hold.
using Coord = long long;

// The pixels FillRect would give a cell's interior, clipped to the buffer:
// left..right-1 by top..bottom-1, empty when right <= left.
struct ClippedSpan {
  Coord first;
  Coord end;
};
ClippedSpan Clip(Coord first, Coord end, Coord extent) {
  return {std::max<Coord>(first, 0), std::min<Coord>(end, extent)};
}

// Every painted cell's interior straight into the pixel buffer: the same
// pixels as a brush per colour and a FillRect per cell, row by row of the
// picture so that the writes run along memory.
void FillCellsDirectly(const RasterField& field, Coord cs, PixelSurface& surface) {
  Pixel* const pixels = surface.pixels();
  const Coord width = surface.width();
  const Coord height = surface.height();
  const int n = field.size;
  const ColorRef* const cells = field.CellData();
  const Coord firstLeft = field_geometry::CellInterior(cs, 0, 0).left;
  for (int row = 0; row < n; ++row) {
    const field_geometry::PixelRect rowBox = field_geometry::CellInterior(cs, 0, row);
    const ClippedSpan rows = Clip(rowBox.top, rowBox.bottom, height);
    if (rows.first >= rows.end) continue;
    const Coord rowCount = rows.end - rows.first;
    Pixel* const top = pixels + rows.first * width;
    // Column by column along the row: each interior starts cs pixels past
    // the last, and none starts left of the buffer (the margin comes first).
    const ColorRef* cell = cells + row;
    Coord left = firstLeft;
    if (cs == 2 && rowCount == 1) {
      // Special case: one-pixel interiors, the smallest cells that show and
      // the most of them.
      for (int column = 0; column < n && left < width; ++column, cell += n, left += 2) {
        if (*cell != kEmptyCell) top[left] = PixelFromColor(*cell);
      }
      continue;
    }
    for (int column = 0; column < n && left < width; ++column, cell += n, left += cs) {
      const ColorRef color = *cell;
      if (color == kEmptyCell) continue;
      const Coord span = std::min(left + cs - 1, width) - left;
      const Pixel pixel = PixelFromColor(color);
      Pixel* line = top + left;
      for (Coord y = 0; y < rowCount; ++y, line += width) std::fill_n(line, span, pixel);
    }
  }
}

// The thin vertical grid lines k = first .. last straight into the pixel
// buffer: the pixels of a width-1 pen's MoveTo(x, top) LineTo(x, bottom) for
// each, laid row by row of the picture rather than column by column, which
// at the largest sizes (a line every pixel or two) is most of a repaint.
void DrawThinVerticalLines(PixelSurface& surface, Coord cs, Coord first, Coord last, Coord top,
                           Coord bottom, Pixel pixel) {
  if (first > last) return;
  const Coord width = surface.width();
  const ClippedSpan rows = Clip(top, bottom, surface.height());
  // Lines right of the buffer paint nothing; those left of it cannot exist
  // (the first lies past the margin).
  last = std::min(last, (width - 1 - field_geometry::kMargin) / cs - 1);
  for (Coord y = rows.first; y < rows.end; ++y) {
    Pixel* const row = surface.pixels() + y * width;
    for (Coord k = first; k <= last; ++k) row[GridLinePixel(cs, k)] = pixel;
  }
}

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

  // A pixel surface takes the thin vertical lines in one pass; the thick
  // ones and the label between them keep their places in the order.
  PixelSurface* const lineTarget =
      thinPen != kNoSurfaceObject && cs >= 1 ? surface.AsPixelSurface() : nullptr;
  for (Coord k = 0; k <= n; ++k) {
    const Coord x = GridLinePixel(cs, k);
    if (k == half || k == half + 1) {
      selectPen(thickPen);
      surface.MoveTo(ClampToInt(x), ClampToInt(lineStart));
      surface.LineTo(ClampToInt(x), ClampToInt(lineEnd));
      selectPen(thinPen);
      if (k == half) surface.DrawLabel(ClampToInt(x + cs / 2), 2, "0");
    } else if (lineTarget != nullptr) {
      const Coord last = k < half ? half - 1 : n;
      DrawThinVerticalLines(*lineTarget, cs, k, last, lineStart, lineEnd,
                            PixelFromColor(gridColor));
      k = last;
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
  PixelSurface* const direct = paintedColumns > 0 ? surface.AsPixelSurface() : nullptr;
  if (direct != nullptr) FillCellsDirectly(*this, cs, *direct);
  for (int i = 0; direct == nullptr && i < paintedColumns; ++i) {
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
