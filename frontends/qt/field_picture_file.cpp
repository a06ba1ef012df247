#include "frontends/qt/field_picture_file.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "frontends/qt/field_export.h"

namespace velnor {

namespace {

// QImageReader's allocation limit is process-wide: set for one read, then
// put back.
class AllocationLimit {
 public:
  explicit AllocationLimit(int megabytes) : previous_(QImageReader::allocationLimit()) {
    QImageReader::setAllocationLimit(megabytes);
  }
  ~AllocationLimit() { QImageReader::setAllocationLimit(previous_); }
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

 private:
  int previous_;
};

// Room for a largestSide square in 32-bit pixels, whole mebibytes, at
// least one.
int MegabytesFor(int largestSide) {
  const qint64 bytes = qint64{largestSide} * largestSide * 4;
  return static_cast<int>(std::max<qint64>(1, (bytes + (1 << 20) - 1) >> 20));
}

PictureFile Failed(PictureReadError error, QString reason = {}) {
  PictureFile file;
  file.error = error;
  file.reason = reason.toStdString();
  return file;
}

}  // namespace

PictureFile ReadSavedFieldFile(const QString& path, int largestSide) {
  QFile device(path);
  if (!device.open(QIODevice::ReadOnly)) {
    return Failed(PictureReadError::kCannotRead, device.errorString());
  }
  QImageReader reader(&device, "png");
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead() || reader.format() != "png") {
    if (reader.error() == QImageReader::DeviceError) {
      return Failed(PictureReadError::kCannotRead, device.errorString());
    }
    return Failed(PictureReadError::kNotAPicture);
  }
  const QSize size = reader.size();
  if (!size.isValid()) return Failed(PictureReadError::kDamaged);
  PictureFile file;
  file.width = size.width();
  file.height = size.height();
  if (size.width() > largestSide || size.height() > largestSide) {
    file.error = PictureReadError::kTooLarge;
    return file;
  }
  const AllocationLimit limit(MegabytesFor(largestSide));
  QImage image;
  if (!reader.read(&image) || image.size() != size) return Failed(PictureReadError::kDamaged);
  // Texts that follow the pixels are known only once the whole file is read.
  for (const QString& key : image.textKeys()) {
    file.picture.texts.emplace_back(key.toStdString(), image.text(key).toStdString());
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  file.picture.width = image.width();
  file.picture.height = image.height();
  file.picture.pixels.resize(static_cast<std::size_t>(image.width()) *
                             static_cast<std::size_t>(image.height()));
  for (int row = 0; row < image.height(); ++row) {
    std::memcpy(file.picture.pixels.data() + static_cast<std::size_t>(row) * image.width(),
                image.constScanLine(row), static_cast<std::size_t>(image.width()) * 4);
  }
  return file;
}

QString WriteSavedFieldFile(const SavedPicture& picture, const QString& path) {
  QImage image(picture.width, picture.height, QImage::Format_RGB32);
  if (image.isNull()) return "there is not enough memory for the picture";
  for (int row = 0; row < picture.height; ++row) {
    std::memcpy(image.scanLine(row),
                picture.pixels.data() + static_cast<std::size_t>(row) * picture.width,
                static_cast<std::size_t>(picture.width) * 4);
  }
  return SavePng(image, path, {}, picture.texts);
}

}  // namespace velnor
