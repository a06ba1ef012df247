// Where the Qt program's saves write (Edit › Save field, View › Export
// image and Export writes): a full disk keeps the old file and the warning
// says the disk is full; a device, a named pipe or a link to nothing is
// refused and left as it was; a link to a regular file writes through to
// that file.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "edit/edit_menu.h"
#include "frontends/qt/field_export.h"
#include "frontends/qt/field_picture_file.h"
#include "frontends/qt/field_widget.h"
#include "frontends/qt/main_window.h"
#include "full_disk.h"
#include "gui_driver.h"
#include "teaching/view_menu.h"

using namespace velnor;
using namespace driver;

namespace {

namespace fs = std::filesystem;

// The three saves as the menu items call them, each with what its file
// starts with.
struct Save {
  const char* name;
  std::function<QString(const QString& path)> save;
  QByteArray start;
};

std::vector<Save> Saves() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  const SavedPicture field{2, 2, std::vector<Pixel>(4, 0xFFFFFFFFu), {{"velnor-clip", "0 0 1 1"}}};
  return {
      {"Export image", [image](const QString& path) { return SavePng(image, path); }, "\x89PNG"},
      {"Export image with its progress",
       [image](const QString& path) { return SavePng(image, path, [](qint64) { return true; }); },
       "\x89PNG"},
      {"Export writes", [](const QString& path) { return SaveFile("number,x,y\n1,0,0\n", path); },
       "number,"},
      {"Save field", [field](const QString& path) { return WriteSavedFieldFile(field, path); },
       "\x89PNG"},
  };
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every name in the folder with what it is: a link and where it leads, a
// regular file and its content, anything else by its type.
QStringList Listing(const QString& folder) {
  QStringList names;
  for (const auto& entry : fs::directory_iterator(folder.toStdString())) {
    const fs::file_status status = fs::symlink_status(entry.path());
    QString name = QString::fromStdString(entry.path().filename().string());
    if (status.type() == fs::file_type::symlink) {
      name += " -> " + QString::fromStdString(fs::read_symlink(entry.path()).string());
    } else if (status.type() == fs::file_type::regular) {
      name += " (" + QString::fromLatin1(Read(QString::fromStdString(entry.path().string()))) + ")";
    } else {
      name += QString(" [%1]").arg(static_cast<int>(status.type()));
    }
    names << name;
  }
  names.sort();
  return names;
}

// A device node like /dev/full, in folder; empty where none may be made.
// Never /dev/full itself: a save that went wrong would replace it.
QString DeviceNode(const QString& folder) {
  const QString node = folder + "/full";
  return ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0
             ? node
             : QString();
}

// Says yes to the dialog's "replace it?", then keeps the warning's text.
void KeepWarning(QString* text) {
  WhenModal<QMessageBox>([text](QMessageBox* box) {
    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
      yes->click();
      KeepWarning(text);
      return;
    }
    *text = box->text();
    box->accept();
  });
}

}  // namespace

class SaveGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void everySaveRefusesWhatItMustNotReplaceAndWritesThroughALink() {
    const struct {
      const char* name;
      // Makes the target in the folder; empty where it cannot be made here.
      std::function<QString(const QString& folder)> make;
      const char* refusal;  // nullptr: the save writes
    } targets[] = {
        {"a device node", DeviceNode, "it is a device, not a file"},
        {"a named pipe",
         [](const QString& folder) {
           const QString pipe = folder + "/pipe";
           return ::mkfifo(QFile::encodeName(pipe).constData(), 0666) == 0 ? pipe : QString();
         },
         "it is a named pipe, not a file"},
        {"a link to a device node",
         [](const QString& folder) {
           if (DeviceNode(folder).isEmpty()) return QString();
           QFile::link("full", folder + "/device-link");
           return folder + "/device-link";
         },
         "it is a device, not a file"},
        {"a link to nothing",
         [](const QString& folder) {
           QFile::link("nothing-here", folder + "/dangling");
           return folder + "/dangling";
         },
         "it is a link to a file that does not exist"},
        {"a folder",
         [](const QString& folder) {
           QDir(folder).mkdir("sub");
           return folder + "/sub";
         },
         "it is a folder"},
        {"a link to a regular file",
         [](const QString& folder) {
           QDir(folder).mkdir("real");
           QFile old(folder + "/real/old");
           if (old.open(QIODevice::WriteOnly)) old.write("old");
           old.close();
           QFile::link("real/old", folder + "/link");
           return folder + "/link";
         },
         nullptr},
    };
    for (const Save& save : Saves()) {
      for (const auto& target : targets) {
        const QString what = QString("%1 onto %2").arg(save.name, target.name);
        QTemporaryDir dir;
        const QString path = target.make(dir.path());
        if (path.isEmpty()) {
          qInfo("%s: cannot be made here, left out", target.name);
          continue;
        }
        const QStringList before = Listing(dir.path());
        const QString failure = save.save(path);
        if (target.refusal != nullptr) {
          QVERIFY2(failure == target.refusal, qPrintable(what + ": " + failure));
          QVERIFY2(Listing(dir.path()) == before, qPrintable(what));
          continue;
        }
        QVERIFY2(failure.isEmpty(), qPrintable(what + ": " + failure));
        QVERIFY2(QFileInfo(path).isSymLink(), qPrintable(what));
        QVERIFY2(Read(dir.filePath("real/old")).startsWith(save.start), qPrintable(what));
        QVERIFY2(QDir(dir.filePath("real")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries) ==
                     QStringList{"old"},
                 qPrintable(what));
      }
    }
  }

  void aFullDiskKeepsTheOldFileAndSaysSo() {
    // A picture larger than the file's buffer, so that the encoder's own
    // writes fail, besides the small files whose bytes fail only at the end.
    QImage large(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y) {
      for (int x = 0; x < large.width(); ++x) large.setPixel(x, y, qRgb(x * 7, y * 13, x ^ y));
    }
    std::vector<Save> saves = Saves();
    saves.push_back(
        {"Export image, large",
         [large](const QString& path) { return SavePng(large, path, [](qint64) { return true; }); },
         "\x89PNG"});
    FullDisk disk({{"old.png", "the old picture\n"}, {"old.csv", "the old list\n"}});
    if (!disk.unavailable().empty()) QSKIP(disk.unavailable().c_str());
    for (const Save& save : saves) {
      const QString path =
          QString::fromStdString(disk.Path(save.start == "number," ? "old.csv" : "old.png"));
      QCOMPARE(save.save(path), QString("the disk is full"));
      QCOMPARE(disk.Read("old.png"), std::string("the old picture\n"));
      QCOMPARE(disk.Read("old.csv"), std::string("the old list\n"));
      QCOMPARE(disk.Names(), (std::vector<std::string>{"old.csv", "old.png"}));
    }

    // The same through the menus, as the user sees it.
    MainWindow window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.fieldWidget().grab();  // the mouse needs a paint's cell size
    const QPoint press = CellPixel(window.field(), -3, 0);
    const QPoint release = CellPixel(window.field(), 3, 1);
    QTest::mousePress(&window.fieldWidget(), Qt::LeftButton, {}, press);
    QTest::mouseMove(&window.fieldWidget(), release);
    QTest::mouseRelease(&window.fieldWidget(), Qt::LeftButton, {}, release);
    const struct {
      int command;
      const char* file;
    } commands[] = {
        {kCmdSaveField, "old.png"}, {kCmdExportImage, "old.png"}, {kCmdExportWrites, "old.csv"}};
    for (const auto& c : commands) {
      const QString path = QString::fromStdString(disk.Path(c.file));
      if (c.command == kCmdExportImage) {
        WhenModal<QDialog>([](QDialog* options) {
          QCOMPARE(options->objectName(), QString("exportImageDialog"));
          options->accept();
        });
      }
      AnswerSavePath(path);
      QString warning;
      KeepWarning(&warning);
      window.action(c.command)->trigger();
      QCOMPARE(warning, QString("Could not save %1: the disk is full").arg(path));
      QCOMPARE(disk.Read("old.png"), std::string("the old picture\n"));
      QCOMPARE(disk.Read("old.csv"), std::string("the old list\n"));
      QCOMPARE(disk.Names(), (std::vector<std::string>{"old.csv", "old.png"}));
    }
  }
};

QTEST_MAIN(SaveGuiTest)
#include "save_gui_test.moc"
