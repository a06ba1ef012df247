// The field area of the main window: paints the field through the core's
// pixel surface, the help line on top, and feeds the mouse to the model.
#pragma once

#include <QImage>
#include <QWidget>

#include "field/pixel_surface.h"
#include "shell/shell_model.h"

namespace velnor {

// Draws the view's texts with QPainter into the pixel surface's buffer, in
// the widget's font, black on an opaque white background.
class QtTextHook final : public TextHook {
 public:
  explicit QtTextHook(const QWidget& fontSource) : fontSource_(fontSource) {}
  void DrawText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                std::string_view text) override;

 private:
  const QWidget& fontSource_;
};

class FieldWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit FieldWidget(Shell& shell, QWidget* parent = nullptr);

  // The picture of the field as last rendered, without the help line.
  const QImage& fieldImage() const { return image_; }
  // How often the field itself was rendered (not just the help line).
  int renderCount() const { return renderCount_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void RenderFieldIfChanged();

  Shell& shell_;
  QtTextHook textHook_;
  PixelSurface surface_;
  QImage image_;  // over surface_'s buffer
  unsigned renderedRevision_ = 0;
  int renderCount_ = 0;
};

}  // namespace velnor
