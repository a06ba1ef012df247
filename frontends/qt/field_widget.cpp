#include "frontends/qt/field_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "frontends/qt/field_overlay.h"
#include "frontends/qt/qt_conversions.h"

namespace velnor {

void QtTextHook::RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                            std::string_view text) {
  if (width <= 0 || height <= 0) return;
  QImage target(reinterpret_cast<uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32);
  const QString string = FromUtf8(text);
  const QFont font = fontSource_.font();
  const QFontMetrics metrics(font);
  const int textWidth = metrics.horizontalAdvance(string);
  const int left = align == TextAlign::kCenterTop ? x - textWidth / 2 : x;
  const QRect box(left, y, textWidth, metrics.height());

  QPainter painter(&target);  // clips to the buffer
  painter.setFont(font);
  painter.fillRect(box, Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, string);
}

FieldWidget::FieldWidget(Shell& shell, Teaching& teaching, QWidget* parent)
    : QWidget(parent), shell_(shell), teaching_(teaching), textHook_(*this) {
  // The polygon tools follow the mouse without a button; the model ignores
  // the moves the other tools do not want. The status bar follows it too.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldWidget::SetInspecting(bool inspecting) {
  inspecting_ = inspecting;
  if (inspecting) {
    setCursor(Qt::WhatsThisCursor);
  } else {
    unsetCursor();
    probeCell_.reset();
  }
  update();
}

void FieldWidget::SetShowWriteNumbers(bool show) {
  showWriteNumbers_ = show;
  update();
}

void FieldWidget::SetProbeCell(std::optional<Cell> cell) {
  probeCell_ = cell;
  update();
}

void FieldWidget::RenderFieldIfChanged() {
  const int renders = picture_.renderCount();
  // A replay step shows another picture through the same paint code, so the
  // teaching revision counts as a change of the field.
  const PixelSurface& surface = picture_.Render(
      width(), height(), kEmptyCell, FieldRevisions{shell_.fieldRevision(), teaching_.revision()},
      &textHook_, [this](DrawSurface& target, int w, int h) { shell_.PaintField(target, w, h); });
  if (picture_.renderCount() == renders) return;  // only the help line moved
  image_ = QImage(reinterpret_cast<const uchar*>(surface.pixels()), surface.width(),
                  surface.height(), surface.width() * 4, QImage::Format_RGB32);
}

void FieldWidget::PaintWriteNumbers(QPainter& painter) const {
  const OperationRecord* record = teaching_.lastRecord();
  if (record == nullptr || record->writes().empty()) return;
  const int half = record->size() / 2;
  const std::optional<PixelBox> probe = teaching_.CellBox(Cell{0, 0});
  if (!probe || probe->right - probe->left < kMinNumberedCell) return;
  for (int x = -half; x < record->size() - half; ++x) {
    for (int y = -half; y < record->size() - half; ++y) {
      const Cell cell{x, y};
      const std::int64_t number = teaching_.LastWriteAt(cell);
      if (number == 0) continue;
      if (const std::optional<PixelBox> box = teaching_.CellBox(cell)) {
        DrawWriteNumber(painter, ToQRect(*box), number, teaching_.ShownColor(cell));
      }
    }
  }
}

void FieldWidget::PaintOverlays(QPainter& painter) const {
  if (const Comparison* comparison = teaching_.comparison()) {
    for (const Cell& cell : comparison->onlyFirst) {
      if (auto box = teaching_.CellBox(cell)) {
        DrawComparisonMark(painter, ToQRect(*box), ComparisonMark::kOnlyFirst);
      }
    }
    for (const Cell& cell : comparison->onlySecond) {
      if (auto box = teaching_.CellBox(cell)) {
        DrawComparisonMark(painter, ToQRect(*box), ComparisonMark::kOnlySecond);
      }
    }
  }
  if (showWriteNumbers_) PaintWriteNumbers(painter);
  if (const std::optional<Cell> selected = teaching_.SelectedCell()) {
    if (auto box = teaching_.CellBox(*selected)) {
      DrawCellOutline(painter, ToQRect(*box), kSelectedWriteColor);
    }
  } else if (probeCell_) {
    if (auto box = teaching_.CellBox(*probeCell_)) {
      DrawProbeOutline(painter, ToQRect(*box), kSelectedWriteColor);
    }
  }
  // The current write last: it is what a replay is about.
  if (teaching_.replaying()) {
    if (const std::optional<Cell> current = teaching_.CurrentWriteCell()) {
      if (auto box = teaching_.CellBox(*current)) {
        DrawCellOutline(painter, ToQRect(*box), kCurrentWriteColor);
      }
    }
  }
}

void FieldWidget::paintEvent(QPaintEvent*) {
  RenderFieldIfChanged();
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
  PaintOverlays(painter);
  const std::optional<HelpLineStroke> stroke = shell_.HelpLineToStroke();
  if (!stroke) return;
  QPen pen(ToQColor(stroke->color), stroke->width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.drawLine(stroke->x0, stroke->y0, stroke->x1, stroke->y1);
}

// The window has no mouse capture: what happens outside the field area is
// not its business, even while a button is held.
void FieldWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (!rect().contains(p)) return;
  if (inspecting_) {
    if (event->button() != Qt::LeftButton) return;
    if (const std::optional<Cell> cell = teaching_.CellAtPixel(p.x(), p.y())) {
      emit cellInspected(*cell);
    }
    return;
  }
  if (event->button() == Qt::LeftButton) {
    shell_.OnLeftPress(p.x(), p.y());
  } else if (event->button() == Qt::RightButton) {
    shell_.OnRightPress();
  }
}

void FieldWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (!rect().contains(p)) {
    emit mouseLeft();
    return;
  }
  emit mouseOverPixel(p);
  if (inspecting_) return;
  shell_.OnMouseMove(p.x(), p.y(), (event->buttons() & Qt::LeftButton) != 0);
}

void FieldWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (inspecting_ || event->button() != Qt::LeftButton || !rect().contains(p)) return;
  shell_.OnLeftRelease(p.x(), p.y());
}

void FieldWidget::leaveEvent(QEvent* event) {
  emit mouseLeft();
  QWidget::leaveEvent(event);
}

}  // namespace velnor
