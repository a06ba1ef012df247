#include "frontends/qt/field_export.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <cerrno>

#include "shell/save_error.h"

namespace velnor {

namespace {

// Hands the encoder's bytes on to the file, asking goOn first: a stop fails
// the write, the encoder gives up, and the file is cancelled.
class StoppableDevice final : public QIODevice {
 public:
  StoppableDevice(QIODevice& sink, const GoOn& goOn) : sink_(sink), goOn_(goOn) {
    open(QIODevice::WriteOnly);
  }
  bool stopped() const { return stopped_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (goOn_ && !goOn_(written_)) {
      stopped_ = true;
      return -1;
    }
    const qint64 done = sink_.write(data, length);
    if (done > 0) written_ += done;
    return done;
  }

 private:
  QIODevice& sink_;
  const GoOn& goOn_;
  qint64 written_ = 0;
  bool stopped_ = false;
};

QString CauseOf(const QSaveFile& file, const QString& path) {
  return SaveFailureCause(file.error(), path, file.errorString());
}

}  // namespace

QString SaveFailureCause(QFileDevice::FileError error, const QString& path, const QString& qtText) {
  // Qt marks ENOSPC, and only it, as a resource error.
  if (error == QFileDevice::ResourceError) return QString::fromStdString(SaveErrorCause(ENOSPC));
  const QFileInfo folder(QFileInfo(path).absolutePath());
  if (!folder.exists()) return QString::fromStdString(SaveErrorCause(ENOENT));
  if (!folder.isDir()) return QString::fromStdString(SaveErrorCause(ENOTDIR));
  const QFileInfo target(path);
  if (error == QFileDevice::OpenError &&
      (!folder.isWritable() || (target.exists() && !target.isWritable()))) {
    return QString::fromStdString(SaveErrorCause(EACCES));
  }
  return qtText;
}

QString SavePng(const QImage& image, const QString& path, const GoOn& goOn) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return CauseOf(file, path);
  StoppableDevice device(file, goOn);
  QImageWriter writer(&device, "png");
  if (!writer.write(image)) {
    // A write the file refused shows there; the writer only knows it failed.
    // Read before the cancel, which sets an error of its own.
    const QString reason = device.stopped()                       ? QString(kExportStopped)
                           : file.error() != QFileDevice::NoError ? CauseOf(file, path)
                                                                  : writer.errorString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return CauseOf(file, path);
  return {};
}

QString SaveFile(const QByteArray& bytes, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return CauseOf(file, path);
  if (file.write(bytes) != bytes.size()) {
    const QString reason = CauseOf(file, path);
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return CauseOf(file, path);
  return {};
}

}  // namespace velnor
