// The field area of the main window: paints the field through the core's
// pixel surface, the teaching controller's overlays through the overlay
// painter every front-end shares, and the help line on top; hands the mouse
// to the app object, which decides who takes it.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "app/app.h"
#include "field/pixel_surface.h"
#include "shell/field_picture.h"
#include "teaching/overlay_painter.h"

namespace velnor {

// Draws the view's texts with QPainter into the pixel surface's buffer, in
// the widget's font, black on an opaque white background. An enlarged export
// keeps this font: the view places its texts at fixed pixel offsets that a
// larger font would overrun.
class QtTextHook final : public TextHook {
 public:
  explicit QtTextHook(const QWidget& fontSource) : fontSource_(fontSource) {}
  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override;

 private:
  const QWidget& fontSource_;
};

// Draws the overlay painter's write numbers and the structures' labels with
// QPainter into a picture's own pixels, in the widget's font sized to the
// box (WriteNumberFontHeight, smaller for a long number down to
// kMinWriteNumberFont, left out below that), centred and clipped to it.
class QtWriteNumberHook final : public WriteNumberHook {
 public:
  QtWriteNumberHook(PixelSurface& picture, const QWidget& fontSource)
      : picture_(picture), fontSource_(fontSource) {}
  void DrawWriteNumber(const PixelBox& interior, std::string_view number,
                       ColorRef textColor) override;

 private:
  PixelSurface& picture_;
  const QWidget& fontSource_;
};

class FieldWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit FieldWidget(App& app, QWidget* parent = nullptr);

  // The picture of the field as last rendered, without overlays and help line.
  const QImage& fieldImage() const { return image_; }
  // How often the field itself was rendered (not just the help line).
  int renderCount() const { return picture_.renderCount(); }

  // While an operation paints with pauses, the field changes under an
  // unchanged revision: every paint renders it again.
  void SetFieldChanging(bool changing) { fieldChanging_ = changing; }

  // The cursor of the mode that takes the clicks: inspect's, Predict's or
  // the arrow.
  void SyncCursor();
  // Draws the view's texts in this widget's font, for exports too.
  TextHook& textHook() { return textHook_; }

 signals:
  // A mouse event was handled: the cell under the mouse may be another.
  void pointerHandled();
  // A paint gave the cells another size (the window or the grid size changed).
  void cellSizeChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void RenderFieldIfChanged();
  // The controller's overlays on a copy of the kept picture, so that it
  // stays the field's alone; the kept picture itself when there are none.
  QImage PictureWithOverlays();
  // The controller's word on write numbers that cannot show, beside the
  // grid, and on a field too small to show, instead of it.
  void PaintFieldAreaMessage(QPainter& painter) const;

  App& app_;
  QtTextHook textHook_;
  FieldPicture picture_;
  QImage image_;                                   // over picture_'s buffer
  PixelSurface shown_;                             // the field with the overlays
  Qt::CursorShape shownCursor_ = Qt::ArrowCursor;  // inspect's, Predict's or none
  bool fieldChanging_ = false;
  int paintedCellSize_ = 0;
};

}  // namespace velnor
