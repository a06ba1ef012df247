// velnor-cli, the headless program for teachers and scripts. What it adapts:
//   - PNG reading and writing, with QtGui's QImage (the desktop program's
//     codec), including the saved field's text entries;
//   - a font for the field's texts, from a QGuiApplication on the
//     "offscreen" platform unless QT_QPA_PLATFORM says otherwise.
// Everything else (the command line, the run, the CSV and the check) is
// frontends/cli/cli.cpp over the teaching library.
#include <fcntl.h>
#include <unistd.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "frontends/cli/cli.h"
#include "frontends/qt/field_export.h"
#include "frontends/qt/field_picture_file.h"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The field's texts in the application's default font: black on an opaque
// white box, as the view asks for.
class QtTextHook final : public TextHook {
 public:
  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override {
    if (width <= 0 || height <= 0) return;
    QImage target(reinterpret_cast<uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32);
    const QString string = FromUtf8(text);
    const QFont font = QGuiApplication::font();
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(string);
    const int left = align == TextAlign::kCenterTop ? x - textWidth / 2 : x;
    const QRect box(left, y, textWidth, metrics.height());
    QPainter painter(&target);
    painter.setFont(font);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, string);
  }
};

// Standard error sent to /dev/null while it lives.
class StandardErrorSilenced {
 public:
  StandardErrorSilenced() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~StandardErrorSilenced() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  StandardErrorSilenced(const StandardErrorSilenced&) = delete;
  StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

 private:
  int saved_;
};

class QtHost final : public velnor::cli::Host {
 public:
  velnor::cli::ReadStatus ReadPicture(const std::string& path, velnor::SavedPicture& picture,
                                      std::string& error) override {
    using velnor::PictureReadError;
    using velnor::cli::ReadStatus;
    velnor::PictureFile file;
    {
      // libpng prints its own line on a damaged picture; ours says it.
      const StandardErrorSilenced quiet;
      file =
          velnor::ReadSavedFieldFile(QString::fromLocal8Bit(path.c_str()), RasterField::kMaxSize);
    }
    switch (file.error) {
      case PictureReadError::kNone:
        break;
      case PictureReadError::kTooLarge:
        // Handed on undecoded, by its size alone, for the format's own refusal.
        picture.width = file.width;
        picture.height = file.height;
        return ReadStatus::kOk;
      case PictureReadError::kCannotRead:
        error = velnor::PictureReadFailure(file);
        return ReadStatus::kIoFailure;
      case PictureReadError::kNoMemory:
        error = velnor::PictureReadFailure(file);
        return ReadStatus::kNoMemory;
      default:
        error = velnor::PictureReadFailure(file);
        return ReadStatus::kBadInput;
    }
    // Without pixels when it is not square. The top byte, alpha, is ignored
    // from here on, as the saved field's is.
    picture = std::move(file.picture);
    return ReadStatus::kOk;
  }

  bool WritePicture(const std::string& path, const PixelSurface& surface,
                    std::string& error) override {
    // The image wraps the surface's pixels: the encoder reads them in place.
    const QImage image(reinterpret_cast<const uchar*>(surface.pixels()), surface.width(),
                       surface.height(), surface.width() * 4, QImage::Format_RGB32);
    error = velnor::SavePng(image, QString::fromLocal8Bit(path.c_str())).toStdString();
    return error.empty();
  }

  TextHook* textHook() override { return &textHook_; }

 private:
  QtTextHook textHook_;
};

// Qt's own notes (a missing runtime directory on a headless machine, font
// fallbacks) are not the program's output; only fatal errors get through.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietQtMessages);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Run answers a lack of memory itself; this is for the start, before it.
  try {
    QGuiApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    QtHost host;
    return velnor::cli::Run(args, host, std::cin, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "velnor-cli: not enough memory\n";
    return velnor::cli::kNoMemory;
  }
}
