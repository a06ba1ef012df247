#include "frontends/qt/field_export.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <cerrno>
#include <functional>

#include "shell/save_error.h"
#include "shell/save_target.h"

namespace velnor {

namespace {

QString CauseOf(const QSaveFile& file, const QString& path) {
  return SaveFailureCause(file.error(), path, file.errorString());
}

// Hands the encoder's bytes on to the file, asking goOn first: a stop fails
// the write, the encoder gives up, and the file is cancelled. A write the
// file refuses (a full disk) is kept with its cause and the rest dropped,
// but the encoder is let finish: a failed write makes it give up through a
// longjmp past its own row buffer, which then leaks, and libpng prints
// "Write Error" on standard error.
class StoppableDevice final : public QIODevice {
 public:
  StoppableDevice(QSaveFile& sink, const GoOn& goOn) : sink_(sink), goOn_(goOn) {
    open(QIODevice::WriteOnly);
  }
  bool stopped() const { return stopped_; }
  const QString& failure() const { return failure_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (goOn_ && !goOn_(written_)) {
      stopped_ = true;
      return -1;
    }
    if (!failure_.isEmpty()) return length;
    const qint64 done = sink_.write(data, length);
    if (done > 0) written_ += done;
    if (done != length) failure_ = CauseOf(sink_, sink_.fileName());
    return length;
  }

 private:
  QSaveFile& sink_;
  const GoOn& goOn_;
  qint64 written_ = 0;
  bool stopped_ = false;
  QString failure_;
};

// Writes the file at path through a QSaveFile: write puts the content and
// answers empty, or why it failed. Only what the shell's rule lets a save
// replace is written (shell/save_target.h); behind symbolic links, the
// regular file they lead to, so that the rename replaces that file and not
// the link.
QString SaveThrough(const QString& path, const std::function<QString(QSaveFile&)>& write) {
  const SaveTarget target = FindSaveTarget(QFile::encodeName(path).toStdString());
  if (!target.refusal.empty()) return QString::fromStdString(target.refusal);
  const QString file = QFile::decodeName(QByteArray::fromStdString(target.file.string()));
  QSaveFile saveFile(file);
  if (!saveFile.open(QIODevice::WriteOnly)) return CauseOf(saveFile, file);
  QString failure = write(saveFile);
  // commit() answers true even when its own closing flush fails, as a full
  // disk does for the last bytes (or all of a small file): flush here,
  // where the failure shows.
  if (failure.isEmpty() && !saveFile.flush()) failure = CauseOf(saveFile, file);
  if (!failure.isEmpty()) {
    saveFile.cancelWriting();
    return failure;
  }
  if (!saveFile.commit()) return CauseOf(saveFile, file);
  return {};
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

QString SavePng(const QImage& image, const QString& path, const GoOn& goOn,
                const std::vector<std::pair<std::string, std::string>>& texts) {
  return SaveThrough(path, [&](QSaveFile& file) {
    StoppableDevice device(file, goOn);
    QImageWriter writer(&device, "png");
    for (const auto& [key, value] : texts) {
      writer.setText(QString::fromStdString(key), QString::fromStdString(value));
    }
    const bool encoded = writer.write(image);
    // A write the file refused names the cause; the writer only knows it failed.
    if (!device.failure().isEmpty()) return device.failure();
    if (encoded) return QString();
    return device.stopped() ? QString(kExportStopped) : writer.errorString();
  });
}

QString SaveFile(const QByteArray& bytes, const QString& path) {
  return SaveThrough(path, [&bytes](QSaveFile& file) {
    return file.write(bytes) == bytes.size() ? QString() : CauseOf(file, file.fileName());
  });
}

}  // namespace velnor
