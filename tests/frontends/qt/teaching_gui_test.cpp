// The teaching features of the real main window under QTest: the View menu,
// replay, inspect, compare and export, checked in the grabbed picture and in
// the files written. What must be painted is worked out independently, on
// reference fields run through the same algorithms under a write observer.
#include <unistd.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "field/raster_field.h"
#include "frontends/qt/field_export.h"
#include "frontends/qt/field_picture_file.h"
#include "frontends/qt/field_widget.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/qt_conversions.h"
#include "frontends/qt/template_dialog.h"
#include "frontends/qt/writes_panel.h"
#include "gui_driver.h"
#include "shell/commands.h"
#include "teaching/view_menu.h"

using namespace velnor;
using namespace driver;

namespace {

// ColorRef keeps red in its lowest byte, as Rgb in the driver unpacks it. 0x00AA00 has its value
// in the middle byte, so it is green read from either end and shows as #00AA00 in the status bar.
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kGreen = 0x00AA00;

// One observed cell write, kept in the order it was made. Position k in a list of these matches
// row k of the writes table and write number k + 1 in the panel and the exported list.
struct Write {
  int x;
  int y;
  ColorRef color;
  // False for a write beyond the grid's edge. Such writes still reach the observer, so they count
  // in the totals and are exported as "outside".
  bool inside;
};

// The writes one operation makes on a fresh field of the window's size.
std::vector<Write> WritesOf(const std::function<void(RasterField&)>& operation) {
  // The log holds the field by reference, so the field has to be declared before it and outlive
  // it, as it does below.
  struct Log final : CellWriteObserver {
    explicit Log(const RasterField& field) : field(field) {}
    void OnCellWrite(int x, int y, ColorRef color) override {
      // The comparison is with kNoCell alone, so an empty cell that exists still counts as inside.
      // The colour already in the cell plays no part.
      writes.push_back({x, y, color, field.GetCell(x, y) != kNoCell});
    }
    const RasterField& field;
    std::vector<Write> writes;
  };
  RasterField field;
  Log log(field);
  field.SetWriteObserver(&log);
  operation(field);
  // Detached before the two locals go out of scope, so the field is never left pointing at a log
  // that is gone.
  field.SetWriteObserver(nullptr);
  return log.writes;
}

// Cells painted (not white) on a field after an operation.
std::set<std::pair<int, int>> PaintedCells(const std::function<void(RasterField&)>& operation) {
  RasterField field;
  operation(field);
  std::set<std::pair<int, int>> cells;
  // Coordinates run from -h to h with the origin in the middle. A size of 61 gives h = 30, hence
  // -30 to 30, which is 61 cells along each axis.
  const int h = field.size / 2;
  for (int x = -h; x <= h; ++x) {
    for (int y = -h; y <= h; ++y) {
      // The set holds a cell once however many writes hit it. Sizes taken from here are therefore
      // counts of cells, unlike WritesOf, whose list keeps the repeats.
      if (field.GetCell(x, y) != kEmptyCell) cells.insert({x, y});
    }
  }
  return cells;
}

// The cells of a that are not in b. set_difference needs both ranges sorted, which std::set
// guarantees: {(0,0), (1,0)} minus {(1,0)} leaves {(0,0)}. Swapping the arguments gives the other
// side of a comparison.
std::set<std::pair<int, int>> Minus(const std::set<std::pair<int, int>>& a,
                                    const std::set<std::pair<int, int>>& b) {
  std::set<std::pair<int, int>> only;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(only, only.end()));
  return only;
}

// Compares channel by channel with a tolerance, so that blended or slightly shifted pixels still
// count. Against black, a red of 59 passes and a red of 60 does not; one channel too far off is
// enough to fail.
bool Near(QRgb pixel, const QColor& color) {
  return std::abs(qRed(pixel) - color.red()) < 60 && std::abs(qGreen(pixel) - color.green()) < 60 &&
         std::abs(qBlue(pixel) - color.blue()) < 60;
}

// Counts the pixels of rect that are close to the colour. Near's bool adds 1 or 0 to the count.
int PixelsNear(const QImage& image, const QRect& rect, const QColor& color) {
  int count = 0;
  // Clipping keeps pixel() within the image when a cell's surroundings reach past its border.
  // Without an overlap, r is empty, the loops do not run and the result is 0. right() and bottom()
  // are the last pixels inside, hence the <= below.
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) count += Near(image.pixel(x, y), color);
  }
  return count;
}

// Answers the export's options dialog; offered gets the scale it offered.
void AnswerImageOptions(int scale, int* offered, bool wholeArea = false, bool overlays = true) {
  // Only arms a timer, so it has to be called before the command that opens the dialog. offered is
  // captured as a pointer and written once the dialog is up; its int must live until then.
  WhenModal<QDialog>([=](QDialog* dialog) {
    // A QDialog waiter would accept a file dialog or a message box as well, so the name confirms
    // that this is the options dialog.
    QVERIFY(dialog->objectName() == "exportImageDialog");
    // The offered scale has to be read before setValue puts the test's own scale over it.
    auto* spin = dialog->findChild<QSpinBox*>("scale");
    *offered = spin->value();
    spin->setValue(scale);
    dialog->findChild<QCheckBox*>("wholeArea")->setChecked(wholeArea);
    dialog->findChild<QCheckBox*>("overlays")->setChecked(overlays);
    dialog->accept();
  });
}

}  // namespace

// Catches the documents the program asks the system to open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  // QDesktopServices calls the handler by its name, "open", through the meta-object. It has to
  // stay a slot taking one QUrl; renaming it means changing the string given to setUrlHandler too.
  void open(const QUrl& url) { opened << url; }
};

// Runs user actions on a real MainWindow and compares the outcome with reference fields. QTest
// calls init and cleanup around each test slot, so none inherits a record, tool or dock from
// another. The private helpers turn cells into mouse events and commands into menu actions. Where
// a command opens a modal dialog, its answer is armed first, because the command does not return
// until the dialog has closed.
class TeachingGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    // The tests send shortcuts and move the keyboard focus, which depend on the window being
    // active. Showing it is asynchronous, so the test waits here.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Field().grab();  // the mouse needs a paint's cell size, as at start-up
  }
  // QTest runs this after a failed or skipped test as well, so the window goes even when a check
  // returned early.
  void cleanup() { window_.reset(); }

  void viewMenuSitsBeforeHelpWithItsItemsAndTheOtherPopupsAreUnchanged() {
    QStringList expectedPopups;
    QList<QStringList> expectedItems;
    for (const MenuPopup& popup : kMainMenu) {
      // Works out the expected menu bar from kMainMenu: "&View" goes in just before Help's own
      // name, and "&Edit" just after File's. Neither gets an entry in expectedItems.
      if (popup.text == "&Help") expectedPopups << "&View";
      expectedPopups << QString::fromUtf8(popup.text.data(), popup.text.size());
      if (popup.text == "&File") expectedPopups << "&Edit";
      QStringList items;
      for (const MenuItem& item : popup.items) {
        items << QString::fromUtf8(item.text.data(), item.text.size());
      }
      expectedItems << items;
    }
    QStringList popups;
    QList<QStringList> items;
    for (QAction* popup : window_->menuBar()->actions()) {
      popups << popup->text();
      // View and Edit have no counterpart in expectedItems. Skipping them keeps the two lists in
      // step, so that entry n of both belongs to the same popup.
      if (popup->menu() == &window_->viewMenu() || popup->menu() == &window_->editMenu()) continue;
      QStringList texts;
      for (QAction* item : popup->menu()->actions()) texts << item->text();
      items << texts;
    }
    QCOMPARE(popups, expectedPopups);
    QCOMPARE(items, expectedItems);

    QStringList viewTexts;
    QStringList expectedViewTexts;
    for (QAction* item : window_->viewMenu().actions()) {
      // Text and shortcut are compared as one string, so a right item with a wrong key fails too.
      // PortableText is the same on every platform, as the table's spelling has to be; an item
      // without a shortcut ends in "|".
      viewTexts << item->text() + "|" + item->shortcut().toString(QKeySequence::PortableText);
    }
    for (const ViewMenuItem& item : kViewItems) {
      expectedViewTexts << QString::fromUtf8(item.text.data(), item.text.size()) + "|" +
                               QString::fromUtf8(item.shortcut.data(), item.shortcut.size());
    }
    QCOMPARE(viewTexts, expectedViewTexts);
    // The replay bar's buttons tell their keys.
    QCOMPARE(
        window_->action(kCmdStepForward)->toolTip(),
        "Step forward (" + QKeySequence(Qt::Key_Right).toString(QKeySequence::NativeText) + ")");

    // Nothing to act on yet: only the settings and the image export are live.
    QVERIFY(!window_->writesDock().isVisible());
    QCOMPARE(window_->dockWidgetArea(&window_->writesDock()), Qt::RightDockWidgetArea);
    // A fresh window has no recorded operation, and these commands need one or a running replay.
    for (int command : {kCmdReplayLast, kCmdPlayPause, kCmdStepForward, kCmdStepBack, kCmdToStart,
                        kCmdToEnd, kCmdEndReplay, kCmdCompareWith, kCmdExportWrites}) {
      QVERIFY2(!window_->action(command)->isEnabled(), qPrintable(QString::number(command)));
    }
    for (int command : {kCmdInspectCells, kCmdShowWriteNumbers, kCmdWritesPanel, kCmdExportImage}) {
      QVERIFY2(window_->action(command)->isEnabled(), qPrintable(QString::number(command)));
    }
  }

  void replayAtWriteThreeShowsThreeCellsAndMarksTheCurrentOne() {
    Drag(-6, -2, 7, 3);  // DDA in black, the start tool
    const std::vector<Write> writes =
        WritesOf([](RasterField& f) { f.DrawLineDDA(-6, -2, 7, 3, kBlack); });
    // With more than three writes, position 3 is a real halfway state. With exactly three, a
    // replay that simply showed the finished line would pass as well.
    QVERIFY(writes.size() > 3);

    Trigger(kCmdReplayLast);
    QVERIFY(window_->writesDock().isVisible());  // opened for the replay
    QVERIFY(window_->teaching().replaying());
    // The replay command starts playing by itself and may have moved on already. Going to the
    // start sets the position to 0, so three steps end at exactly 3.
    Trigger(kCmdToStart);
    for (int i = 0; i < 3; ++i) Trigger(kCmdStepForward);
    Settle();

    RasterField expected;
    // Position 3 means that writes 0, 1 and 2 of the list are shown. They are set in their order,
    // so where two hit the same cell the later colour wins.
    for (int k = 0; k < 3; ++k) expected.SetCell(writes[k].x, writes[k].y, writes[k].color);
    // The help line keeps the pixels of the drag, from before the panel took
    // its room; the cells under it are what counts here.
    Trigger(kCmdRemoveHelpLine);
    QVERIFY(window_->teaching().replaying());
    const QImage image = Field().grab().toImage();
    // Compares the whole grid, not just the three cells, so a cell of the line's remainder that
    // was still painted would fail here.
    ExpectCellsLike(image, expected);
    // The current write's outline lies around its cell and nowhere else.
    const QRect around =
        CellInterior(window_->field(), writes[2].x, writes[2].y).adjusted(-2, -2, 2, 2);
    // The outline runs round the cell, outside its interior, hence the rectangle widened by 2
    // pixels on each side: with 6 pixel cells, 5 x 5 becomes 9 x 9. Equal counts for this
    // rectangle and the whole image then prove that there is no outline elsewhere.
    QVERIFY(PixelsNear(image, around, ToQColor(kCurrentWriteOutlineColor)) > 0);
    QCOMPARE(PixelsNear(image, image.rect(), ToQColor(kCurrentWriteOutlineColor)),
             PixelsNear(image, around, ToQColor(kCurrentWriteOutlineColor)));

    WritesPanel& panel = window_->writesPanel();
    QCOMPARE(panel.positionLabel().text(), QString("3 / %1").arg(writes.size()));
    QCOMPARE(panel.positionSlider().value(), 3);
    // Positions count the writes shown, table rows start at 0: after write 3 the current row is 2.
    QCOMPARE(panel.table().currentIndex().row(), 2);  // the table follows

    // A new operation ends the replay, and the panel shows the new record.
    Drag(0, 0, 2, 0);
    const auto next = WritesOf([](RasterField& f) { f.DrawLineDDA(0, 0, 2, 0, kBlack); }).size();
    QVERIFY(!window_->teaching().replaying());
    QVERIFY(!panel.positionSlider().isEnabled());
    QVERIFY(!window_->action(kCmdStepForward)->isEnabled());
    QCOMPARE(panel.table().model()->rowCount(), static_cast<int>(next));
    // arg replaces both %1 marks with the same number, so a record of three writes reads "3 / 3":
    // with no replay running, the whole record counts as shown.
    QCOMPARE(panel.positionLabel().text(), QString("%1 / %1").arg(next));
  }

  void playingRunsByTheTimerToTheEnd() {
    Drag(-4, 0, 4, 2);
    const auto total = static_cast<int>(
        WritesOf([](RasterField& f) { f.DrawLineDDA(-4, 0, 4, 2, kBlack); }).size());
    // Set before the replay starts. QTRY_VERIFY below waits for a limited time, which a slow
    // replay of the line could exceed.
    window_->writesPanel().speedSlider().setValue(kSpeedSliderSteps);  // the fastest
    QCOMPARE(window_->teaching().replaySpeed(), Teaching::kMaxSpeed);
    Trigger(kCmdReplayLast);
    QTRY_VERIFY(!window_->teaching().playing());
    // Not playing could also mean paused on the way. The position shows that the timer really
    // carried the replay to the last write.
    QCOMPARE(window_->teaching().replayPosition(), total);
    QCOMPARE(window_->writesPanel().positionLabel().text(), QString("%1 / %1").arg(total));
  }

  void keyboardDrivesTheReplayAlsoWithFocusInTheTable() {
    Drag(-5, 0, 5, 3);
    const auto total = static_cast<std::int64_t>(
        WritesOf([](RasterField& f) { f.DrawLineDDA(-5, 0, 5, 3, kBlack); }).size());
    // The keys are pressed in this order, and each expected position builds on the one before: End
    // gives total, Home 0, then Right, Right, Left give 1, 2, 1. A position of -1 is not checked,
    // because where Space stops the replay depends on the time that has passed.
    const struct {
      Qt::Key key;
      bool playing;
      std::int64_t position;
    } steps[] = {
        {Qt::Key_Space, false, -1},  // pauses the replay the command started
        {Qt::Key_End, false, total}, {Qt::Key_Home, false, 0}, {Qt::Key_Right, false, 1},
        {Qt::Key_Right, false, 2},   {Qt::Key_Left, false, 1},
    };
    // The second round sends the same keys to the table, which has its own use for arrows, Home
    // and End. The replay must get them there too. Escape at the end of a round ends the replay,
    // so the next one starts afresh.
    for (bool inTable : {false, true}) {
      QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
      QVERIFY(window_->teaching().replaying());
      QVERIFY(window_->teaching().playing());
      QWidget* target = window_.get();
      if (inTable) {
        QTableView& table = window_->writesPanel().table();
        table.setFocus();
        // Focus can arrive late, after the window system has answered; keys sent before then would
        // not test the table.
        QTRY_VERIFY(table.hasFocus());
        target = &table;
      }
      for (const auto& step : steps) {
        QTest::keyClick(target, step.key);
        const QString what = QString("key %1, in table %2").arg(step.key).arg(inTable);
        QVERIFY2(window_->teaching().playing() == step.playing, qPrintable(what));
        if (step.position >= 0) {
          QVERIFY2(window_->teaching().replayPosition() == step.position, qPrintable(what));
        }
      }
      QTest::keyClick(target, Qt::Key_Escape);
      QVERIFY(!window_->teaching().replaying());
    }

    // A modal dialog keeps the keys to itself.
    bool replayedUnderDialog = true;
    // Starts out true and is cleared only by the answer, so the check below also fails if the
    // answer never ran. Capturing the local by reference works because triggering the command
    // blocks until the dialog is closed.
    WhenModal<TemplateDialog>([this, &replayedUnderDialog](TemplateDialog* dialog) {
      QTest::keyClick(dialog, Qt::Key_R, Qt::ControlModifier);
      replayedUnderDialog = window_->teaching().replaying();
      Control<QPushButton>(dialog, kIdOk)->click();
    });
    Trigger(kCmdAbout);
    QVERIFY(!replayedUnderDialog);
  }

  void bresenhamCircleComparedWithMichenerShowsNoDifference() {
    // Choosing the circle tool opens the colour dialog, so its answer has to be waiting before the
    // tool is triggered.
    AnswerColor(kGreen);
    Trigger(kToolBreCircle);
    Drag(0, 0, 7, 3);  // radius 7
    const auto circle =
        PaintedCells([](RasterField& f) { f.DrawCircleBresenham(0, 0, 7, kGreen); });
    // Checks the premise first: at radius 7 both algorithms paint the same set of cells. The zeros
    // expected in the legend below rest on this.
    QCOMPARE(PaintedCells([](RasterField& f) { f.DrawCircleMichener(0, 0, 7, kGreen); }), circle);

    // The submenu offers the other algorithm for the same shape and not the one drawn. The empty
    // text is the separator.
    QCOMPARE(CompareItems(), (QStringList{"MI Circle", "", "&End comparison"}));
    ChooseComparison("MI Circle");
    QVERIFY(window_->writesPanel().legend().isVisible());
    const QString legend = window_->writesPanel().legendText().text();
    // "both" is compared with the size of a set, so a cell the circle writes twice counts once.
    QVERIFY2(legend.contains("BRE Circle only: 0") && legend.contains("MI Circle only: 0") &&
                 legend.contains(QString("both: %1").arg(circle.size())),
             qPrintable(legend));
    const QImage image = Field().grab().toImage();
    QCOMPARE(PixelsNear(image, image.rect(), ToQColor(kOnlyFirstMarkColor)), 0);
    QCOMPARE(PixelsNear(image, image.rect(), ToQColor(kOnlySecondMarkColor)), 0);
  }

  void ddaComparedWithBresenhamMarksTheCellsOnlyOnePainted() {
    Drag(0, 0, 12, 2);
    const auto dda = PaintedCells([](RasterField& f) { f.DrawLineDDA(0, 0, 12, 2, kBlack); });
    const auto bresenham =
        PaintedCells([](RasterField& f) { f.DrawLineBresenham(0, 0, 12, 2, kBlack); });
    const auto onlyDda = Minus(dda, bresenham);
    const auto onlyBresenham = Minus(bresenham, dda);
    // Each algorithm must paint a cell the other does not. Otherwise one of the two mark colours
    // would be expected nowhere and the loop below would prove nothing about it.
    QVERIFY(!onlyDda.empty() && !onlyBresenham.empty());

    QCOMPARE(CompareItems(), (QStringList{"BRE Line", "", "&End comparison"}));
    ChooseComparison("BRE Line");
    const QString legend = window_->writesPanel().legendText().text();
    QVERIFY2(legend.contains(QString("DDA Line only: %1").arg(onlyDda.size())) &&
                 legend.contains(QString("BRE Line only: %1").arg(onlyBresenham.size())),
             qPrintable(legend));

    const QImage image = Field().grab().toImage();
    const int h = window_->field().size / 2;
    for (int x = -h; x <= h; ++x) {
      for (int y = -h; y <= h; ++y) {
        const QRect cell = CellInterior(window_->field(), x, y);
        const QString where = QString("cell %1, %2").arg(x).arg(y);
        // Holds in both directions: a cell carries the mark exactly when it is in the set, so a
        // missing mark and a stray one both fail. First is the recorded operation, second the one
        // chosen to compare with.
        QVERIFY2((PixelsNear(image, cell, ToQColor(kOnlyFirstMarkColor)) > 0) ==
                     onlyDda.contains({x, y}),
                 qPrintable(where));
        QVERIFY2((PixelsNear(image, cell, ToQColor(kOnlySecondMarkColor)) > 0) ==
                     onlyBresenham.contains({x, y}),
                 qPrintable(where));
      }
    }

    Trigger(kCmdEndComparison);
    QVERIFY(!window_->writesPanel().legend().isVisible());
    const QImage after = Field().grab().toImage();
    // Ending the comparison must also take the marks out of the picture, not just hide the legend.
    QCOMPARE(PixelsNear(after, after.rect(), ToQColor(kOnlyFirstMarkColor)), 0);
    QCOMPARE(PixelsNear(after, after.rect(), ToQColor(kOnlySecondMarkColor)), 0);
  }

  void exportedImageIsTheFieldCroppedOrTheWholeAreaWithItsOverlays() {
    Drag(-8, -3, 9, 5);
    Trigger(kCmdRemoveHelpLine);
    QTemporaryDir dir;
    const struct {
      int scale;
      bool wholeArea;
      const char* typed;  // the suffix is added when missing
      const char* written;
    } cases[] = {{1, false, "one", "one.png"}, {2, true, "two.png", "two.png"}};
    for (const auto& c : cases) {
      int offered = 0;
      // Without overlays, so that the export can be compared pixel by pixel with the field's own
      // image.
      AnswerImageOptions(c.scale, &offered, c.wholeArea, false);
      AnswerSavePath(dir.filePath(c.typed));
      Trigger(kCmdExportImage);
      // The first round exports at 1 and is offered 2, the starting value. The second exports at 2
      // and is offered 1, which the first round chose. The order of the cases matters to this
      // check.
      QCOMPARE(offered, c.scale == 1 ? 2 : 1);  // the last export's choice is offered
      QImage exported(dir.filePath(c.written));
      QVERIFY2(!exported.isNull(), c.written);
      Field().grab();
      const QImage& field = Field().fieldImage();
      if (c.wholeArea) {
        // The whole area is the field's full image, so only the scale changes its size: here both
        // sides are doubled.
        QCOMPARE(exported.size(), field.size() * c.scale);
        continue;
      }
      // The grid, its labels and margins, without the size text far right.
      const int cs = window_->field().cellSize;
      // Two cells more than the grid, one on each side, and a 20 pixel margin at both ends. For 61
      // cells of 6 pixels that is 20 + 6 * 63 + 20 = 418. The height is cut to the field's where
      // the widget is lower than this square.
      const int side = 20 + cs * (window_->field().size + 2) + 20;
      QCOMPARE(exported.size(), QSize(side, std::min(side, field.height())));
      // QImage treats images of different pixel formats as unequal, and a PNG need not load in the
      // format the field is painted in. Converting first leaves just the pixels to compare.
      QCOMPARE(exported.convertToFormat(QImage::Format_RGB32),
               field.copy(QRect(QPoint(0, 0), exported.size())));
    }

    // A replay's current write, outlined on screen, is in the export too.
    Trigger(kCmdReplayLast);
    Trigger(kCmdToStart);
    // At position 0 no write is current. One step makes the first write current and gives it the
    // outline looked for here.
    Trigger(kCmdStepForward);
    int offered = 0;
    AnswerImageOptions(1, &offered, true, true);
    AnswerSavePath(dir.filePath("replay.png"));
    Trigger(kCmdExportImage);
    const QImage replay(dir.filePath("replay.png"));
    QVERIFY(!replay.isNull());
    QVERIFY(PixelsNear(replay, replay.rect(), ToQColor(kCurrentWriteOutlineColor)) > 0);
    // Whole area at scale 1 has the screen's geometry, so the outline must cover exactly as many
    // pixels in the file as in the grabbed widget.
    QCOMPARE(
        PixelsNear(replay, replay.rect(), ToQColor(kCurrentWriteOutlineColor)),
        PixelsNear(Field().grab().toImage(), Field().rect(), ToQColor(kCurrentWriteOutlineColor)));
  }

  void exportedWritesReadBackLineByLine() {
    // Typed through the dialog so that the line runs out of the grid.
    WhenModal<TemplateDialog>([](TemplateDialog* dialog) {
      // The grid's 61 cells end at x = 30, so a line from 27 to 33 starts inside and leaves
      // through the right edge. A mouse drag could not end on a cell that is not there.
      QTest::keyClicks(Control<QLineEdit>(dialog, kCtlStartX), "27");
      QTest::keyClicks(Control<QLineEdit>(dialog, kCtlStartY), "-1");
      QTest::keyClicks(Control<QLineEdit>(dialog, kCtlEndX), "33");
      QTest::keyClicks(Control<QLineEdit>(dialog, kCtlEndY), "1");
      Control<QPushButton>(dialog, kIdOk)->click();
    });
    Trigger(kCmdDrawDdaLine);
    const std::vector<Write> writes =
        WritesOf([](RasterField& f) { f.DrawLineDDA(27, -1, 33, 1, kBlack); });
    // The source line, the header with the DDA's running point, then each
    // write's own fields and its values.
    QStringList expected{"# DDA Line,\"from (27, -1) to (33, 1)\",#000000,61 x 61 grid,",
                         "number,x,y,colour,inside,xRun,yRun"};
    // Lists the five fields common to the algorithms. The running point's two values are left out;
    // further down they are checked just by the number of commas.
    for (std::size_t k = 0; k < writes.size(); ++k) {
      expected << QString("%1,%2,%3,#000000,%4")
                      .arg(k + 1)
                      .arg(writes[k].x)
                      .arg(writes[k].y)
                      .arg(writes[k].inside ? "inside" : "outside");
    }
    // The column header contains ",inside" itself and so accounts for one match. More than one
    // means that at least one write lies inside; outside appears in no header, so one match is
    // enough there.
    QVERIFY(expected.filter(",outside").size() > 0 && expected.filter(",inside").size() > 1);

    QTemporaryDir dir;
    AnswerSavePath(dir.filePath("writes"));
    QVERIFY(window_->action(kCmdExportWrites)->isEnabled());
    Trigger(kCmdExportWrites);
    QFile file(dir.filePath("writes.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.endsWith("\n"));
    // The final newline is taken off first, or split would return an extra empty line and the
    // count would be one too high.
    const QStringList lines = text.chopped(1).split("\n");
    QCOMPARE(lines.size(), expected.size());
    QCOMPARE(lines[0], expected[0]);
    QCOMPARE(lines[1], expected[1]);
    for (qsizetype k = 2; k < lines.size(); ++k) {
      // The comma added to the expected start closes the fifth field, so a longer word there would
      // not pass. Seven columns make six commas, which shows that both running values are present.
      QVERIFY2(lines[k].startsWith(expected[k] + ","), qPrintable(lines[k]));
      QCOMPARE(lines[k].count(','), 6);
    }

    // The next export offers its usual name in the folder of the last one.
    QString offeredFolder;
    QString offeredName;
    WhenModal<QFileDialog>([&offeredFolder, &offeredName](QFileDialog* dialog) {
      offeredFolder = dialog->directory().absolutePath();
      // Read before the reject closes the dialog. Rejecting means that this second export writes
      // nothing.
      offeredName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
      dialog->reject();
    });
    Trigger(kCmdExportWrites);
    QCOMPARE(offeredFolder, QDir(dir.path()).absolutePath());
    QCOMPARE(offeredName, QString("writes.csv"));
  }

  void anImageBeyondTheLimitIsRefusedBeforeAFileIsChosen() {
    // Made large so that scale 8 exceeds the export limit. The check on the estimate below reports
    // a window that came out too small, instead of letting the test fail for an unclear reason.
    window_->resize(2600, 1500);
    Settle();
    const AreaSize area{Field().width(), Field().height()};
    const ExportEstimate estimate = EstimateImageExport(area, 8);
    QVERIFY2(estimate.bytes > kMaxExportBytes, "the window is too small to test the limit");
    QString warning;
    QString otherDialog;
    int offered = 0;
    WhenModal<QDialog>([&](QDialog* options) {
      offered = options->findChild<QSpinBox*>("scale")->value();
      options->findChild<QSpinBox*>("scale")->setValue(8);
      // The waiter for the next dialog is armed only after this accept. Armed alongside the first
      // one, it too would match QDialog and take the options dialog for itself.
      options->accept();
      // Whatever opens next: the warning, and no file dialog.
      WhenModal<QDialog>([&](QDialog* next) {
        if (auto* box = qobject_cast<QMessageBox*>(next)) {
          warning = box->text();
        } else {
          // Whatever opens that is not a message box leaves its class name here. A file dialog
          // would thus fail the test by name instead of blocking it.
          otherDialog = next->metaObject()->className();
        }
        next->reject();
      });
    });
    Trigger(kCmdExportImage);
    QCOMPARE(otherDialog, QString());
    const int fitting = LargestExportScaleWithin(area, 8, kMaxExportBytes);
    // Scale 8 has just been refused, so the largest fitting one must be below it. It must be at
    // least 1 for the warning to have a scale to suggest.
    QVERIFY(fitting >= 1 && fitting < 8);
    QCOMPARE(warning, QString::fromStdString(ExportRefusalText(estimate, true, fitting)));
    QVERIFY2(warning.contains(QString("Scale %1 fits.").arg(fitting)), qPrintable(warning));
  }

  void aLargeExportShowsItsProgressAndItsCancelWritesNothing() {
    window_->resize(1100, 800);
    Settle();
    const ExportEstimate estimate = EstimateImageExport({Field().width(), Field().height()}, 8);
    // The size has to fall between the two limits: large enough for the progress dialog to appear,
    // but not so large that the export is refused before a file is chosen.
    QVERIFY(estimate.bytes >= kLargeExportBytes && estimate.bytes <= kMaxExportBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("large.png");
    int offered = 0;
    bool progressShown = false;
    AnswerImageOptions(8, &offered);
    AnswerSavePath(path);
    // Three waiters are armed at once, and they sort themselves out by type and time: the QDialog
    // one takes the options and stops, while the other two ignore whatever is not a file or
    // progress dialog.
    WhenModal<QProgressDialog>([&](QProgressDialog* progress) {
      progressShown = progress->objectName() == "exportProgress";
      progress->cancel();
    });
    // A warning after the cancel would be closed here, and noted; the timer
    // ends with the test.
    QString warning;
    // WhenModal would fail the test when no dialog came, and here none should. This timer keeps
    // looking through both exports; being a local, it stops when the test returns.
    QTimer warnings;
    connect(&warnings, &QTimer::timeout, [&warning] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        warning = box->text();
        box->accept();
      }
    });
    warnings.start(10);
    Trigger(kCmdExportImage);
    QVERIFY(progressShown);
    QVERIFY(!QFile::exists(path));
    // Looks at the whole folder and not just the chosen name, so a half-written or temporary file
    // left by the cancelled export would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(warning, QString());

    // Left alone, the same export writes the whole picture: the field's
    // square, cropped, at the scale.
    AnswerImageOptions(8, &offered);
    AnswerSavePath(path);
    Trigger(kCmdExportImage);
    QCOMPARE(warning, QString());
    const int cs = window_->field().cellSize;
    QVERIFY(cs > 0);
    // The reader takes the size from the file's header, which spares decoding the large picture.
    const QSize written = QImageReader(path).size();
    QVERIFY2(written.isValid(), qPrintable(path));
    QCOMPARE(written.height(), static_cast<int>(estimate.height));
    // The estimate is for the whole area. The window is wider than the field's square, so cropping
    // keeps the full height and reduces the width; more than half the height rules out a picture
    // cut far too narrow.
    QVERIFY(written.width() < estimate.width && written.width() > estimate.height / 2);
  }

  void aFailedSaveNamesItsCause() {
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain"));
    // An empty regular file. Used below as if it were a folder, it gives a path whose parent
    // exists but can hold nothing, which must be reported like a missing folder.
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
      QFileDevice::FileError error;
      QString path;
      const char* cause;
    } cases[] = {
        // Qt's kind for ENOSPC, which no test can bring about on a real disk.
        {QFileDevice::ResourceError, dir.filePath("full.png"), "the disk is full"},
        {QFileDevice::OpenError, dir.filePath("missing/f.png"), "the folder does not exist"},
        {QFileDevice::OpenError, dir.filePath("plain/f.png"), "the folder does not exist"},
        {QFileDevice::WriteError, dir.filePath("f.png"), "Qt's own text"},
    };
    for (const auto& c : cases) {
      // An open error is explained by looking at the path's folder. The last case has an existing
      // folder and a plain write error, so Qt's own text has to come through unchanged.
      QCOMPARE(SaveFailureCause(c.error, c.path, "Qt's own text"), QString(c.cause));
    }
    // Real saves into a folder that is not there: an export and a field file.
    QCOMPARE(SavePng(QImage(4, 4, QImage::Format_RGB32), dir.filePath("missing/f.png")),
             QString("the folder does not exist"));
    // Two by two with four pixels: the vector's length has to match width times height.
    const SavedPicture field{2, 2, std::vector<Pixel>(4, 0xFFFFFFFFu), {}};
    QCOMPARE(WriteSavedFieldFile(field, dir.filePath("missing/field.png")),
             QString("the folder does not exist"));
    // Root is not bound by permission bits, so the save would succeed. Skipping here leaves out
    // just the permission case; the checks above have already run.
    if (::geteuid() == 0) QSKIP("run as root, which may write anywhere: no permission to deny");
    // Read and execute without write: the folder can be entered, but no file can be created in it.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString denied = SavePng(QImage(4, 4, QImage::Format_RGB32), dir.filePath("f.png"));
    // Restored before the comparison, because QCOMPARE returns on a mismatch. In a folder without
    // write permission the temporary directory could not delete its contents.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(denied, QString("permission denied"));
  }

  void unwritablePathWarnsAndWritesNoFile() {
    // The writes export is enabled only once an operation has been recorded, so something has to
    // be drawn first.
    Drag(-3, 0, 3, 0);
    QTemporaryDir dir;
    const struct {
      int command;
      const char* name;
    } cases[] = {{kCmdExportImage, "missing/field.png"}, {kCmdExportWrites, "missing/writes.csv"}};
    for (const auto& c : cases) {
      const QString path = dir.filePath(c.name);
      QString warning;
      int offered = 0;
      // Only the image export has an options dialog. Armed for the other command, this waiter
      // would take the file dialog, which is a QDialog as well, and fail on its name.
      if (c.command == kCmdExportImage) AnswerImageOptions(1, &offered);
      AnswerSavePath(path);
      WhenModal<QMessageBox>([&warning](QMessageBox* box) {
        // The text is kept only from a box with the warning icon. Any other kind leaves it empty,
        // and the comparison below fails.
        warning = box->icon() == QMessageBox::Warning ? box->text() : QString();
        box->accept();
      });
      const unsigned revision = window_->teaching().revision();
      Trigger(c.command);
      QCOMPARE(warning, QString("Could not save %1: the folder does not exist").arg(path));
      QVERIFY(!QFile::exists(path));
      QVERIFY(!QFile::exists(dir.filePath("missing")));
      // A failed export must leave the teaching state alone; an equal revision shows that nothing
      // in it was reported as changed.
      QCOMPARE(window_->teaching().revision(), revision);
    }
  }

  void inspectSelectsTheRowsOfACellAndDrawsNothing() {
    // Triggering the tool opens the colour dialog here too. It has to be answered even if only by
    // cancelling, or the trigger would not return.
    AnswerColor(std::nullopt);  // cancelled: the colour stays black
    Trigger(kToolBreCircle);
    Drag(0, 0, 0, 5);  // radius 5: the octants meet on the axes
    QVERIFY(window_->writesDock().isHidden());
    const std::vector<Write> writes =
        WritesOf([](RasterField& f) { f.DrawCircleBresenham(0, 0, 5, kBlack); });
    QList<int> rowsAtTop;
    for (std::size_t k = 0; k < writes.size(); ++k) {
      // The topmost cell, (0, 5), belongs to two octants that meet there. Its rows are the
      // zero-based indexes in the order of writing, already ascending, as SelectedRows returns
      // them.
      if (writes[k].x == 0 && writes[k].y == 5) rowsAtTop << static_cast<int>(k);
    }
    // With a single write on the cell, the test could not show that inspecting selects every row
    // belonging to it.
    QVERIFY(rowsAtTop.size() >= 2);

    Trigger(kCmdInspectCells);
    QVERIFY(window_->action(kCmdInspectCells)->isChecked());
    QCOMPARE(Field().cursor().shape(), Qt::WhatsThisCursor);
    // State taken before the click. An inspecting click must not reach the drawing code, so the
    // record, the field's revision and the help line all have to be the same afterwards.
    const OperationRecord* record = window_->teaching().lastRecord();
    const unsigned fieldRevision = window_->shell().fieldRevision();
    const std::optional<HelpLine> helpLine = window_->shell().helpLine;
    QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(window_->field(), 0, 5));
    QVERIFY(window_->writesDock().isVisible());
    QCOMPARE(SelectedRows(), rowsAtTop);
    QCOMPARE(window_->teaching().lastRecord(), record);  // the shell was not told
    QCOMPARE(window_->shell().fieldRevision(), fieldRevision);
    QCOMPARE(window_->shell().helpLine, helpLine);
    Settle();
    QImage image = Field().grab().toImage();
    QRect around = CellInterior(window_->field(), 0, 5).adjusted(-2, -2, 2, 2);
    QVERIFY(PixelsNear(image, around, ToQColor(kSelectedWriteOutlineColor)) > 0);
    QCOMPARE(PixelsNear(image, image.rect(), ToQColor(kSelectedWriteOutlineColor)),
             PixelsNear(image, around, ToQColor(kSelectedWriteOutlineColor)));

    // A cell nobody wrote selects nothing.
    QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(window_->field(), 1, 1));
    // (1, 1) lies well within the circle of radius 5, which paints just its outline. The click
    // must also clear the selection left by the cell before.
    QCOMPARE(SelectedRows(), QList<int>{});

    // Picking a row in the table marks that write's cell.
    window_->writesPanel().table().selectRow(0);
    // Selected writes are numbered from 1, so row 0 is write 1, while its cell is found at
    // writes[0] below.
    QCOMPARE(window_->teaching().selectedWrite(), std::optional<std::int64_t>(1));
    image = Field().grab().toImage();
    around = CellInterior(window_->field(), writes[0].x, writes[0].y).adjusted(-2, -2, 2, 2);
    QVERIFY(PixelsNear(image, around, ToQColor(kSelectedWriteOutlineColor)) > 0);

    // Unchecked, a drag draws again.
    Trigger(kCmdInspectCells);
    QCOMPARE(Field().cursor().shape(), Qt::ArrowCursor);
    Drag(-3, -3, -3, -1);
    // The record's address says nothing: the new one may take the old one's memory.
    QVERIFY(window_->teaching().lastRecord() != nullptr);
    // The record is therefore compared by value. The drag from (-3, -3) to (-3, -1) spans 2 cells,
    // which is the radius; the tool and colour are still those chosen at the start.
    QVERIFY(window_->teaching().lastRecord()->operation() ==
            (Operation{Algorithm::kBresenhamCircle, Circle{-3, -3, 2}, kBlack}));
  }

  // At the start size an intensity line's cell text, the tool's and the
  // record's do not fit side by side: the record gives way, not the cell.
  void statusBarCutsNotTheCellUnderTheMouse() {
    Trigger(kToolIntensityLine);
    Drag(-18, -10, 20, 3);
    QTest::mouseMove(&Field(), CellPixel(window_->field(), -18, -10));
    // The labels get their new widths when the layout events are handled, so those have to run
    // before any width is measured.
    QApplication::processEvents();
    const QLabel& cell = window_->cellStatus();
    QVERIFY2(cell.text().contains("painted by write 1"), qPrintable(cell.text()));
    // The label must be at least as wide as its text in its own font, which means that the text is
    // shown in full.
    QVERIFY2(cell.width() >= cell.fontMetrics().horizontalAdvance(cell.text()),
             qPrintable(QString("%1 for %2")
                            .arg(cell.width())
                            .arg(cell.fontMetrics().horizontalAdvance(cell.text()))));
    QVERIFY(!window_->recordStatus().isVisible());
    // Sent straight to the widget, because the test has no real pointer to move out of the field.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&Field(), &leave);
    QApplication::processEvents();
    QVERIFY(window_->recordStatus().isVisible());  // room again for it
  }

  void statusBarTellsTheCellUnderTheMouseAndTheRecord() {
    Drag(-2, 1, 2, 1);
    QVERIFY(!window_->recordStatus().text().isEmpty());
    QCOMPARE(window_->recordStatus().text(),
             QString::fromStdString(window_->teaching().RecordStatus()));
    // The far end of the line just drawn, at cell (2, 1), so the text can be checked for both
    // coordinates with different values.
    const QPoint pixel = CellPixel(window_->field(), 2, 1);
    QTest::mouseMove(&Field(), pixel);
    QVERIFY2(window_->cellStatus().text().startsWith("Cell (2, 1)"),
             qPrintable(window_->cellStatus().text()));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&Field(), &leave);
    QCOMPARE(window_->cellStatus().text(), QString());
  }

  void writeNumbersShowInCellsLargeEnoughOnly() {
    const struct {
      const char* size;
      bool numbered;
    } cases[] = {{"21", true}, {"61", false}};
    for (const auto& c : cases) {
      WhenModal<TemplateDialog>([&c](TemplateDialog* dialog) {
        QLineEdit* size = Control<QLineEdit>(dialog, kCtlGridSize);
        // keyClicks inserts at the cursor. Without clearing first, the new digits would join the
        // size already in the field.
        size->clear();
        QTest::keyClicks(size, c.size);
        Control<QPushButton>(dialog, kIdOk)->click();
      });
      Trigger(kCmdSetup);
      // The new grid has another cell size, which is known only after a paint. The drag below
      // turns cells into pixels by it and would otherwise press in the wrong place.
      Field().grab();
      Drag(-3, 1, 3, 1);  // black cells: a number shows in white
      const QImage plain = Field().grab().toImage();
      Trigger(kCmdShowWriteNumbers);
      const QImage numbered = Field().grab().toImage();
      // Too small for numbers: the status bar says why, while they are asked for.
      QVERIFY2(window_->noticeStatus().isVisible() == !c.numbered, c.size);
      if (!c.numbered) {
        QVERIFY2(window_->noticeStatus().text().startsWith("No write numbers: cells of 6 pixels"),
                 qPrintable(window_->noticeStatus().text()));
      }
      // ... and so does the field area, beside the grid.
      const std::optional<PixelBox> noticeBox =
          window_->teachingController().writeNumbersNoticeBox();
      QVERIFY2(noticeBox.has_value() == !c.numbered, c.size);
      if (noticeBox) {
        // The notice has to lie where the picture was free of black before, so the dark pixels
        // found in its box can only be its text.
        QVERIFY(PixelsNear(numbered, ToQRect(*noticeBox), Qt::black) > 0);
        QCOMPARE(PixelsNear(plain, ToQRect(*noticeBox), Qt::black), 0);
      }
      // Switches the numbers off again, so the next case starts as this one did. Both pictures
      // have been taken by now, and the checks below use those.
      Trigger(kCmdShowWriteNumbers);
      QVERIFY(!window_->noticeStatus().isVisible());
      const QRect first = CellInterior(window_->field(), -3, 1);
      // The cell is solid black to begin with, so white pixels found in it afterwards can only be
      // the number.
      QCOMPARE(PixelsNear(plain, first, Qt::white), 0);
      QVERIFY2((PixelsNear(numbered, first, Qt::white) > 0) == c.numbered, c.size);
      if (!c.numbered) {
        // No number in any cell: the grid is as it was.
        const int gridEnd = 20 + window_->field().cellSize * (window_->field().size + 2);
        const QRect grid(0, 0, gridEnd, gridEnd);
        QCOMPARE(numbered.copy(grid), plain.copy(grid));
      }
    }
  }

  void statusBarShowsTheToolAndColourWithASwatch() {
    QCOMPARE(window_->toolStatus().text(), QString("DDA Line, #000000"));
    QVERIFY(window_->toolSwatch().isVisible());
    QCOMPARE(window_->toolSwatch().pixmap().toImage().pixel(4, 4), qRgb(0, 0, 0));

    AnswerColor(kGreen);
    Trigger(kToolBreLine);
    QCOMPARE(window_->toolStatus().text(), QString("BRE Line, #00AA00"));
    // Compared exactly and through Rgb, which turns ColorRef's red-last order into Qt's. The
    // swatch has to show the colour itself, not a shade near it.
    QCOMPARE(window_->toolSwatch().pixmap().toImage().pixel(4, 4), Rgb(kGreen));

    // A tool without a colour of its own shows no swatch.
    Trigger(kToolClipRect);
    QCOMPARE(window_->toolStatus().text(), QString("ClipRect"));
    QVERIFY(!window_->toolSwatch().isVisible());
    // A menu's status tip leaves it in place.
    window_->statusBar()->showMessage("a status tip");
    // A temporary message hides widgets added to a status bar in the normal way; permanent ones
    // stay. This check fails if the tool's label becomes a normal one.
    QVERIFY(window_->toolStatus().isVisible());
  }

  void polygonBeingEnteredShowsItsVerticesAlsoAfterClearAll() {
    // Red sits in ColorRef's low byte, so 0x0000FF becomes (255, 0, 0) in Rgb.
    constexpr ColorRef kRed = 0x0000FF;  // far from the marks' green
    AnswerColor(kRed);
    Trigger(kToolFilledPolygon);
    const std::pair<int, int> vertices[] = {{-6, -4}, {6, -4}, {6, 5}, {-6, 5}};
    for (const auto& [x, y] : vertices) Click(x, y);
    QCOMPARE(window_->polygonStatus().text(),
             QString("Filled polygon: 4 vertices; the right button closes it"));
    QVERIFY(window_->polygonStatus().isVisible());

    const auto marked = [this](const QImage& image, int x, int y) {
      // In the cell, or round it where the cell is too small for a dot.
      const QRect around = CellInterior(window_->field(), x, y).adjusted(-2, -2, 2, 2);
      return PixelsNear(image, around, ToQColor(kPolygonVertexMarkColor)) > 0;
    };
    // Clears the painted outline but not the polygon being entered. Whatever mark is found at a
    // vertex afterwards comes from the vertices still remembered and not from old cells.
    Trigger(kCmdClearAll);
    const QImage cleared = Field().grab().toImage();
    for (const auto& [x, y] : vertices) {
      QVERIFY2(marked(cleared, x, y), qPrintable(QString("vertex %1, %2").arg(x).arg(y)));
    }
    // (0, -4) lies on the edge from (-6, -4) to (6, -4), halfway between two vertices.
    QVERIFY(!marked(cleared, 0, -4));  // the outline's cells are no vertices

    // The right button closes and fills: the marks and the text go.
    QTest::mouseClick(&Field(), Qt::RightButton, {}, CellPixel(window_->field(), -6, 5));
    const QImage closed = Field().grab().toImage();
    QCOMPARE(PixelsNear(closed, closed.rect(), ToQColor(kPolygonVertexMarkColor)), 0);
    // (0, 0) is inside the rectangle of the four vertices, so red there shows that the polygon was
    // filled from them, even though its outline had been cleared.
    QCOMPARE(closed.pixel(CellPixel(window_->field(), 0, 0)), Rgb(kRed));
    QVERIFY(!window_->polygonStatus().isVisible());
  }

  void writesPanelNeverMakesTheCellsSmaller() {
    const QRect screen = window_->screen()->availableGeometry();
    const struct {
      const char* what;
      int width;       // the window's outer width
      bool atTheEdge;  // its right edge on the screen's
      bool floating;
    } cases[] = {
        {"room to grow: docked beside the field", screen.width() / 2, false, false},
        {"at the screen's edge: floating over the window", kWindowWidth, true, true},
    };
    for (const auto& c : cases) {
      // resize takes the size without the frame, while the cases give the outer width. With 8
      // pixels of frame, an outer width of 600 needs a resize to 592.
      const QSize frame = window_->frameGeometry().size() - window_->size();
      window_->resize(c.width - frame.width(), window_->height());
      // QRect's right() is the last pixel inside, hence the + 1. On a screen from 0 to 1279, a
      // window 600 wide goes to 680 and covers 680 to 1279, leaving no room to grow to the right.
      window_->move(c.atTheEdge ? screen.right() + 1 - c.width : screen.left(), screen.top());
      QTRY_COMPARE(window_->frameGeometry().width(), c.width);
      Settle();
      const int cellSize = window_->field().cellSize;
      const int width = window_->width();

      Trigger(kCmdWritesPanel);
      QTRY_VERIFY(window_->writesDock().isVisible());
      Settle();
      QVERIFY2(window_->field().cellSize >= cellSize, c.what);
      QVERIFY2(window_->writesDock().isFloating() == c.floating, c.what);
      // Docked, the panel must be paid for by a wider window; floating, the window must keep its
      // width. Either way the field's cells stay at least as large as before.
      QVERIFY2((window_->width() > width) == !c.floating, c.what);

      // Closed, it gives the room back.
      Trigger(kCmdWritesPanel);
      QTRY_VERIFY(!window_->writesDock().isVisible());
      QTRY_COMPARE(window_->width(), width);
    }
  }

  void thePanelFloatedForRoomDocksWhenTheUserDocksIt() {
    // At the screen's edge the panel floats over the window.
    const QRect screen = window_->screen()->availableGeometry();
    window_->move(screen.right() + 1 - window_->frameGeometry().width(), screen.top());
    QTRY_COMPARE(window_->frameGeometry().right(), screen.right());
    Trigger(kCmdWritesPanel);
    QTRY_VERIFY(window_->writesDock().isVisible());
    QVERIFY(window_->writesDock().isFloating());

    // What the dock's button and a double click on its title do. Twice:
    // floated again by the user, it docks again as well.
    for (int cycle = 0; cycle < 2; ++cycle) {
      window_->writesDock().setFloating(false);
      Settle();
      QVERIFY(window_->writesDock().isVisible());
      // The panel was floated for want of room, and there is still none. Docking it by hand must
      // hold, and not be undone by the same rule when the layout settles.
      QVERIFY(!window_->writesDock().isFloating());
      QCOMPARE(window_->dockWidgetArea(&window_->writesDock()), Qt::RightDockWidgetArea);
      QVERIFY(window_->action(kCmdWritesPanel)->isChecked());
      window_->writesDock().setFloating(true);
      Settle();
      QVERIFY(window_->writesDock().isVisible());
    }
  }

  void panelsKeepTheCellsAndTheStateOfAMaximisedWindow() {
    const QRect screen = window_->screen()->availableGeometry();
    const struct {
      const char* what;
      bool openedBeforeMaximising;  // the first panel, in a window with room
      std::vector<int> panels;      // opened in this order
    } cases[] = {
        {"Writes, then Algorithm", false, {kCmdWritesPanel, kCmdAlgorithmPanel}},
        {"Algorithm, then Writes", false, {kCmdAlgorithmPanel, kCmdWritesPanel}},
        {"Writes opened before maximising", true, {kCmdWritesPanel, kCmdAlgorithmPanel}},
    };
    for (const auto& c : cases) {
      // Each case needs a window that was never maximised and has no panels, so the one from init
      // or from the case before is replaced. References to docks must be taken after this.
      window_ = std::make_unique<MainWindow>();
      window_->show();
      QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
      // Half the screen wide: room for the first panel beside it.
      window_->resize(screen.width() / 2, window_->height());
      window_->move(screen.topLeft());
      QTRY_COMPARE(window_->width(), screen.width() / 2);
      Settle();
      // Counts the panels already opened, and the later loop goes on from there. When Writes was
      // opened before maximising, it is 1 and only Algorithm is still to open; otherwise both are.
      std::size_t opened = 0;
      if (c.openedBeforeMaximising) {
        Trigger(c.panels[opened++]);
        Settle();
        QVERIFY2(!window_->writesDock().isFloating(), c.what);  // the window grew for it
      }
      window_->showMaximized();
      QTRY_VERIFY(window_->isMaximized());
      // The state can change before the new geometry arrives, so the width is awaited as well.
      // Nine tenths of the screen, 1152 of 1280 for example, leaves some tolerance for the window
      // manager.
      QTRY_VERIFY(window_->frameGeometry().width() > screen.width() * 9 / 10);
      Settle();
      const QSize maximised = window_->size();
      const int cellSize = window_->field().cellSize;

      for (; opened < c.panels.size(); ++opened) Trigger(c.panels[opened]);
      Settle();
      Settle();
      QDockWidget& writes = window_->writesDock();
      QDockWidget& algorithm = window_->algorithmDock();
      QVERIFY2(writes.isVisible() && algorithm.isVisible(), c.what);
      QVERIFY2(window_->action(kCmdWritesPanel)->isChecked(), c.what);
      QVERIFY2(window_->action(kCmdAlgorithmPanel)->isChecked(), c.what);
      // Each panel in sight: neither lies over the other, frame included.
      const auto onScreen = [](const QDockWidget& dock) {
        // A floating dock is a window of its own, so its frame geometry is in screen coordinates
        // already. A docked one is placed relative to the main window and has to be mapped before
        // the two can be compared.
        return dock.isFloating() ? dock.frameGeometry()
                                 : QRect(dock.mapToGlobal(QPoint(0, 0)), dock.size());
      };
      QVERIFY2(!onScreen(writes).intersects(onScreen(algorithm)), c.what);
      QVERIFY2(window_->field().cellSize >= cellSize,
               qPrintable(QString("%1: cells of %2 px became %3")
                              .arg(c.what)
                              .arg(cellSize)
                              .arg(window_->field().cellSize)));

      // Closing them leaves the window as it is.
      Trigger(kCmdWritesPanel);
      Trigger(kCmdAlgorithmPanel);
      QTRY_VERIFY(writes.isHidden() && algorithm.isHidden());
      // Gives a late resize or a change of state time to arrive, so that the checks below do not
      // pass merely by coming too early.
      QTest::qWait(50);
      QVERIFY2(window_->isMaximized(), c.what);
      QCOMPARE(window_->size(), maximised);
    }
  }

  void f1OpensTheGuideAndEveryViewItemHasAStatusTip() {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    QTest::keyClick(window_.get(), Qt::Key_F1);
    // Removed before the first check, since a failing check returns and would leave the handler
    // pointing at a catcher that no longer exists.
    QDesktopServices::unsetUrlHandler("file");
    // Shown in a window of the program's own, not handed to the desktop,
    // which may know no program for Markdown.
    QVERIFY(catcher.opened.isEmpty());
    QTextBrowser* guide = window_->guideBrowser();
    QVERIFY(guide != nullptr && guide->isVisible() && guide->isWindow());
    QVERIFY2(guide->source().toLocalFile().endsWith("docs/guide.md"),
             qPrintable(guide->source().toString()));
    QVERIFY(guide->document()->toPlainText().startsWith("Velnor user's guide"));
    QVERIFY(guide->document()->toPlainText().contains("750 × 500"));
    // Its pictures, found beside the guide.
    const QVariant picture =
        guide->document()->resource(QTextDocument::ImageResource, QUrl("images/field.png"));
    QVERIFY(picture.isValid() && !picture.value<QImage>().isNull());
    // The guide's own links lead to its headings.
    emit guide->anchorClicked(QUrl("#the-field"));  // as a click on it does
    // The guide opens at its top, where the scroll bar stands at 0. A larger value shows that the
    // link to the heading moved it.
    QVERIFY(guide->verticalScrollBar()->value() > 0);
    guide->close();

    Drag(0, 0, 6, 2);  // a DDA line: the Compare submenu has a sibling
    // Emitted by hand, as opening the submenu would do, so that its entries are up to date before
    // they are added to the list.
    emit window_->action(kCmdCompareWith)->menu()->aboutToShow();
    QList<QAction*> items = window_->viewMenu().actions();
    items << window_->action(kCmdCompareWith)->menu()->actions();
    for (QAction* item : items) {
      if (item->isSeparator()) continue;
      QVERIFY2(!item->statusTip().isEmpty(), qPrintable(item->text()));
      item->showStatusText(window_.get());  // as the menu does on a highlight
      QCOMPARE(window_->statusBar()->currentMessage(), item->statusTip());
    }
  }

 private:
  // Looks the field up through window_ each time, so the helpers still act on the right widget
  // after a test has replaced the window.
  FieldWidget& Field() { return window_->fieldWidget(); }
  // Acts through the menu's QAction, as a click on the item would. If that opens a modal dialog,
  // the call returns only once the dialog has closed, so the answer has to be armed beforehand.
  void Trigger(int command) { window_->action(command)->trigger(); }
  // Lets a dock that was just shown take its place, so the field has its size.
  void Settle() {
    // Events come first, so that the layout is final, and then the grab paints the field at its
    // new size. The cell size that CellPixel reads comes from that paint.
    QApplication::processEvents();
    Field().grab();
  }

  void Click(int x, int y) {
    const QPoint pixel = CellPixel(window_->field(), x, y);
    QTest::mousePress(&Field(), Qt::LeftButton, {}, pixel);
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, pixel);
  }

  void Drag(int x0, int y0, int x1, int y1) {
    // Both pixels are worked out before the press, so a change of layout during the drag cannot
    // shift the end. With 61 cells of 6 pixels, cell (0, 0) is at 21 + 6 * 31 + 2 = 209 on both
    // axes, and cell (7, 3) is at (251, 191), y growing upwards in cells.
    const QPoint press = CellPixel(window_->field(), x0, y0);
    const QPoint release = CellPixel(window_->field(), x1, y1);
    QTest::mousePress(&Field(), Qt::LeftButton, {}, press);
    QTest::mouseMove(&Field(), release);
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, release);
  }

  QList<int> SelectedRows() {
    QList<int> rows;
    for (const QModelIndex& index :
         window_->writesPanel().table().selectionModel()->selectedRows()) {
      rows << index.row();
    }
    // The selection model promises no particular order; sorting lets the tests compare with lists
    // in the order of writing.
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  QStringList CompareItems() {
    QMenu* menu = window_->action(kCmdCompareWith)->menu();
    // The entries depend on the last operation, so the menu gets the signal it would receive on
    // opening before they are read.
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* item : menu->actions()) texts << item->text();
    return texts;
  }

  void ChooseComparison(const QString& sibling) {
    QMenu* menu = window_->action(kCmdCompareWith)->menu();
    emit menu->aboutToShow();
    for (QAction* item : menu->actions()) {
      if (item->text() == sibling) item->trigger();
    }
    // If no entry has the given text, nothing is triggered and this fails. A failing check returns
    // from the helper alone; the calling test then goes on to its own checks.
    QVERIFY(window_->teaching().comparison() != nullptr);
    Settle();
  }

  // Every cell's pixel in the picture is the expected field's colour.
  void ExpectCellsLike(const QImage& image, const RasterField& expected) {
    const int h = expected.size / 2;
    for (int y = -h; y <= h; ++y) {
      for (int x = -h; x <= h; ++x) {
        // One pixel in the middle of each cell is enough: it avoids the grid lines and the
        // outlines drawn round a cell. The comparison is exact and includes the empty cells, so
        // paint in a wrong place is noticed too.
        QVERIFY2(image.pixel(CellPixel(window_->field(), x, y)) == Rgb(expected.GetCell(x, y)),
                 qPrintable(QString("pixel of cell %1, %2").arg(x).arg(y)));
      }
    }
  }

  // Owned here and set anew by init for each test; a test may also put a fresh window in its
  // place.
  std::unique_ptr<MainWindow> window_;
};

// Creates the QApplication and runs the slots of the class. The moc file has to be included below
// because the Q_OBJECT classes are defined in this source and not in a header.
QTEST_MAIN(TeachingGuiTest)
#include "teaching_gui_test.moc"
