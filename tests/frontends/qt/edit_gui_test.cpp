// The Edit popup of the real main window under QTest: where it stands, its
// items and keys, their states, a drag undone and redone, checked in the
// field and in the grabbed picture; and fields saved to and opened from real
// PNG files, hostile ones included.
#include <sys/stat.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <memory>

#include "edit/edit_menu.h"
#include "field/raster_field.h"
#include "frontends/qt/field_picture_file.h"
#include "frontends/qt/field_widget.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/template_dialog.h"
#include "gui_driver.h"
#include "shell/algorithms.h"
#include "shell/commands.h"
#include "teaching/view_menu.h"

using namespace velnor;
using namespace driver;

namespace {

constexpr ColorRef kBlack = 0x000000;

// What the Edit items call a DDA line, as the records do.
QString DdaLineName() { return QString::fromUtf8(AlgorithmName(Algorithm::kDdaLine).data()); }

// Answers a file dialog with a path typed into its file name field, as a
// user would.
void AnswerPath(const QString& path) {
  WhenModal<QFileDialog>([path](QFileDialog* dialog) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name != nullptr);
    name->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");  // a protected slot
  });
}

// Keeps the text of the next message box and closes it.
void KeepMessage(QString* text) {
  WhenModal<QMessageBox>([text](QMessageBox* box) {
    *text = box->text();
    box->accept();
  });
}

// The CRC of a PNG chunk (type and data), so that a test can forge a header
// that a decoder takes at its word.
quint32 ChunkCrc(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (char byte : bytes) {
    crc ^= static_cast<quint8>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray PngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.write(image);
  return bytes;
}

// A valid small PNG whose header claims width x height.
QByteArray PngClaiming(quint32 width, quint32 height) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  QByteArray bytes = PngOf(image);
  // Signature (8), then the IHDR chunk: length (4), type (4), width, height.
  qToBigEndian(width, bytes.data() + 16);
  qToBigEndian(height, bytes.data() + 20);
  qToBigEndian(ChunkCrc(bytes.mid(12, 17)), bytes.data() + 29);
  return bytes;
}

}  // namespace

class EditGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Field().grab();  // the mouse needs a paint's cell size, as at start-up
  }
  void cleanup() { window_.reset(); }

  void editPopupFollowsFileWithItsItemsAndKeys() {
    const QList<QAction*> popups = window_->menuBar()->actions();
    QVERIFY(popups.size() >= 2);
    QCOMPARE(popups[0]->text(), QString("&File"));
    QCOMPARE(popups[1]->text(), QString("&Edit"));
    QCOMPARE(popups[1]->menu(), &window_->editMenu());

    QStringList items;
    for (QAction* item : window_->editMenu().actions()) {
      QStringList keys;
      for (const QKeySequence& key : item->shortcuts()) {
        keys << key.toString(QKeySequence::PortableText);
      }
      items << (item->isSeparator() ? QString("-") : item->text() + "|" + keys.join(","));
    }
    QCOMPARE(items, (QStringList{"&Undo|Ctrl+Z", "&Redo|Ctrl+Y,Ctrl+Shift+Z", "-",
                                 "&Open field…|Ctrl+O", "&Save field…|Ctrl+S"}));
    QVERIFY(!window_->action(kCmdUndo)->isEnabled());
    QVERIFY(!window_->action(kCmdRedo)->isEnabled());
  }

  void dragIsUndoneAndRedoneByTheKeys() {
    Drag(-6, -2, 7, 3);  // DDA in black, the start tool
    RasterField line;
    line.DrawLineDDA(-6, -2, 7, 3, kBlack);
    ExpectFieldLike(line);
    QVERIFY(window_->action(kCmdUndo)->isEnabled());
    QCOMPARE(window_->action(kCmdUndo)->text(), "&Undo " + DdaLineName());

    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    ExpectFieldLike(RasterField());
    QVERIFY(!window_->action(kCmdUndo)->isEnabled());
    QCOMPARE(window_->action(kCmdRedo)->text(), "&Redo " + DdaLineName());
    QVERIFY(!window_->shell().helpLine);  // it went with the line

    QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
    ExpectFieldLike(line);
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    ExpectFieldLike(RasterField());
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectFieldLike(line);
    QVERIFY(!window_->action(kCmdRedo)->isEnabled());

    // A new drag after an undo: redo has nothing left to make again.
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    Drag(0, 0, 5, -5);
    QVERIFY(!window_->action(kCmdRedo)->isEnabled());
    RasterField other;
    other.DrawLineDDA(0, 0, 5, -5, kBlack);
    ExpectFieldLike(other);
  }

  void undoEndsAReplayAndTheRecordGoes() {
    Drag(-6, -2, 7, 3);
    Drag(-6, 3, 7, -2);
    window_->action(kCmdReplayLast)->trigger();
    QVERIFY(window_->teaching().replaying());
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!window_->teaching().replaying());
    QVERIFY(!window_->action(kCmdReplayLast)->isEnabled());
    RasterField first;
    first.DrawLineDDA(-6, -2, 7, 3, kBlack);
    ExpectFieldLike(first);
  }

  void setupIsUndoneInOneStep() {
    Drag(-6, -2, 7, 3);
    WhenModal<TemplateDialog>([](TemplateDialog* dialog) {
      QLineEdit* size = Control<QLineEdit>(dialog, kCtlGridSize);
      size->clear();
      QTest::keyClicks(size, "21");
      AnswerColor(0x00AA00);
      Control<QPushButton>(dialog, kCtlColorButton)->click();
      Control<QPushButton>(dialog, kIdOk)->click();
    });
    window_->action(kCmdSetup)->trigger();
    QCOMPARE(window_->field().size, 21);
    QCOMPARE(window_->field().gridColor, 0x00AA00u);
    QCOMPARE(window_->action(kCmdUndo)->text(), QString("&Undo Setup"));

    window_->action(kCmdUndo)->trigger();
    QCOMPARE(window_->field().size, 61);
    QCOMPARE(window_->field().gridColor, kBlack);
    RasterField line;
    line.DrawLineDDA(-6, -2, 7, 3, kBlack);
    ExpectFieldLike(line);
  }

  void fieldIsSavedAndOpenedWhole() {
    // A teacher's picture: a line, a clip rectangle, a grey grid of 31.
    SetUpGrid(31, 0x808080);
    Drag(-10, -3, 12, 5);
    window_->shell().OnCommand(kToolClipRect);
    Drag(-4, -4, 6, 3);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    AnswerPath(folder.filePath("maze"));
    window_->action(kCmdSaveField)->trigger();

    // One pixel per cell as shown, white for empty, the rest in text chunks.
    const QString path = folder.filePath("maze.png");
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    QImage image = reader.read();
    QCOMPARE(image.size(), QSize(31, 31));
    RasterField expected;
    expected.Resize(31);
    expected.DrawLineDDA(-10, -3, 12, 5, kBlack);
    for (int row = 0; row < 31; ++row) {
      for (int column = 0; column < 31; ++column) {
        QCOMPARE(image.pixel(column, row) | 0xFF000000u,
                 Rgb(expected.GetCell(column - 15, 15 - row)));
      }
    }
    QCOMPARE(image.text("velnor-grid-color"), QString("#808080"));
    QCOMPARE(image.text("velnor-clip"), QString("-4 -4 6 3"));

    // A different field, then the file again.
    window_->shell().OnCommand(kCmdClearAll);
    SetUpGrid(21, kBlack);
    AnswerPath(path);
    window_->action(kCmdOpenField)->trigger();
    const RasterField& field = window_->field();
    QCOMPARE(field.size, 31);
    QCOMPARE(field.gridColor, 0x808080u);
    QCOMPARE((QList<int>{field.clipLeft, field.clipBottom, field.clipRight, field.clipTop}),
             (QList<int>{-4, -4, 6, 3}));
    ExpectFieldLike(expected);
    QCOMPARE(window_->action(kCmdUndo)->text(), QString("&Undo Open field"));

    window_->action(kCmdUndo)->trigger();
    QCOMPARE(window_->field().size, 21);
  }

  void hostileFilesNeverCrashAndChangeNothing() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QImage tall(3, 5, QImage::Format_RGB32);
    tall.fill(Qt::white);
    QImage square(9, 9, QImage::Format_RGB32);
    square.fill(Qt::red);
    const QByteArray whole = PngOf(square);
    QByteArray badHeader = whole;
    badHeader[20] = static_cast<char>(badHeader[20] ^ 1);  // a height its CRC does not vouch for
    QByteArray photo;
    QBuffer photoBuffer(&photo);
    photoBuffer.open(QIODevice::WriteOnly);
    QVERIFY(square.save(&photoBuffer, "jpg"));
    // A paint program may write any entry: a megabyte of grid colour made a
    // message box taller than the screen.
    QImage forged = square;
    forged.setText("velnor-grid-color", "#" + QString(1 << 20, 'F'));
    const struct {
      const char* name;
      QByteArray bytes;
      PictureReadError error;
      const char* message;
      bool pipe = false;
    } files[] = {
        {"truncated.png", whole.left(whole.size() / 2), PictureReadError::kDamaged,
         "damaged: the file ends inside its"},
        {"header.png", badHeader, PictureReadError::kDamaged, "its header's checksum is wrong"},
        {"huge.png", PngClaiming(100000, 100000), PictureReadError::kTooLarge,
         "100000 x 100000 pixels is larger"},
        // As large as a PNG's header may say, past what the decoder takes.
        {"wide.png", PngClaiming(0x7FFFFFFF, 4), PictureReadError::kTooLarge,
         "2147483647 x 4 pixels is larger"},
        {"notes.png", "Not a picture at all\n", PictureReadError::kNotAPicture, "not a PNG"},
        {"empty.png", "", PictureReadError::kNotAPicture, "not a PNG"},
        // Renamed, and read by its content it would open as a field.
        {"photo.png", photo, PictureReadError::kNotAPicture, "it is a JPEG picture, not a PNG"},
        {"tall.png", PngOf(tall), PictureReadError::kNone, "is 3 x 5 pixels"},
        {"forged.png", PngOf(forged), PictureReadError::kNone,
         "velnor-grid-color \"#FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...\" is not #RRGGBB"},
        // Opening it would wait in open() for a writer, the window frozen.
        {"pipe.png", {}, PictureReadError::kCannotRead, "it is a named pipe, not a file", true},
    };
    Drag(-6, -2, 7, 3);
    RasterField line;
    line.DrawLineDDA(-6, -2, 7, 3, kBlack);
    for (const auto& file : files) {
      const QString path = folder.filePath(file.name);
      if (file.pipe) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
      } else {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
        out.close();
      }
      QCOMPARE(ReadSavedFieldFile(path, 400).error, file.error);

      QString message;
      AnswerPath(path);
      KeepMessage(&message);
      window_->action(kCmdOpenField)->trigger();
      QVERIFY2(message.startsWith("Could not open ") && message.contains(file.message) &&
                   message.size() < 300,
               qPrintable(QString(file.name) + ": " + message.left(300)));
      ExpectFieldLike(line);
      QCOMPARE(window_->action(kCmdUndo)->text(), "&Undo " + DdaLineName());
    }
    const PictureFile missing = ReadSavedFieldFile(folder.filePath("missing.png"), 400);
    QCOMPARE(missing.error, PictureReadError::kCannotRead);
    QVERIFY(!missing.reason.empty());
    const PictureFile aFolder = ReadSavedFieldFile(folder.path(), 400);
    QCOMPARE(aFolder.error, PictureReadError::kCannotRead);
    QCOMPARE(aFolder.reason, std::string("it is a folder, not a file"));
  }

 private:
  FieldWidget& Field() { return window_->fieldWidget(); }

  void SetUpGrid(int size, ColorRef gridColor) {
    WhenModal<TemplateDialog>([size, gridColor](TemplateDialog* dialog) {
      QLineEdit* edit = Control<QLineEdit>(dialog, kCtlGridSize);
      edit->clear();
      QTest::keyClicks(edit, QString::number(size));
      AnswerColor(gridColor);
      Control<QPushButton>(dialog, kCtlColorButton)->click();
      Control<QPushButton>(dialog, kIdOk)->click();
    });
    window_->action(kCmdSetup)->trigger();
    Field().grab();
  }

  void Drag(int x0, int y0, int x1, int y1) {
    const QPoint press = CellPixel(window_->field(), x0, y0);
    const QPoint release = CellPixel(window_->field(), x1, y1);
    QTest::mousePress(&Field(), Qt::LeftButton, {}, press);
    QTest::mouseMove(&Field(), release);
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, release);
  }

  // Every cell of the window's field as expected, in the field and in the
  // picture of it.
  void ExpectFieldLike(const RasterField& expected) {
    const RasterField& field = window_->field();
    QCOMPARE(field.size, expected.size);
    Field().grab();
    const QImage& image = Field().fieldImage();
    const int h = field.size / 2;
    for (int y = -h; y <= h; ++y) {
      for (int x = -h; x <= h; ++x) {
        const ColorRef want = expected.GetCell(x, y);
        QVERIFY2(field.GetCell(x, y) == want, qPrintable(QString("cell %1, %2").arg(x).arg(y)));
        QVERIFY2(image.pixel(CellPixel(field, x, y)) == Rgb(want),
                 qPrintable(QString("pixel of cell %1, %2").arg(x).arg(y)));
      }
    }
  }

  std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(EditGuiTest)
#include "edit_gui_test.moc"
