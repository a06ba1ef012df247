#include "frontends/qt/field_overlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "teaching/overlay_painter.h"

namespace velnor {
namespace {

// Fills a ring of the given thickness lying inside rect.
void FillRing(QPainter& painter, const QRect& rect, int thickness, const QColor& color) {
  if (rect.width() <= 2 * thickness || rect.height() <= 2 * thickness) {
    painter.fillRect(rect, color);
    return;
  }
  painter.fillRect(rect.left(), rect.top(), rect.width(), thickness, color);
  painter.fillRect(rect.left(), rect.bottom() - thickness + 1, rect.width(), thickness, color);
  painter.fillRect(rect.left(), rect.top() + thickness, thickness, rect.height() - 2 * thickness,
                   color);
  painter.fillRect(rect.right() - thickness + 1, rect.top() + thickness, thickness,
                   rect.height() - 2 * thickness, color);
}

}  // namespace

QRect ToQRect(const PixelBox& box) {
  return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
}

void DrawCellOutline(QPainter& painter, const QRect& interior, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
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
  painter.setPen(QPen(Qt::white, 2));
  painter.drawRect(frame);
  painter.setPen(QPen(color, 2, Qt::DashLine));
  painter.drawRect(frame);
  painter.restore();
}

// Small cells get their marks pixel by pixel: lines and anti-aliasing
// would leave a smudge of a few pixels that reads as neither mark.
void DrawSmallComparisonMark(QPainter& painter, const QRect& interior, ComparisonMark mark) {
  const int side = std::min(interior.width(), interior.height());
  if (mark == ComparisonMark::kOnlySecond) {
    FillRing(painter, QRect(interior.topLeft(), QSize(side, side)), 1, kOnlySecondColor);
    return;
  }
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
  painter.fillRect(dot.adjusted(-ring, -ring, ring, ring), Qt::white);
  painter.fillRect(dot, color);
  painter.restore();
}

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
    }
  }
}

}  // namespace velnor
