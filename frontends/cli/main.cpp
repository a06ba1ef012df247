// velnor-cli, the headless program for teachers and scripts. What it adapts:
//   - PNG reading and writing, with QtGui's QImage (the desktop program's
//     codec), including the saved field's text entries;
//   - a font for the field's texts, from a QGuiApplication on the
//     "offscreen" platform unless QT_QPA_PLATFORM says otherwise.
// Everything else (the command line, the run, the CSV and the check) is
// frontends/cli/cli.cpp over the teaching library.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "frontends/cli/cli.h"
#include "frontends/qt/field_export.h"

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

class QtHost final : public velnor::cli::Host {
 public:
  velnor::cli::ReadStatus ReadPicture(const std::string& path, velnor::SavedPicture& picture,
                                      std::string& error) override {
    using velnor::cli::ReadStatus;
    QImageReader reader(QString::fromLocal8Bit(path.c_str()));
    const QSize size = reader.size();
    if (!reader.canRead()) {
      const bool missing = reader.error() == QImageReader::FileNotFoundError ||
                           reader.error() == QImageReader::DeviceError;
      error =
          missing ? "cannot read the file" : "not a picture: " + reader.errorString().toStdString();
      return missing ? ReadStatus::kIoFailure : ReadStatus::kBadInput;
    }
    // A saved field is square and at most kMaxSize a side: anything else is
    // handed on undecoded, by its size alone, for the format's own refusal.
    if (size.isValid() && (size.width() != size.height() || size.width() > RasterField::kMaxSize)) {
      picture.width = size.width();
      picture.height = size.height();
      return ReadStatus::kOk;
    }
    QImageReader::setAllocationLimit(0);  // the size is checked above
    QImage image;
    if (!reader.read(&image)) {
      error = "not a readable picture: " + reader.errorString().toStdString();
      return reader.error() == QImageReader::DeviceError ? ReadStatus::kIoFailure
                                                         : ReadStatus::kBadInput;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.resize(static_cast<std::size_t>(image.width()) *
                          static_cast<std::size_t>(image.height()));
    for (int row = 0; row < image.height(); ++row) {
      const auto* line = reinterpret_cast<const Pixel*>(image.constScanLine(row));
      std::copy(line, line + image.width(),
                picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width());
    }
    for (const QString& key : image.textKeys()) {
      picture.texts.emplace_back(key.toStdString(), image.text(key).toStdString());
    }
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
