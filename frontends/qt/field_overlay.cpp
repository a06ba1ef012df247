/*
 * Draws the marks laid over the field with a QPainter. PaintOverlays is the dispatcher: it turns
 * an overlay's box into an inclusive QRect and hands it, with the colour, text, points or number
 * its kind needs, to one of the Draw functions. These pick a form by the cell's size, since a mark
 * that reads in a large cell is a smudge in one of a few pixels. Those that change the painter's
 * pen, brush, font or hints save and restore it, so no mark depends on the one before. FillRing
 * and DrawLabel are the shared building blocks for outlines and for captions.
 */
#include "frontends/qt/field_overlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>

#include "teaching/overlay_painter.h"

namespace velnor {
namespace {

// Fills a ring of the given thickness lying inside rect.
void FillRing(QPainter& painter, const QRect& rect, int thickness, const QColor& color) {
  // With no room for a hole the whole rectangle is filled: at thickness 2 that is any side of 4 or
  // less, where the bands below would overlap or get a negative height.
  if (rect.width() <= 2 * thickness || rect.height() <= 2 * thickness) {
    painter.fillRect(rect, color);
    return;
  }
  painter.fillRect(rect.left(), rect.top(), rect.width(), thickness, color);
  // QRect::bottom() is the last row inside, hence the + 1: for rows 10 to 19 and thickness 2 the
  // band starts at 18 and covers 18 and 19.
  painter.fillRect(rect.left(), rect.bottom() - thickness + 1, rect.width(), thickness, color);
  // The side bands leave out the corners the top and bottom bands have filled, so no pixel is
  // painted twice and a translucent colour stays even.
  painter.fillRect(rect.left(), rect.top() + thickness, thickness, rect.height() - 2 * thickness,
                   color);
  painter.fillRect(rect.right() - thickness + 1, rect.top() + thickness, thickness,
                   rect.height() - 2 * thickness, color);
}

}  // namespace

// PixelBox ends one past its last pixel, while a QRect built from two points includes both: left
// 10 and right 15 give columns 10 to 14, width 5. A box with right equal to left becomes a QRect
// of width 0, which isValid() rejects; DrawActiveEdge relies on that.
QRect ToQRect(const PixelBox& box) {
  return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
}

void DrawCellOutline(QPainter& painter, const QRect& interior, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Growing the rectangle by the ring's own thickness puts the ring wholly outside: a 10 by 10
  // interior gives a 14 by 14 ring whose hole is the interior.
  FillRing(painter, interior.adjusted(-2, -2, 2, 2), 2, color);
  // Cells of fewer than three pixels keep their colour rather than turn white.
  if (interior.width() >= 3 && interior.height() >= 3) FillRing(painter, interior, 1, Qt::white);
  painter.restore();
}

void DrawProbeOutline(QPainter& painter, const QRect& interior, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  const QRect frame = interior.adjusted(-1, -1, 0, 0);  // over the grid lines
  // The solid white frame goes first and the dashes over the same path, so the gaps between dashes
  // show white and not whatever the cells hold there.
  painter.setPen(QPen(Qt::white, 2));
  painter.drawRect(frame);
  painter.setPen(QPen(color, 2, Qt::DashLine));
  painter.drawRect(frame);
  painter.restore();
}

// Small cells get their marks pixel by pixel: lines and anti-aliasing
// would leave a smudge of a few pixels that reads as neither mark.
void DrawSmallComparisonMark(QPainter& painter, const QRect& interior, ComparisonMark mark) {
  // Both marks are drawn in a square at the interior's top left corner, so a cell that is not
  // square still gets a regular mark.
  const int side = std::min(interior.width(), interior.height());
  if (mark == ComparisonMark::kOnlySecond) {
    FillRing(painter, QRect(interior.topLeft(), QSize(side, side)), 1, kOnlySecondColor);
    return;
  }
  // Both diagonals in one pass, one row at a time: with side 4, row 1 gets columns 1 and 2, row 3
  // gets columns 3 and 0. An odd side paints its centre pixel twice, in the same opaque way.
  for (int i = 0; i < side; ++i) {
    painter.fillRect(interior.left() + i, interior.top() + i, 1, 1, kOnlyFirstColor);
    painter.fillRect(interior.left() + side - 1 - i, interior.top() + i, 1, 1, kOnlyFirstColor);
  }
}

void DrawComparisonMark(QPainter& painter, const QRect& interior, ComparisonMark mark) {
  const int side = std::min(interior.width(), interior.height());
  if (side < kMinDrawnMark) {
    DrawSmallComparisonMark(painter, interior, mark);
    return;
  }
  painter.save();
  // The stroke grows with the cell, 2 pixels at side 12 and 5 at side 30; the lower bound of 1
  // keeps sides under 6 from getting width 0, which Qt draws as a cosmetic pen.
  const int width = std::max(1, side / 6);
  const QRectF box = QRectF(interior).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  QColor color;
  if (mark == ComparisonMark::kOnlyFirst) {
    const double inset = width;
    const QRectF x = box.adjusted(inset, inset, -inset, -inset);
    path.moveTo(x.topLeft());
    path.lineTo(x.bottomRight());
    path.moveTo(x.topRight());
    path.lineTo(x.bottomLeft());
    color = kOnlyFirstColor;
    painter.setRenderHint(QPainter::Antialiasing, side >= 12);
  } else {
    // This is half the halo pen's width, (width + 2) / 2, so the halo's outer edge just touches
    // box: at side 12 the stroke is 2, the halo 4 and the inset 2.
    const double inset = width / 2.0 + 1;
    path.addEllipse(box.adjusted(inset, inset, -inset, -inset));
    color = kOnlySecondColor;
    painter.setRenderHint(QPainter::Antialiasing, true);
  }
  painter.setBrush(Qt::NoBrush);
  // A white halo first: it lets the mark read on black cells as on white ones.
  painter.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.drawPath(path);
  painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.drawPath(path);
  painter.restore();
}

// Starts from a size of 11/20 of the cell's height and shrinks it until the number fits with 2
// pixels to spare. A cell 20 high starts at 11 and tries down to 7; if 7 is still too wide,
// nothing is drawn. The work is done on a copy of the font, so the early returns leave the painter
// untouched.
void DrawWriteNumber(QPainter& painter, const QRect& interior, std::int64_t number,
                     ColorRef cellColor) {
  if (interior.width() < kMinNumberedCell || interior.height() < kMinNumberedCell) return;
  const QString text = QString::number(number);
  QFont font = painter.font();
  font.setPixelSize(std::max(6, interior.height() * 11 / 20));
  // Long numbers get a smaller font, down to a size that still reads.
  while (QFontMetrics(font).horizontalAdvance(text) > interior.width() - 2) {
    if (font.pixelSize() <= 7) return;
    font.setPixelSize(font.pixelSize() - 1);
  }
  painter.save();
  painter.setFont(font);
  painter.setPen(ToQColor(WriteNumberColor(cellColor)));
  painter.drawText(interior, Qt::AlignCenter | Qt::TextSingleLine, text);
  painter.restore();
}

namespace {

// A label on a white ground, so it reads over any cell and grid line.
void DrawLabel(QPainter& painter, const QPoint& anchor, const QString& text, const QColor& color,
               Qt::Alignment align) {
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The 4 extra pixels leave 2 on either side of the centred text.
  QRect box(0, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
  if (align & Qt::AlignHCenter) {
    box.moveCenter(QPoint(anchor.x(), anchor.y() - box.height() / 2));
  } else {
    box.moveTopLeft(anchor);
  }
  painter.save();
  painter.setFont(font);
  painter.fillRect(box, QColor(255, 255, 255, 220));
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
  painter.restore();
}

QPolygon ToQPolygon(const std::vector<PixelPoint>& points) {
  QPolygon polygon;
  for (const PixelPoint& p : points) polygon << QPoint(p.x, p.y);
  return polygon;
}

}  // namespace

void DrawClipRegion(QPainter& painter, const QRect& region, const QString& outcode,
                    const QColor& color) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(color, 1, Qt::DashLine));
  // With a 1 pixel pen drawRect puts its right and bottom lines one pixel past the rectangle's
  // last column and row. A region over columns 0 to 99 is shrunk to 1 to 98 and gets its lines at
  // 1 and 99, so neighbouring regions do not draw over each other's frames.
  painter.drawRect(region.adjusted(1, 1, -1, -1));
  painter.restore();
  DrawLabel(painter, region.topLeft() + QPoint(3, 3), outcode, color, Qt::AlignLeft);
}

void DrawOutcodeLabel(QPainter& painter, const QRect& interior, const QString& outcode,
                      const QColor& color) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(color, 2));
  painter.drawRect(interior.adjusted(-1, -1, 0, 0));
  painter.restore();
  // The label's lower edge is kept 3 pixels above the interior so that it clears the frame just
  // drawn.
  DrawLabel(painter, QPoint(interior.center().x(), interior.top() - 3), outcode, color,
            Qt::AlignHCenter);
}

void DrawClipPolygon(QPainter& painter, const std::vector<PixelPoint>& points, const QString& label,
                     QPoint labelAt, const QColor& color) {
  if (points.empty()) return;
  const QPolygon polygon = ToQPolygon(points);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  // The pen of 4 under the pen of 2 leaves a white edge 1 pixel wide on either side of the
  // coloured line. drawPolygon joins the last point to the first, so points need not repeat it.
  painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolygon(polygon);
  painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolygon(polygon);
  painter.restore();
  if (!label.isEmpty()) DrawLabel(painter, labelAt, label, color, Qt::AlignLeft);
}

void DrawSpan(QPainter& painter, const QRect& span, const QColor& color) {
  painter.save();
  // Only the copy is made translucent, 60 of 255, so the cells show through while the frame below
  // keeps the colour as given.
  QColor tint = color;
  tint.setAlpha(60);
  painter.fillRect(span, tint);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(color, 2));
  painter.drawRect(span.adjusted(-1, -1, 0, 0));
  painter.restore();
}

// The line and the dot are independent: fewer than two points leave out the line, an empty
// crossing box leaves out the dot. Points after the second are not used.
void DrawActiveEdge(QPainter& painter, const std::vector<PixelPoint>& points, const QRect& crossing,
                    const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (points.size() >= 2) {
    const QPoint from(points[0].x, points[0].y);
    const QPoint to(points[1].x, points[1].y);
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
  }
  if (crossing.isValid()) {
    // A quarter of the smaller side, at least 2: a 20 pixel cell gets a radius of 5.
    const int radius = std::max(2, std::min(crossing.width(), crossing.height()) / 4);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(color);
    painter.drawEllipse(crossing.center(), radius, radius);
  }
  painter.restore();
}

void DrawFrontierMark(QPainter& painter, const QRect& interior, const QColor& color) {
  // A dot would be a smudge in a small cell: the cell is filled instead.
  if (std::min(interior.width(), interior.height()) < kMinDrawnMark) {
    painter.fillRect(interior, color);
    return;
  }
  const int radius = std::max(2, std::min(interior.width(), interior.height()) / 3);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(color);
  // The centre is taken from a QRectF because QRect::center() rounds: for columns 0 to 9 it gives
  // 4, while the true middle is 5.0.
  painter.drawEllipse(QRectF(interior).center(), radius, radius);
  painter.restore();
}

void DrawPolygonVertexMark(QPainter& painter, const QRect& interior, const QColor& color) {
  // The same pixels as the platform-neutral painter's.
  const PixelBox box{interior.left(), interior.top(), interior.right() + 1, interior.bottom() + 1};
  const QRect dot = ToQRect(PolygonVertexDot(box));
  const int ring = PolygonVertexRing(box);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (std::min(interior.width(), interior.height()) < kMinDottedVertex) {
    FillRing(painter, interior.adjusted(-2, -2, 2, 2), 2, color);
    painter.restore();
    return;
  }
  // The larger white rectangle goes first and the dot over its middle, which leaves the white
  // ring; in the other order the dot would vanish.
  painter.fillRect(dot.adjusted(-ring, -ring, ring, ring), Qt::white);
  painter.fillRect(dot, color);
  painter.restore();
}

// Later overlays cover earlier ones, so the span's order is the stacking order. The switch has no
// default: a kind without a case draws nothing, and a compiler that checks enum switches can point
// it out.
void PaintOverlays(QPainter& painter, std::span<const Overlay> overlays) {
  for (const Overlay& overlay : overlays) {
    const QRect interior = ToQRect(overlay.box);
    switch (overlay.kind) {
      case OverlayKind::kOnlyFirstMark:
        DrawComparisonMark(painter, interior, ComparisonMark::kOnlyFirst);
        break;
      case OverlayKind::kOnlySecondMark:
        DrawComparisonMark(painter, interior, ComparisonMark::kOnlySecond);
        break;
      case OverlayKind::kWriteNumber:
        DrawWriteNumber(painter, interior, overlay.number, overlay.color);
        break;
      case OverlayKind::kPolygonVertex:
        DrawPolygonVertexMark(painter, interior, ToQColor(overlay.color));
        break;
      case OverlayKind::kSelectedWrite:
      case OverlayKind::kCurrentWrite:
        DrawCellOutline(painter, interior, ToQColor(overlay.color));
        break;
      case OverlayKind::kProbe:
        DrawProbeOutline(painter, interior, ToQColor(overlay.color));
        break;
      case OverlayKind::kClipRegion:
        DrawClipRegion(painter, interior, FromUtf8(overlay.text), ToQColor(overlay.color));
        break;
      case OverlayKind::kOutcode:
        DrawOutcodeLabel(painter, interior, FromUtf8(overlay.text), ToQColor(overlay.color));
        break;
      case OverlayKind::kClipPolygon:
        DrawClipPolygon(painter, overlay.points, FromUtf8(overlay.text),
                        QPoint(overlay.box.left, overlay.box.top), ToQColor(overlay.color));
        break;
      case OverlayKind::kSpan:
        DrawSpan(painter, interior, ToQColor(overlay.color));
        break;
      case OverlayKind::kActiveEdge:
        // Here the box is the crossing cell and may be empty, while the edge itself comes in
        // points.
        DrawActiveEdge(painter, overlay.points, interior, ToQColor(overlay.color));
        break;
      case OverlayKind::kFloodFrontier:
        DrawFrontierMark(painter, interior, ToQColor(overlay.color));
        break;
    }
  }
}

}  // namespace velnor
