// The Edit popup of the real main window under QTest: where it stands, its
// items and keys, their states, and a drag undone and redone, checked in the
// field and in the grabbed picture.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "field/raster_field.h"
#include "frontends/qt/field_widget.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/template_dialog.h"
#include "gui_driver.h"
#include "shell/algorithms.h"
#include "shell/commands.h"
#include "teaching/edit_menu.h"
#include "teaching/view_menu.h"

using namespace velnor;
using namespace driver;

namespace {

constexpr ColorRef kBlack = 0x000000;

// What the Edit items call a DDA line, as the records do.
QString DdaLineName() { return QString::fromUtf8(AlgorithmName(Algorithm::kDdaLine).data()); }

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
    QCOMPARE(window_->shell().helpLine, HelpLine{});  // it went with the line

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

 private:
  FieldWidget& Field() { return window_->fieldWidget(); }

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
