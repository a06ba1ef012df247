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

FieldWidget::FieldWidget(Shell& shell, Teaching& teaching, TeachingController& controller,
                         QWidget* parent)
    : QWidget(parent),
      shell_(shell),
      teaching_(teaching),
      controller_(controller),
      textHook_(*this) {
  // The polygon tools follow the mouse without a button; the model ignores
  // the moves the other tools do not want. The status bar follows it too.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldWidget::SyncInspecting() {
  const Qt::CursorShape wanted = controller_.predicting()   ? Qt::PointingHandCursor
                                 : controller_.inspecting() ? Qt::WhatsThisCursor
                                                            : Qt::ArrowCursor;
  if (wanted == shownCursor_) return;
  shownCursor_ = wanted;
  if (wanted == Qt::ArrowCursor) {
    unsetCursor();
  } else {
    setCursor(wanted);
  }
}

void FieldWidget::RenderFieldIfChanged() {
  const int renders = picture_.renderCount();
  // A replay step shows another picture through the same paint code, so the
  // teaching revision counts as a change of the field.
  // While a fill pauses, the field changes under unchanged revisions: no
  // revisions, so every paint renders it again.
  std::optional<FieldRevisions> revisions;
  if (!fieldChanging_) revisions = FieldRevisions{shell_.fieldRevision(), teaching_.revision()};
  const PixelSurface& surface = picture_.Render(
      width(), height(), kEmptyCell, revisions, &textHook_,
      [this](DrawSurface& target, int w, int h) { shell_.PaintField(target, w, h); });
  if (picture_.renderCount() == renders) return;  // only the help line moved
  image_ = QImage(reinterpret_cast<const uchar*>(surface.pixels()), surface.width(),
                  surface.height(), surface.width() * 4, QImage::Format_RGB32);
}

void FieldWidget::paintEvent(QPaintEvent*) {
  RenderFieldIfChanged();
  if (teaching_.cellSize() != paintedCellSize_) {
    paintedCellSize_ = teaching_.cellSize();
    emit cellSizeChanged();
  }
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
  PaintOverlays(painter, controller_.Overlays());
  PaintFieldAreaMessage(painter);
  const std::optional<HelpLineStroke> stroke = shell_.HelpLineToStroke();
  if (!stroke) return;
  QPen pen(ToQColor(stroke->color), stroke->width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.drawLine(stroke->x0, stroke->y0, stroke->x1, stroke->y1);
}

void FieldWidget::PaintFieldAreaMessage(QPainter& painter) const {
  if (const std::optional<PixelBox> box = controller_.writeNumbersNoticeBox()) {
    painter.save();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(ToQRect(*box), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     FromUtf8(controller_.writeNumbersNotice()));
    painter.restore();
  }
  // A window too large for the memory keeps its last picture, under this.
  const QString message =
      FromUtf8(picture_.failure().empty() ? controller_.fieldAreaMessage() : picture_.failure());
  if (message.isEmpty()) return;
  // Over whatever the tiny field drew, in a box as wide as the area allows.
  const QRect box = rect().adjusted(4, 4, -4, -4);
  if (box.isEmpty()) return;
  painter.save();
  painter.fillRect(box, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, message);
  painter.restore();
}

// The window has no mouse capture: what happens outside the field area is
// not its business, even while a button is held.
void FieldWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (!rect().contains(p)) return;
  // In Predict mode a click is the student's answer, not a drawing.
  if (controller_.predicting()) {
    if (event->button() == Qt::LeftButton) controller_.OnPredictClick(p.x(), p.y());
    return;
  }
  if (controller_.inspecting()) {
    if (event->button() == Qt::LeftButton) controller_.OnInspectClick(p.x(), p.y());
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
  if (controller_.inspecting() || controller_.predicting()) return;
  shell_.OnMouseMove(p.x(), p.y(), (event->buttons() & Qt::LeftButton) != 0);
}

void FieldWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (controller_.inspecting() || controller_.predicting() || event->button() != Qt::LeftButton ||
      !rect().contains(p)) {
    return;
  }
  shell_.OnLeftRelease(p.x(), p.y());
}

void FieldWidget::leaveEvent(QEvent* event) {
  emit mouseLeft();
  QWidget::leaveEvent(event);
}

}  // namespace velnor
