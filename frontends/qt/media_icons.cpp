/*
 * Builds each replay icon as a single vector path of triangles and bars, then rasterises it at
 * four sizes. The path is made once per call and filled afresh for each pixmap, so no size is
 * resampled from another. Nothing is kept between calls, but QPixmap needs the GUI application to
 * exist first.
 */
#include "frontends/qt/media_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velnor {

namespace {

// Shapes on a 16 x 16 design grid, scaled to each pixmap size.
void AddTriangle(QPainterPath& path, qreal left, qreal right, bool pointsRight) {
  // Swapping tip and base mirrors the triangle in place: (4, 9, false) points at x = 4 with its
  // upright edge at x = 9.
  const qreal tip = pointsRight ? right : left;
  const qreal base = pointsRight ? left : right;
  path.moveTo(base, 3);
  path.lineTo(tip, 8);
  path.lineTo(base, 13);
  path.closeSubpath();
}

void AddBar(QPainterPath& path, qreal left, qreal right) {
  // Height 10 from y = 3 ends at 13, level with the triangles.
  path.addRect(left, 3, right - left, 10);
}

QPainterPath ShapeOf(MediaIcon kind) {
  // Parts may touch but not overlap: the default odd-even fill would leave a doubly covered area
  // empty.
  QPainterPath path;
  switch (kind) {
    case MediaIcon::kPlay:
      AddTriangle(path, 4, 13, true);
      break;
    case MediaIcon::kPause:
      AddBar(path, 4, 7);
      AddBar(path, 9, 12);
      break;
    case MediaIcon::kToStart:
      AddBar(path, 2, 4);
      AddTriangle(path, 4, 9, false);
      AddTriangle(path, 9, 14, false);
      break;
    case MediaIcon::kStepBack:
      AddTriangle(path, 2, 8, false);
      AddTriangle(path, 8, 14, false);
      break;
    case MediaIcon::kStepForward:
      AddTriangle(path, 2, 8, true);
      AddTriangle(path, 8, 14, true);
      break;
    case MediaIcon::kToEnd:
      AddTriangle(path, 2, 7, true);
      AddTriangle(path, 7, 12, true);
      AddBar(path, 12, 14);
      break;
  }
  return path;
}

}  // namespace

QIcon PaintedMediaIcon(MediaIcon kind) {
  const QPainterPath shape = ShapeOf(kind);
  QIcon icon;
  for (const int size : {16, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 24 the factor is 1.5, so the play tip at x = 13 lands on 19.5, an edge antialiasing
    // smooths.
    painter.scale(size / 16.0, size / 16.0);
    painter.fillPath(shape, QColor(0x30, 0x30, 0x30));
    // Painting ends before the icon takes its copy of the pixmap.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace velnor
