/*
 * Shows the field in a Qt widget and passes the mouse on to the app. A paint renders the field
 * into a pixel buffer only when its revisions or size call for it, then adds the overlays, the
 * messages and last the help line. QImages are wrapped round the pixel buffers without copying, so
 * each is good only while its buffer stays in place. Mouse handlers give the app the position, ask
 * for a repaint when it answers true, and then emit pointerHandled. The two hooks let the shared
 * painting code draw its text with the widget's font.
 */
#include "frontends/qt/field_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "frontends/qt/qt_conversions.h"

namespace velnor {

// Draws straight into the caller's pixels, on a white box as large as the text. With kCenterTop x
// is the text's middle, so x 100 and a text 30 wide start at 85; otherwise x is its left edge. y
// is the top in both cases.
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

  // Declared after target so that it is destroyed first: a QPainter must end before the image it
  // paints on goes.
  QPainter painter(&target);  // clips to the buffer
  painter.setFont(font);
  painter.fillRect(box, Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, string);
}

void QtWriteNumberHook::DrawWriteNumber(const PixelBox& interior, std::string_view number,
                                        ColorRef textColor) {
  if (picture_.width() <= 0 || picture_.height() <= 0) return;
  const QRect box = ToQRect(interior);
  const QString text = FromUtf8(number);
  QFont font = fontSource_.font();
  // Tries sizes downwards until the number leaves 2 pixels of the cell's width free. The test
  // against the minimum comes before the size is used, so a cell too low or a number too long is
  // left without a number.
  for (int size = WriteNumberFontHeight(box.height());; --size) {
    if (size < kMinWriteNumberFont) return;
    font.setPixelSize(size);
    if (QFontMetrics(font).horizontalAdvance(text) <= box.width() - 2) break;
  }
  QImage target(reinterpret_cast<uchar*>(picture_.pixels()), picture_.width(), picture_.height(),
                picture_.width() * 4, QImage::Format_RGB32);
  QPainter painter(&target);
  // Glyphs may reach past their advance width; the clip keeps them off the neighbouring cells.
  painter.setClipRect(box);
  painter.setFont(font);
  painter.setPen(ToQColor(textColor));
  painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

FieldWidget::FieldWidget(App& app, QWidget* parent) : QWidget(parent), app_(app), textHook_(*this) {
  // The polygon tools follow the mouse without a button; the model ignores
  // the moves the other tools do not want. The status bar follows it too.
  setMouseTracking(true);
  // Qt no longer clears the background before a paint, so paintEvent has to cover the widget
  // itself, with a picture rendered at the widget's width and height.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Sets the cursor only when the wanted shape differs from the last one set, so it can be called
// often. The arrow is set by unsetCursor(), which lets the parent's cursor apply again.
void FieldWidget::SyncCursor() {
  Qt::CursorShape wanted = Qt::ArrowCursor;
  switch (app_.pointerMode()) {
    case PointerMode::kPredict:
      wanted = Qt::PointingHandCursor;
      break;
    case PointerMode::kInspect:
      wanted = Qt::WhatsThisCursor;
      break;
    case PointerMode::kDraw:
      break;
  }
  if (wanted == shownCursor_) return;
  shownCursor_ = wanted;
  if (wanted == Qt::ArrowCursor) {
    unsetCursor();
  } else {
    setCursor(wanted);
  }
}

void FieldWidget::RenderFieldIfChanged() {
  // Comparing the count before and after Render tells whether the picture was drawn anew.
  const int renders = picture_.renderCount();
  // A replay step shows another picture through the same paint code, so the
  // teaching revision counts as a change of the field.
  // While a fill pauses, the field changes under unchanged revisions: no
  // revisions, so every paint renders it again.
  std::optional<FieldRevisions> revisions;
  if (!fieldChanging_) {
    revisions = FieldRevisions{app_.shell().fieldRevision(), app_.teaching().revision()};
  }
  const PixelSurface& surface = picture_.Render(
      width(), height(), kEmptyCell, revisions, &textHook_,
      [this](DrawSurface& target, int w, int h) { app_.shell().PaintField(target, w, h); });
  if (picture_.renderCount() == renders) return;  // only the help line moved
  // Wrapped again after each render, since the surface may have another size or buffer by then; an
  // old image_ would point at the former pixels.
  image_ = QImage(reinterpret_cast<const uchar*>(surface.pixels()), surface.width(),
                  surface.height(), surface.width() * 4, QImage::Format_RGB32);
}

void FieldWidget::paintEvent(QPaintEvent*) {
  RenderFieldIfChanged();
  // Compared after the render, so a cell size changed by PaintField is reported in the same paint.
  // The new size is stored before the signal, so a paint that a slot sets off does not emit it
  // again.
  if (app_.teaching().cellSize() != paintedCellSize_) {
    paintedCellSize_ = app_.teaching().cellSize();
    emit cellSizeChanged();
  }
  QPainter painter(this);
  painter.drawImage(0, 0, PictureWithOverlays());
  PaintFieldAreaMessage(painter);
  // The help line is drawn on the widget and not into the picture, so moving it needs no new
  // render of the field.
  const std::optional<HelpLineStroke> stroke = app_.shell().HelpLineToStroke();
  if (!stroke) return;
  QPen pen(ToQColor(stroke->color), stroke->width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.drawLine(stroke->x0, stroke->y0, stroke->x1, stroke->y1);
}

// The returned image borrows the pixels of picture_ or shown_, so it is meant for drawing at once:
// the next call may change them.
QImage FieldWidget::PictureWithOverlays() {
  const std::vector<Overlay> overlays = app_.teachingController().Overlays();
  QtWriteNumberHook numbers(shown_, *this);
  const PixelSurface& shown =
      velnor::PictureWithOverlays(picture_.surface(), shown_, overlays, &numbers);
  // When the answer is not shown_, nothing was composed there, and image_ already wraps the
  // field's own surface.
  if (&shown != &shown_) return image_;
  return QImage(reinterpret_cast<const uchar*>(shown_.pixels()), shown_.width(), shown_.height(),
                shown_.width() * 4, QImage::Format_RGB32);
}

void FieldWidget::PaintFieldAreaMessage(QPainter& painter) const {
  const TeachingController& controller = app_.teachingController();
  if (const std::optional<PixelBox> box = controller.writeNumbersNoticeBox()) {
    painter.save();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(ToQRect(*box), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     FromUtf8(controller.writeNumbersNotice()));
    painter.restore();
  }
  // A window too large for the memory keeps its last picture, under this.
  const QString message =
      FromUtf8(picture_.failure().empty() ? controller.fieldAreaMessage() : picture_.failure());
  // A render failure takes precedence over the controller's message; with neither, the picture
  // stays uncovered.
  if (message.isEmpty()) return;
  // Over whatever the tiny field drew, in a box as wide as the area allows.
  const QRect box = rect().adjusted(4, 4, -4, -4);
  // A widget of 8 pixels or less in width or height has nothing left inside the margins of 4.
  if (box.isEmpty()) return;
  painter.save();
  painter.fillRect(box, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, message);
  painter.restore();
}

namespace {

// Other buttons give nullopt: the handlers then skip the app but still emit pointerHandled.
std::optional<PointerButton> PointerButtonOf(const QMouseEvent& event) {
  switch (event.button()) {
    case Qt::LeftButton:
      return PointerButton::kLeft;
    case Qt::RightButton:
      return PointerButton::kRight;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The app decides who takes each event, and drops those outside the field
// area: the window has no mouse capture.
void FieldWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (const std::optional<PointerButton> button = PointerButtonOf(*event)) {
    // update() only schedules a paint, so several events before the next one cost a single
    // repaint.
    if (app_.OnPointerPress(*button, p.x(), p.y())) update();
  }
  // Emitted after the app has taken the event, so a slot connected directly reads the state it
  // left.
  emit pointerHandled();
}

void FieldWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // In a move event button() is always NoButton; the buttons held down are in buttons().
  if (app_.OnPointerMove(p.x(), p.y(), (event->buttons() & Qt::LeftButton) != 0)) update();
  emit pointerHandled();
}

void FieldWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (const std::optional<PointerButton> button = PointerButtonOf(*event)) {
    if (app_.OnPointerRelease(*button, p.x(), p.y())) update();
  }
  emit pointerHandled();
}

// Mouse tracking sends moves without a button held, so the app needs to be told when they end.
void FieldWidget::leaveEvent(QEvent* event) {
  app_.OnPointerLeave();
  emit pointerHandled();
  QWidget::leaveEvent(event);
}

}  // namespace velnor
