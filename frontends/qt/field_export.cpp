#include "frontends/qt/field_export.h"

#include <QImageWriter>
#include <QSaveFile>

#include "field/pixel_surface.h"
#include "frontends/qt/field_widget.h"
#include "teaching/teaching.h"

namespace velnor {

QImage RenderFieldImage(Teaching& teaching, const QWidget& fontSource, QSize areaSize, int scale) {
  const int width = areaSize.width() * scale;
  const int height = areaSize.height() * scale;
  QtTextHook textHook(fontSource);
  PixelSurface surface;
  surface.SetTextHook(&textHook);
  surface.Reset(width, height);  // the background erase: white
  teaching.RenderShownField(surface, width, height);
  // The surface goes at the end of this call: the image keeps a copy.
  return QImage(reinterpret_cast<const uchar*>(surface.pixels()), surface.width(), surface.height(),
                surface.width() * 4, QImage::Format_RGB32)
      .copy();
}

QString WithSuffix(const QString& path, const QString& suffix) {
  const QString ending = "." + suffix;
  return path.endsWith(ending, Qt::CaseInsensitive) ? path : path + ending;
}

QString SaveImage(const QImage& image, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  QImageWriter writer(&file, "png");
  if (!writer.write(image)) {
    file.cancelWriting();
    return writer.errorString();
  }
  if (!file.commit()) return file.errorString();
  return {};
}

QString SaveBytes(const QByteArray& bytes, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace velnor
