// The real main window under QTest: menus, mouse, dialogs, and what ends up
// painted. Cells are checked in the picture at the pixels the view gives
// them; a reference field run through the same operations tells which cells
// must be painted.
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "failing_allocator.h"
#include "field/raster_field.h"
#include "frontends/qt/field_widget.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/template_dialog.h"
#include "gui_driver.h"
#include "polygon/polygon_input.h"
#include "shell/commands.h"

using namespace velnor;
using namespace driver;

namespace {

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00AA00;

}  // namespace

class VelnorGuiTest : public QObject {
  Q_OBJECT

 private slots:
  // A paint buffer the memory cannot hold: the paint neither throws nor ends
  // the program; the picture stays as it was, under a message that says why.
  void aWindowTooLargeForItsPictureKeepsTheOneShownAndSaysSo() {
    const QImage before = Field().fieldImage().copy();
    const QSize small = Field().size();
    const QRgb window = Field().palette().color(QPalette::Window).rgb();
    QVERIFY(before.pixel(10, 10) != window);
    QImage grown;
    {
      FailingAllocator failing(
          {.fromBytes = static_cast<std::size_t>(small.width()) * small.height() * 4 + 1});
      window_->resize(window_->width() + 200, window_->height() + 150);
      QApplication::processEvents();
      grown = Field().grab().toImage();
    }
    QVERIFY(Field().size() != small);
    QCOMPARE(Field().fieldImage(), before);
    QCOMPARE(grown.pixel(10, 10), window);  // the message's box covers the area
    // With the memory there again, the next paint shows the field at its size.
    const QImage shown = Field().grab().toImage();
    QCOMPARE(Field().fieldImage().size(), Field().size());
    QCOMPARE(shown.pixel(10, 10), before.pixel(10, 10));
  }

  void init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The mouse needs a paint's cell size, as at start-up.
    Field().grab();
  }
  void cleanup() { window_.reset(); }

  void startUpShowsTheEmptyFieldAndChecksDdaLine() {
    QCOMPARE(window_->windowTitle(), QString("Velnor"));
    // The frame counts, as in the Win32 program; the offscreen platform
    // gives the window a frame of its own.
    const QSize frame = window_->frameGeometry().size() - window_->size();
    QVERIFY(frame.width() > 0 && frame.height() > 0);
    QTRY_COMPARE(window_->frameGeometry().size(), QSize(kWindowWidth, kWindowHeight));
    QCOMPARE(ClientSizeForOuterSize(QSize(750, 500), QSize(2, 25)), QSize(748, 475));
    QCOMPARE(ClientSizeForOuterSize(QSize(10, 10), QSize(20, 30)), QSize(1, 1));
    QCOMPARE(CheckedTools(), QList<int>{kToolDdaLine});

    QStringList popups;
    for (QAction* a : window_->menuBar()->actions()) popups << a->text();
    QCOMPARE(popups,
             (QStringList{"&File", "&Edit", "&Draw", "Functions", "Quick draw", "&View", "&Help"}));

    const QImage image = Field().grab().toImage();
    const RasterField& field = window_->field();
    QCOMPARE(field.size, 61);
    int cs = field.cellSize;
    QVERIFY(cs >= 1);
    for (int y = -30; y <= 30; ++y) {
      for (int x = -30; x <= 30; ++x) QCOMPARE(image.pixel(CellPixel(x, y)), qRgb(255, 255, 255));
    }
    // Grid lines in black, the first at 20 + cs.
    QCOMPARE(image.pixel(20 + cs, 20 + cs + 3), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(20 + 62 * cs, 20 + cs + 3), qRgb(0, 0, 0));
    // The size text, and nothing but it to the right of the grid.
    const int w = image.width();
    QVERIFY(DarkPixels(image, QRect(w - 110, 20, 100, 16)) > 0);
    QVERIFY(DarkPixels(image, QRect(w - 110, 36, 100, 16)) > 0);
    QCOMPARE(DarkPixels(image, QRect(w - 110, 60, 100, 100)), 0);
  }

  void dragWithBresenhamPaintsTheLineUnderTheHelpLine() {
    AnswerColor(kRed);
    Trigger(kToolBreLine);
    QCOMPARE(CheckedTools(), QList<int>{kToolBreLine});

    const QPoint press = CellPixel(-5, 2);
    const QPoint release = CellPixel(7, -3);
    QTest::mousePress(&Field(), Qt::LeftButton, {}, press);
    const int renders = Field().renderCount();
    QTest::mouseMove(&Field(), (press + release) / 2);
    Field().grab();
    QCOMPARE(Field().renderCount(), renders);  // the help line moved over the cached field
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, release);

    RasterField expected;
    expected.DrawLineBresenham(-5, 2, 7, -3, kRed);
    ExpectFieldLike(expected);

    // The help line stays, in its colour, over the painted cells.
    const QImage image = Field().grab().toImage();
    QCOMPARE(window_->shell().helpLine, (HelpLine{press.x(), press.y(), release.x(), release.y()}));
    QCOMPARE(image.pixel((press + release) / 2), Rgb(HelpLineColor(kRed)));
  }

  void polygonIsEnteredAndClosedWithTheMouse() {
    AnswerColor(kGreen);
    Trigger(kToolFilledPolygon);
    QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(-6, 4));
    QTest::mouseMove(&Field(), CellPixel(5, 4));  // no button: the help line follows
    QVERIFY(window_->shell().helpLine);
    QCOMPARE(window_->shell().helpLine->x1, CellPixel(5, 4).x());
    QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(5, 4));
    QTest::mouseMove(&Field(), CellPixel(0, -5));
    QTest::mouseClick(&Field(), Qt::RightButton, {}, CellPixel(20, 20));

    RasterField expected;
    expected.SetSpanPause(std::chrono::milliseconds(0));
    PolygonInput polygons(expected);
    polygons.AddFilledPolygonVertex(-6, 4, kGreen, 0);
    polygons.AddFilledPolygonVertex(5, 4, kGreen, 0);
    polygons.AddFilledPolygonVertex(0, -5, kGreen, 1);
    ExpectFieldLike(expected);
    QCOMPARE(expected.GetCell(0, 0), kGreen);  // the inside, not only the outline
    QVERIFY(!window_->shell().helpLine);
    QCOMPARE(CheckedTools(), QList<int>{kToolFilledPolygon});
  }

  // Clear all keeps the vertices entered so far: the help line follows the
  // mouse from the last one again, and the right button closes there.
  void polygonGoesOnFromItsLastVertexAfterClearAll() {
    AnswerColor(kGreen);
    Trigger(kToolFilledPolygon);
    for (const QPoint& vertex : {CellPixel(-8, -6), CellPixel(8, -6), CellPixel(8, 6)}) {
      QTest::mouseMove(&Field(), vertex);
      QTest::mouseClick(&Field(), Qt::LeftButton, {}, vertex);
    }
    Trigger(kCmdClearAll);
    QTest::mouseMove(&Field(), CellPixel(-8, 6));
    QCOMPARE(HelpLineCells(), (QList<Cell>{{8, 6}, {-8, 6}}));
    QTest::mouseClick(&Field(), Qt::RightButton, {}, CellPixel(20, 20));

    RasterField expected;
    expected.SetSpanPause(std::chrono::milliseconds(0));
    PolygonInput polygons(expected);
    polygons.AddFilledPolygonVertex(-8, -6, kGreen, 0);
    polygons.AddFilledPolygonVertex(8, -6, kGreen, 0);
    polygons.AddFilledPolygonVertex(8, 6, kGreen, 0);
    expected.Clear();
    polygons.AddFilledPolygonVertex(-8, 6, kGreen, 1);
    ExpectFieldLike(expected);
    QCOMPARE(expected.GetCell(0, 0), kGreen);
  }

  // A larger window moves the cells; the help line goes with them.
  void helpLineFollowsItsCellsWhenTheWindowGrows() {
    AnswerColor(kRed);
    Trigger(kToolBreLine);
    QTest::mousePress(&Field(), Qt::LeftButton, {}, CellPixel(-6, 3));
    QTest::mouseMove(&Field(), CellPixel(6, 3));
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, CellPixel(6, 3));
    const QRgb help = Rgb(HelpLineColor(kRed));
    const QRect oldMiddle = CellInterior(window_->field(), 0, 3);
    QVERIFY(Pixels(Field().grab().toImage(), oldMiddle, help) > 0);

    const int cs = window_->field().cellSize;
    window_->resize(window_->width() + 400, window_->height() + 300);
    QTRY_VERIFY(Field().width() > 900);
    const QImage image = Field().grab().toImage();
    QVERIFY(window_->field().cellSize > cs);
    QCOMPARE(HelpLineCells(), (QList<Cell>{{-6, 3}, {6, 3}}));
    QVERIFY(Pixels(image, CellInterior(window_->field(), 0, 3), help) > 0);
    QCOMPARE(Pixels(image, oldMiddle, help), 0);
  }

  void typedDdaLineIsDrawnThroughItsDialog() {
    WhenModal<TemplateDialog>([](TemplateDialog* dialog) {
      QCOMPARE(dialog->windowTitle(), QString("Draw DDA line"));
      QTest::keyClicks(Control<QLineEdit>(dialog, kCtlStartX), "-10");
      QTest::keyClicks(Control<QLineEdit>(dialog, kCtlStartY), "5");
      QTest::keyClicks(Control<QLineEdit>(dialog, kCtlEndX), "12");
      QTest::keyClicks(Control<QLineEdit>(dialog, kCtlEndY), "-3abc");
      AnswerColor(kRed);
      Control<QPushButton>(dialog, kCtlColorButton)->click();
      Control<QPushButton>(dialog, kIdOk)->click();
    });
    Trigger(kCmdDrawDdaLine);

    RasterField expected;
    expected.DrawLineDDA(-10, 5, 12, -3, kRed);
    ExpectFieldLike(expected);
    // Read as -3, and the status bar says so.
    QVERIFY(window_->noticeStatus().isVisible());
    QCOMPARE(window_->noticeStatus().text(), QString("End Y: '-3abc' read as -3"));
    // The next operation is another's: the note goes.
    Trigger(kCmdClearAll);
    QVERIFY(!window_->noticeStatus().isVisible());
  }

  void coordinateFieldsHaveTheFocusAndKeepOnlyWhatTheyShow() {
    QString kept;
    QString signKept;
    bool focusInFirstField = false;
    WhenModal<TemplateDialog>([&](TemplateDialog* dialog) {
      auto* startX = Control<QLineEdit>(dialog, kCtlStartX);
      auto* startY = Control<QLineEdit>(dialog, kCtlStartY);
      focusInFirstField = dialog->focusWidget() == startX;
      QTest::keyClicks(startX, "00000012");
      QTest::keyClicks(startY, "-9999999");
      kept = startX->text();
      signKept = startY->text();
      QTest::keyClicks(Control<QLineEdit>(dialog, kCtlRadius), "3");
      AnswerColor(kRed);
      Control<QPushButton>(dialog, kCtlColorButton)->click();
      Control<QPushButton>(dialog, kIdOk)->click();
    });
    Trigger(kCmdDrawBreCircle);
    // Not scrolled out of sight: what is kept is what shows, from the start.
    QVERIFY2(kept.size() >= 2 && kept.size() < 8, qPrintable(kept));
    QVERIFY(QString("00000012").startsWith(kept));
    QVERIFY2(signKept.startsWith("-9") && signKept.size() < 8, qPrintable(signKept));

    // The circle is drawn from what was kept, as the Win32 program would.
    RasterField expected;
    expected.DrawCircleBresenham(kept.toInt(), signKept.toInt(), 3, kRed);
    ExpectFieldLike(expected);
    QVERIFY(focusInFirstField);
  }

  void dialogsAreAtLeastAsWideAsTheirCaptions() {
    int width = 0;
    int captionWidth = 0;
    WhenModal<TemplateDialog>([&](TemplateDialog* dialog) {
      QFont bold = dialog->font();
      bold.setBold(true);
      // A title bar holds an icon and a close button beside the caption, each
      // at least a line high and wide, with margins: four lines in all.
      const QFontMetrics metrics(bold);
      captionWidth = metrics.horizontalAdvance(dialog->windowTitle()) + 4 * metrics.height();
      width = dialog->width();
      dialog->reject();
    });
    Trigger(kCmdFilter);
    QVERIFY2(width > captionWidth, qPrintable(QString("%1 <= %2").arg(width).arg(captionWidth)));
  }

  void setupChangesTheSizeAndRefusesOneThatDoesNotFit() {
    WhenModal<TemplateDialog>([](TemplateDialog* dialog) {
      QLineEdit* size = Control<QLineEdit>(dialog, kCtlGridSize);
      QCOMPARE(size->text(), QString("61"));
      size->clear();
      QTest::keyClicks(size, "2x1");  // digits only
      QCOMPARE(size->text(), QString("21"));
      Control<QPushButton>(dialog, kIdOk)->click();
    });
    Trigger(kCmdSetup);
    QCOMPARE(window_->field().size, 21);
    QImage image = Field().grab().toImage();
    const int cs = window_->field().cellSize;
    QCOMPARE(cs, (Field().height() - 20) / 23);
    // Axes: lines 10 and 11 of 0..21.
    QCOMPARE(image.pixel(20 + cs * 11, 20 + cs + 2), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(20 + cs * 11 + cs / 2, 20 + cs + cs / 2), qRgb(255, 255, 255));

    const QImage before = Field().fieldImage().copy();
    QString message = SetupRefusal("5000");
    const int largest = LargestFittingSize(Field().width(), Field().height());
    QVERIFY2(message.contains(QString("largest grid size that fits is %1").arg(largest)),
             qPrintable(message));
    QCOMPARE(window_->field().size, 21);
    Field().grab();
    QCOMPARE(Field().fieldImage(), before);

    // Below one cell, an empty box included: refused the same way, with the
    // sizes that are taken.
    for (const char* typed : {"0", ""}) {
      message = SetupRefusal(typed);
      QVERIFY2(message.contains(QString("Type a size from 1 to %1.").arg(largest)),
               qPrintable(message));
      QCOMPARE(window_->field().size, 21);
    }

    // The largest size offered is one on which a fill of the whole field
    // shows: its cells are at least 2 pixels, not all grid line.
    WhenModal<TemplateDialog>([largest](TemplateDialog* dialog) {
      QLineEdit* size = Control<QLineEdit>(dialog, kCtlGridSize);
      size->clear();
      QTest::keyClicks(size, QString::number(largest));
      Control<QPushButton>(dialog, kIdOk)->click();
    });
    Trigger(kCmdSetup);
    QCOMPARE(window_->field().size, largest);
    image = Field().grab().toImage();
    QVERIFY(window_->field().cellSize >= 2);
    AnswerColor(kRed);
    Trigger(kToolFill);
    QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(0, 0));
    image = Field().grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) == Rgb(kRed);
    }
    QVERIFY2(red >= largest * largest, qPrintable(QString::number(red)));
  }

  void filterSmoothsWithTheThirdMaskByDefault() {
    // A DDA line in black, the start tool and colour.
    QTest::mousePress(&Field(), Qt::LeftButton, {}, CellPixel(-8, 0));
    QTest::mouseMove(&Field(), CellPixel(0, 0));
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, CellPixel(8, 3));
    WhenModal<TemplateDialog>([](TemplateDialog* dialog) {
      QVERIFY(Control<QRadioButton>(dialog, kCtlMask2)->isChecked());
      Control<QPushButton>(dialog, kIdOk)->click();
    });
    Trigger(kCmdFilter);

    RasterField expected;
    expected.DrawLineDDA(-8, 0, 8, 3, 0x000000);
    expected.ApplyFilter(2);
    ExpectFieldLike(expected);
    QVERIFY(expected.GetCell(0, 1) != kEmptyCell);  // the smoothing reached a neighbour
  }

  void tinyWindowPaintsOnAndIgnoresTheMouse() {
    const QPoint press = CellPixel(-2, 0);
    const QPoint release = CellPixel(2, 1);
    window_->resize(140, 120);
    QTRY_VERIFY(Field().width() < 180);
    const QImage tiny = Field().grab().toImage();  // paints with cells under one pixel
    QVERIFY(window_->field().cellSize < 1);
    // The field area says so, in words, rather than show a speck of grid.
    const QString message =
        QString::fromStdString(window_->teachingController().fieldAreaMessage());
    QVERIFY2(message.startsWith("The window is too small for the 61 x 61 grid"),
             qPrintable(message));
    QVERIFY(DarkPixels(tiny, tiny.rect()) > 0);
    QCOMPARE(tiny.pixel(5, 5), Field().palette().color(QPalette::Window).rgb());  // its box
    QTest::mousePress(&Field(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, QPoint(12, 12));
    ExpectFieldLike(RasterField());

    // Large again: the mouse works as before.
    window_->resize(kWindowWidth, kWindowHeight);
    QTRY_VERIFY(Field().width() > 600);
    Field().grab();
    QVERIFY(window_->field().cellSize >= 1);
    QCOMPARE(window_->teachingController().fieldAreaMessage(), std::string());
    QTest::mousePress(&Field(), Qt::LeftButton, {}, press);
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, release);
    RasterField expected;
    expected.DrawLineDDA(-2, 0, 2, 1, 0x000000);
    ExpectFieldLike(expected);
  }

  void altQuestionMarkAndAltSlashOpenAbout() {
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* text;
    } keys[] = {
        {Qt::Key_Question, Qt::AltModifier | Qt::ShiftModifier, "?"},
        {Qt::Key_Slash, Qt::AltModifier, "/"},
    };
    for (const auto& k : keys) {
      bool opened = false;
      WhenModal<TemplateDialog>([&opened](TemplateDialog* dialog) {
        opened = dialog->windowTitle() == "About";
        Control<QPushButton>(dialog, kIdOk)->click();
      });
      QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
      QApplication::sendEvent(&Field(), &press);
      QVERIFY2(opened, k.text);
    }
  }

  void colourDialogStartsWithTheColourAndBlackCustomColours() {
    QColorDialog::setCustomColor(0, Qt::red);  // as if defined in an earlier call
    QColor initial;
    QColor custom;
    WhenModal<QColorDialog>([&](QColorDialog* dialog) {
      initial = dialog->currentColor();
      custom = QColorDialog::customColor(0);
      dialog->reject();
    });
    Trigger(kToolBreCircle);
    QCOMPARE(initial, QColor(Qt::black));
    QCOMPARE(custom, QColor(Qt::black));
    QCOMPARE(CheckedTools(), QList<int>{kToolBreCircle});
    QCOMPARE(window_->shell().currentColor, 0x000000u);
  }

 private:
  FieldWidget& Field() { return window_->fieldWidget(); }

  QPoint CellPixel(int x, int y) { return driver::CellPixel(window_->field(), x, y); }

  // Every cell of the window's field as expected, in the field and in the
  // picture of it.
  void ExpectFieldLike(const RasterField& expected) {
    const RasterField& field = window_->field();
    Field().grab();
    const QImage& image = Field().fieldImage();
    const int h = field.size / 2;
    for (int y = -h; y <= h; ++y) {
      for (int x = -h; x <= h; ++x) {
        const ColorRef want = expected.GetCell(x, y);
        QVERIFY2(field.GetCell(x, y) == want, qPrintable(QString("cell %1, %2").arg(x).arg(y)));
        QVERIFY2(image.pixel(CellPixel(x, y)) == Rgb(want),
                 qPrintable(QString("pixel of cell %1, %2").arg(x).arg(y)));
      }
    }
  }

  void Trigger(int command) { window_->action(command)->trigger(); }

  // What Setup's message box says to a typed grid size it refuses; the
  // dialog, which stays open for another try, is then cancelled.
  QString SetupRefusal(const QString& typed) {
    QString message;
    WhenModal<TemplateDialog>([&message, typed](TemplateDialog* dialog) {
      QLineEdit* size = Control<QLineEdit>(dialog, kCtlGridSize);
      size->clear();
      QTest::keyClicks(size, typed);
      WhenModal<QMessageBox>([&message, dialog](QMessageBox* box) {
        message = box->text();
        box->accept();
        QTimer::singleShot(0, dialog,
                           [dialog] { Control<QPushButton>(dialog, kIdCancel)->click(); });
      });
      Control<QPushButton>(dialog, kIdOk)->click();
    });
    Trigger(kCmdSetup);
    return message;
  }

  QList<int> CheckedTools() const {
    QList<int> checked;
    for (const ToolInfo& tool : Tools()) {
      if (window_->action(tool.command)->isChecked()) checked << tool.command;
    }
    return checked;
  }

  // The cells under the help line's start and end, by the last paint.
  QList<Cell> HelpLineCells() const {
    const HelpLine line = window_->shell().helpLine.value_or(HelpLine{});
    const RasterField& field = window_->field();
    return {{*field.PixelToCellX(line.x0), *field.PixelToCellY(line.y0)},
            {*field.PixelToCellX(line.x1), *field.PixelToCellY(line.y1)}};
  }

  static int Pixels(const QImage& image, const QRect& rect, QRgb color) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) count += image.pixel(x, y) == color;
    }
    return count;
  }

  static int DarkPixels(const QImage& image, const QRect& rect) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) count += qGray(image.pixel(x, y)) < 128;
    }
    return count;
  }

  std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(VelnorGuiTest)
#include "velnor_gui_test.moc"
