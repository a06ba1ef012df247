#include "frontends/qt/field_picture_file.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>

#include "edit/png_check.h"
#include "frontends/qt/field_export.h"
#include "shell/file_kind.h"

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
  // A copy would put the old limit back a second time, perhaps while another read still needs its
  // own.
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

 private:
  int previous_;
};

// Room for a largestSide square in 32-bit pixels, whole mebibytes, at
// least one.
int MegabytesFor(int largestSide) {
  const qint64 bytes = qint64{largestSide} * largestSide * 4;
  // Rounds up: side 600 needs 1,440,000 bytes and gets 2. The minimum of 1 matters because Qt
  // takes a limit of 0 as no limit at all. The product is formed in 64 bits, as side 30000 already
  // overflows an int.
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
  // A named pipe would block the window in open() until some program wrote
  // into it.
  const std::string_view notAFile =
      NotAFileReason(FileKindOf(std::filesystem::path(path.toStdU16String())));
  if (!notAFile.empty())
    return Failed(PictureReadError::kCannotRead,
                  QString::fromUtf8(notAFile.data(), static_cast<qsizetype>(notAFile.size())));
  QFile device(path);
  if (!device.open(QIODevice::ReadOnly)) {
    return Failed(PictureReadError::kCannotRead, device.errorString());
  }
  // The file's own structure first, in the words every front-end uses;
  // only a whole PNG small enough reaches the decoder.
  PictureFile file = CheckPngFile(
      [&device](std::span<std::uint8_t> buffer) {
        return static_cast<std::int64_t>(device.read(reinterpret_cast<char*>(buffer.data()),
                                                     static_cast<qint64>(buffer.size())));
      },
      largestSide);
  if (file.error == PictureReadError::kCannotRead) file.reason = device.errorString().toStdString();
  if (file.error != PictureReadError::kNone) return file;
  // No saved field is any other shape: its size alone says so.
  if (file.width != file.height) {
    file.picture.width = file.width;
    file.picture.height = file.height;
    return file;
  }
  if (!device.seek(0)) return Failed(PictureReadError::kCannotRead, device.errorString());
  QImageReader reader(&device, "png");
  const QSize size(file.width, file.height);
  const AllocationLimit limit(MegabytesFor(largestSide));
  QImage image;
  if (!reader.read(&image) || image.size() != size) {
    // The structure was whole, so the decoder failed for its pixel data
    // or for the memory to hold them.
    file.error = QImage(size, QImage::Format_ARGB32).isNull() ? PictureReadError::kNoMemory
                                                              : PictureReadError::kDamaged;
    if (file.error == PictureReadError::kDamaged) file.reason = "its pixel data does not decode";
    return file;
  }
  // Texts that follow the pixels are known only once the whole file is read.
  for (const QString& key : image.textKeys()) {
    file.picture.texts.emplace_back(key.toStdString(), image.text(key).toStdString());
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) {
    file.error = PictureReadError::kNoMemory;
    return file;
  }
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
