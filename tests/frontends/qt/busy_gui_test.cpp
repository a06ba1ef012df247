// The window while an operation runs long: the scan-line fill's pauses let
// it repaint, so the spans appear one by one; input that would start another
// operation waits for the fill to end; Esc finishes the fill at once with the
// same cells.
#include <QApplication>
#include <QImage>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "field/raster_field.h"
#include "frontends/qt/field_widget.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/qt_conversions.h"
#include "gui_driver.h"
#include "polygon/polygon_input.h"
#include "shell/commands.h"
#include "teaching/view_menu.h"

using namespace velnor;

namespace {

constexpr ColorRef kGreen = 0x00AA00;

// A triangle over most of the start-up field: 41 rows, 41 pauses.
constexpr Vertex kTriangle[] = {{-20, 20}, {20, 20}, {0, -20}};

}  // namespace

class BusyGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    Field().grab();  // the mouse needs a paint's cell size
  }
  void cleanup() { window_.reset(); }

  void fillShowsItsSpansOneByOneAndClicksMeanwhileWaitForIt() {
    std::vector<QImage> pictures;
    bool busyCursor = false;
    bool clicked = false;
    const int rendersBefore = Field().renderCount();
    int rendersWhileBusy = 0;
    WhileBusy([&] {
      busyCursor = busyCursor || QApplication::overrideCursor() != nullptr;
      rendersWhileBusy = Field().renderCount() - rendersBefore;
      if (pictures.empty() || pictures.back() != Field().fieldImage()) {
        pictures.push_back(Field().fieldImage().copy());
      }
      if (!clicked) {
        // The first vertex of the next polygon: it must wait for this fill.
        clicked = true;
        QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(-30, -30));
      }
    });
    EnterAndCloseTriangle();

    QVERIFY2(pictures.size() >= 3, "the spans did not appear one by one");
    QVERIFY(rendersWhileBusy >= 2);
    QVERIFY(busyCursor);
    QVERIFY(!window_->busy().busy());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    ExpectTriangleFilled();
    // Not during the fill: the fill's list closed and emptied, and the click
    // is still waiting in the event queue.
    QCOMPARE(window_->teaching().polygons().filledPolygonCount(), 0);
    QCOMPARE(window_->teaching().lastRecord()->operation().algorithm,
             Algorithm::kFilledPolygonClosing);
    // Then it lands as the first vertex of a new polygon.
    QTRY_COMPARE(window_->teaching().polygons().filledPolygonCount(), 1);
    const PolygonVertex& vertex = window_->teaching().polygons().filledPolygon()[0];
    QCOMPARE(vertex.x, -30);
    QCOMPARE(vertex.y, -30);
  }

  void escFinishesTheFillWithoutPausesAndTheSameCells() {
    int rendersAtEsc = -1;
    int rendersAfterEsc = -1;
    WhileBusy([&] {
      if (rendersAtEsc < 0 && Field().renderCount() > 1) {
        rendersAtEsc = Field().renderCount();
        QTest::keyClick(window_.get(), Qt::Key_Escape);
      } else if (rendersAtEsc >= 0) {
        rendersAfterEsc = Field().renderCount();
      }
    });
    EnterAndCloseTriangle();

    QVERIFY(rendersAtEsc > 0);
    // No pause after Esc: the event loop did not run again during the fill.
    QCOMPARE(rendersAfterEsc, -1);
    ExpectTriangleFilled();
  }

  void longComparisonShowsProgressAndIsDroppedOnCancel() {
    // Long enough to outlast the progress delay many times over.
    const Operation line{Algorithm::kDdaLine, Line{-(1 << 28), 0, 1 << 28, 1}, 0x0000FF};
    window_->teaching().field().Run(line);
    QString shownText;
    auto* cancel = new QTimer(window_.get());
    QObject::connect(cancel, &QTimer::timeout, [&, cancel] {
      if (QProgressDialog* dialog = window_->progressDialog()) {
        shownText = dialog->labelText();
        cancel->stop();
        dialog->cancel();
      }
    });
    cancel->start(20);
    window_->teachingController().OnCommand(kCmdCompareFirst);  // with Bresenham line

    QCOMPARE(
        shownText,
        QString("Comparing with %1...").arg(FromUtf8(AlgorithmName(Algorithm::kBresenhamLine))));
    QCOMPARE(window_->teaching().comparison(), nullptr);
    QCOMPARE(window_->progressDialog(), nullptr);
    // The drawing itself stands.
    QCOMPARE(window_->teaching().lastRecord()->operation(), line);
  }

 private:
  FieldWidget& Field() { return window_->fieldWidget(); }
  QPoint CellPixel(int x, int y) { return driver::CellPixel(window_->field(), x, y); }

  // Runs probe every few milliseconds while the window is busy.
  void WhileBusy(std::function<void()> probe) {
    probe_ = std::move(probe);
    timer_ = std::make_unique<QTimer>();
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
      if (window_->busy().busy()) probe_();
    });
    timer_->start(3);
  }

  void EnterAndCloseTriangle() {
    driver::AnswerColor(kGreen);
    window_->action(kToolFilledPolygon)->trigger();
    for (const Vertex& v : kTriangle)
      QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(v.x, v.y));
    QTest::mouseMove(&Field(), CellPixel(kTriangle[2].x, kTriangle[2].y));
    QTest::mouseClick(&Field(), Qt::RightButton, {}, CellPixel(29, 29));
    timer_->stop();
  }

  void ExpectTriangleFilled() {
    RasterField expected;
    expected.SetSpanPause(std::chrono::milliseconds(0));
    PolygonInput polygons(expected);
    for (const Vertex& v : kTriangle) polygons.AddFilledPolygonVertex(v.x, v.y, kGreen, 0);
    polygons.AddFilledPolygonVertex(kTriangle[2].x, kTriangle[2].y, kGreen, 1);
    const RasterField& field = window_->field();
    Field().grab();
    const QImage& image = Field().fieldImage();
    for (int y = -30; y <= 30; ++y) {
      for (int x = -30; x <= 30; ++x) {
        QVERIFY2(field.GetCell(x, y) == expected.GetCell(x, y),
                 qPrintable(QString("cell %1, %2").arg(x).arg(y)));
        QVERIFY(image.pixel(CellPixel(x, y)) == driver::Rgb(expected.GetCell(x, y)));
      }
    }
    QCOMPARE(expected.GetCell(0, 0), kGreen);
  }

  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<QTimer> timer_;
  std::function<void()> probe_;
};

QTEST_MAIN(BusyGuiTest)
#include "busy_gui_test.moc"
