// The "Algorithm" panel, the structures drawn over the field during a
// replay, the algorithm's columns in the Writes table, and Predict mode, in
// the real main window under QTest. Each structure is looked for in the
// grabbed picture, in its own colour, where the geometry puts it; and the
// whole picture of every kind of overlay is compared with the shared
// painter's, pixel for pixel.
#include <QAbstractItemModel>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <cstring>
#include <memory>
#include <set>

#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "frontends/qt/algorithm_panel.h"
#include "frontends/qt/field_widget.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/qt_conversions.h"
#include "frontends/qt/writes_panel.h"
#include "gui_driver.h"
#include "shell/commands.h"
#include "teaching/algorithms/scan_fill.h"
#include "teaching/overlay_painter.h"
#include "teaching/view_menu.h"

using namespace velnor;
using namespace driver;

namespace {

constexpr ColorRef kBlack = 0x000000;

bool Near(QRgb pixel, const QColor& color) {
  return std::abs(qRed(pixel) - color.red()) < 40 && std::abs(qGreen(pixel) - color.green()) < 40 &&
         std::abs(qBlue(pixel) - color.blue()) < 40;
}

int PixelsNear(const QImage& image, const QRect& rect, ColorRef color) {
  const QColor wanted = ToQColor(color);
  int count = 0;
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) count += Near(image.pixel(x, y), wanted);
  }
  return count;
}

QRect ToRect(const PixelBox& box) {
  return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
}

// Where the painter asks for text: the front-ends draw it in fonts of their
// own, so these boxes are left out of a comparison of pixels.
class TextBoxes final : public WriteNumberHook {
 public:
  void DrawWriteNumber(const PixelBox& interior, std::string_view, ColorRef) override {
    boxes.push_back(ToRect(interior));
  }
  bool Contain(QPoint p) const {
    for (const QRect& box : boxes) {
      if (box.contains(p)) return true;
    }
    return false;
  }
  std::vector<QRect> boxes;
};

// The overlay-heavy pictures the field is compared in.
enum class Scene {
  kClippedLine,
  kClippedPolygon,
  kScanFill,
  kFloodFill,
  kComparison,
  kInspectedCell,
  kProbe,
  kPolygonVertices,
};

using OverlayKinds = std::set<OverlayKind>;

}  // namespace

Q_DECLARE_METATYPE(Scene)
Q_DECLARE_METATYPE(OverlayKinds)

class AlgorithmGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<MainWindow>();
    // Room for both panels beside cells large enough to look at.
    window_->resize(1200, 800);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Field().grab();
  }
  void cleanup() { window_.reset(); }

  void panelLightsTheStepOfTheReplaysWriteAndTheTableShowsItsValues() {
    Tool(kToolBreLine);
    Drag(0, 0, 6, 3);
    QVERIFY(!window_->algorithmDock().isVisible());
    Trigger(kCmdAlgorithmPanel);
    QVERIFY(window_->algorithmDock().isVisible());
    QVERIFY(window_->action(kCmdAlgorithmPanel)->isChecked());
    AlgorithmPanel& panel = window_->algorithmPanel();
    QCOMPARE(panel.title().text(), QString("Bresenham line"));
    QCOMPARE(panel.steps().size(), 4);

    Trigger(kCmdReplayLast);
    Trigger(kCmdToStart);
    QCOMPARE(panel.write().text(), QString("Before write 1 of 7"));
    for (int k = 0; k < 3; ++k) Trigger(kCmdStepForward);
    QCOMPARE(panel.write().text(), QString("Write 3 of 7 at (2, 1)"));
    QCOMPARE(panel.decision().text(),
             QString::fromUtf8("e = -6 < 0: keep y; e becomes -6 + 2·minor = 0"));
    QVERIFY(panel.isLit(3) && !panel.isLit(2) && !panel.isLit(1));
    QVERIFY(panel.steps()[3]->font().bold() && !panel.steps()[2]->font().bold());
    Trigger(kCmdStepForward);  // write 4 steps y as well
    QVERIFY(panel.isLit(2) && panel.isLit(3));

    // The table's own columns, with write 2's and 3's values.
    const QAbstractItemModel* model = window_->writesPanel().table().model();
    QCOMPARE(model->columnCount(), 7);
    QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QString("e"));
    QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QString("minorStep"));
    QCOMPARE(model->index(1, 5).data().toString(), QString("-6"));
    QCOMPARE(model->index(1, 6).data().toString(), QString("1"));
    QCOMPARE(model->index(2, 5).data().toString(), QString("0"));

    // Closed by its own button, the item follows.
    window_->algorithmDock().close();
    QVERIFY(!window_->action(kCmdAlgorithmPanel)->isChecked());
  }

  void clippedLineShowsTheNineRegionsAndBothOutcodes() {
    DrawClippedLine();
    const QImage image = Replayed(2);
    int regions = 0;
    int outcodes = 0;
    for (const Overlay& o : window_->teachingController().Overlays()) {
      if (o.kind == OverlayKind::kClipRegion) {
        ++regions;
        QVERIFY2(PixelsNear(image, ToRect(o.box), kClipRegionColor) > 0,
                 qPrintable(FromUtf8(o.text)));
      }
      if (o.kind == OverlayKind::kOutcode) {
        ++outcodes;
        // The label stands just above the end's cell.
        QVERIFY(PixelsNear(image, ToRect(o.box).adjusted(-8, -16, 8, 0), kOutcodeColor) > 0);
      }
    }
    QCOMPARE(regions, 9);
    QCOMPARE(outcodes, 2);
    QVERIFY(!window_->algorithmPanel().context().text().isEmpty());
  }

  void clippedPolygonShowsThePolygonAfterEachBoundary() {
    DrawClippedTriangle();
    const QImage image = Replayed(30);
    int polygons = 0;
    for (const Overlay& o : window_->teachingController().Overlays()) {
      if (o.kind != OverlayKind::kClipPolygon) continue;
      ++polygons;
      QPolygon outline;
      for (const PixelPoint& p : o.points) outline << QPoint(p.x, p.y);
      QVERIFY2(PixelsNear(image, outline.boundingRect().adjusted(-2, -2, 2, 2), o.color) > 0,
               qPrintable(FromUtf8(o.text)));
    }
    QCOMPARE(polygons, 4);  // left, top, right, bottom
  }

  void scanFillShowsTheActiveEdgesAndTheSpanOfItsRow() {
    EnterTriangle(true);
    // A write of a row the fill crosses, well inside the triangle: a span
    // wide enough to show beside the current write's outline.
    Replayed(1);
    const RecordTrace* trace = window_->teachingController().lastTrace();
    QVERIFY(trace != nullptr && trace->status == TraceStatus::kTraced);
    std::int64_t wide = 0;
    for (std::int64_t k = 1; k <= trace->writes() && wide == 0; ++k) {
      const StepState state = trace->StateOf(k);
      const auto* row = state.As<ScanFillRow>();
      if (row != nullptr && !row->horizontalEdge && row->spanLast - row->spanFirst >= 6) wide = k;
    }
    QVERIFY(wide > 0);
    const QImage image = Replayed(static_cast<int>(wide));
    int spans = 0;
    int edges = 0;
    for (const Overlay& o : window_->teachingController().Overlays()) {
      if (o.kind == OverlayKind::kSpan) {
        ++spans;
        QVERIFY(PixelsNear(image, ToRect(o.box).adjusted(-1, -1, 1, 1), kSpanColor) > 0);
      }
      if (o.kind == OverlayKind::kActiveEdge) {
        ++edges;
        QCOMPARE(o.points.size(), std::size_t{2});
        const QRect along =
            QRect(QPoint(o.points[0].x, o.points[0].y), QPoint(o.points[1].x, o.points[1].y))
                .normalized()
                .adjusted(-2, -2, 2, 2);
        QVERIFY(PixelsNear(image, along, kActiveEdgeColor) > 0);
      }
    }
    QCOMPARE(spans, 1);
    QCOMPARE(edges, 2);
  }

  void floodFillShowsTheCellsWaitingOnItsStack() {
    FillCircle();
    const QImage image = Replayed(12);
    int frontier = 0;
    for (const Overlay& o : window_->teachingController().Overlays()) {
      if (o.kind != OverlayKind::kFloodFrontier) continue;
      ++frontier;
      QVERIFY(PixelsNear(image, ToRect(o.box), kFloodFrontierColor) > 0);
    }
    QVERIFY(frontier > 0);
    // Without a replay nothing of the kind is drawn.
    Trigger(kCmdEndReplay);
    for (const Overlay& o : window_->teachingController().Overlays()) {
      QVERIFY(o.kind != OverlayKind::kFloodFrontier);
    }
  }

  void predictModeJudgesEachClickMovesOnAndKeepsTheScore() {
    Tool(kToolBreLine);
    Drag(0, 0, 6, 3);
    Trigger(kCmdPredict);
    QVERIFY(window_->action(kCmdPredict)->isChecked());
    QVERIFY(window_->teaching().replaying() && !window_->teaching().playing());
    QVERIFY(window_->algorithmDock().isVisible());
    QCOMPARE(Field().cursor().shape(), Qt::PointingHandCursor);
    AlgorithmPanel& panel = window_->algorithmPanel();
    QCOMPARE(panel.predict().text(), QString("Click the cell you expect write 1 to paint."));

    const unsigned fieldRevision = window_->shell().fieldRevision();
    QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(window_->field(), 0, 0));
    QCOMPARE(window_->teaching().replayPosition(), 1);
    QVERIFY(panel.predict().text().startsWith("Right: write 1 painted (0, 0)."));
    QCOMPARE(panel.score().text(), QString("Score: 1 of 1 right"));

    QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(window_->field(), 1, 0));
    QCOMPARE(window_->teaching().replayPosition(), 2);
    QVERIFY2(panel.predict().text().startsWith(QString::fromUtf8(
                 "Wrong: you chose (1, 0); write 2 painted (1, 1). Why: e = 0 ≥ 0: step y")),
             qPrintable(panel.predict().text()));
    QVERIFY(panel.predict().text().endsWith("Click the cell you expect write 3 to paint."));
    QCOMPARE(panel.score().text(), QString("Score: 1 of 2 right"));
    // The table keeps the next answers to itself.
    const QAbstractItemModel* model = window_->writesPanel().table().model();
    QCOMPARE(model->index(1, 1).data().toString(), QString("1"));
    QCOMPARE(model->index(2, 1).data().toString(), QString("?"));
    // The clicks were answers: nothing was drawn.
    QCOMPARE(window_->shell().fieldRevision(), fieldRevision);

    Trigger(kCmdEndReplay);
    QVERIFY(!window_->action(kCmdPredict)->isChecked());
    QCOMPARE(Field().cursor().shape(), Qt::ArrowCursor);
  }

  void overlaysArePaintedAsTheSharedPainterPaintsThem_data() {
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<OverlayKinds>("kinds");
    using K = OverlayKind;
    QTest::newRow("clipped line") << Scene::kClippedLine
                                  << OverlayKinds{K::kClipRegion, K::kOutcode, K::kCurrentWrite};
    QTest::newRow("clipped polygon") << Scene::kClippedPolygon << OverlayKinds{K::kClipPolygon};
    QTest::newRow("scan fill") << Scene::kScanFill << OverlayKinds{K::kSpan, K::kActiveEdge};
    QTest::newRow("flood fill") << Scene::kFloodFill << OverlayKinds{K::kFloodFrontier};
    QTest::newRow("comparison") << Scene::kComparison
                                << OverlayKinds{K::kOnlyFirstMark, K::kOnlySecondMark};
    QTest::newRow("inspected cell") << Scene::kInspectedCell << OverlayKinds{K::kSelectedWrite};
    QTest::newRow("probe") << Scene::kProbe << OverlayKinds{K::kProbe};
    QTest::newRow("polygon vertices") << Scene::kPolygonVertices << OverlayKinds{K::kPolygonVertex};
  }

  // The field shows the controller's overlays exactly as the overlay painter
  // every front-end shares paints them over the field's picture (the Win32
  // program and the page show that picture), outside the boxes it hands to
  // the text hook. Write numbers are off; the help line is removed.
  void overlaysArePaintedAsTheSharedPainterPaintsThem() {
    QFETCH(Scene, scene);
    QFETCH(OverlayKinds, kinds);
    SetUp(scene);
    const QImage shown = Field().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage field = Field().fieldImage();
    QCOMPARE(shown.size(), field.size());
    QVERIFY(!window_->shell().HelpLineToStroke());

    const std::vector<Overlay> overlays = window_->teachingController().Overlays();
    std::set<OverlayKind> shownKinds;
    for (const Overlay& o : overlays) shownKinds.insert(o.kind);
    for (const OverlayKind kind : kinds) QVERIFY(shownKinds.contains(kind));
    QVERIFY(!shownKinds.contains(OverlayKind::kWriteNumber));

    PixelSurface expected(field.width(), field.height());
    for (int y = 0; y < field.height(); ++y) {
      std::memcpy(expected.pixels() + static_cast<std::ptrdiff_t>(y) * field.width(),
                  field.constScanLine(y), static_cast<std::size_t>(field.width()) * 4);
    }
    TextBoxes text;
    PaintOverlays(expected, overlays, &text);
    int marked = 0;  // pixels the overlays changed
    int differ = 0;
    QPoint first;
    for (int y = 0; y < field.height(); ++y) {
      const auto* seen = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
      const auto* bare = reinterpret_cast<const QRgb*>(field.constScanLine(y));
      for (int x = 0; x < field.width(); ++x) {
        if (text.Contain(QPoint(x, y))) continue;
        const Pixel want = expected.PixelAt(x, y);
        marked += want != bare[x];
        if (seen[x] != want && differ++ == 0) first = QPoint(x, y);
      }
    }
    QVERIFY(marked > 0);
    QVERIFY2(differ == 0, qPrintable(QString("%1 pixels differ, the first at (%2, %3)")
                                         .arg(differ)
                                         .arg(first.x())
                                         .arg(first.y())));
  }

  // A press Predict took stays Predict's until the button comes up: Esc with
  // the button held ends the mode, and the drag and release that follow
  // neither draw a line from where the stroke before began nor drag that
  // stroke's help line along.
  void aPressPredictTookDrawsNothingWhenEscEndsTheModeMidDrag() {
    Drag(0, 0, 5, 2);  // the start tool, DDA Line in black
    const OperationRecord* stroke = window_->teaching().lastRecord();
    QVERIFY(stroke != nullptr);
    const std::uint64_t strokeId = stroke->id();
    const unsigned fieldRevision = window_->shell().fieldRevision();
    const std::vector<ColorRef> drawn = Cells();

    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(window_.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(window_->action(kCmdPredict)->isChecked());
    const std::optional<HelpLine> helpLine = window_->shell().helpLine;
    QVERIFY(helpLine.has_value());
    QTest::mousePress(&Field(), Qt::LeftButton, {}, CellPixel(window_->field(), 1, 0));
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QVERIFY(!window_->teaching().replaying());
    QCOMPARE(Field().cursor().shape(), Qt::ArrowCursor);
    const QPoint release = CellPixel(window_->field(), -20, 10);
    QTest::mouseMove(&Field(), release);  // the left button still held
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, release);

    QVERIFY(window_->teaching().lastRecord() != nullptr);
    QCOMPARE(window_->teaching().lastRecord()->id(), strokeId);
    QCOMPARE(window_->shell().fieldRevision(), fieldRevision);
    QCOMPARE(Cells(), drawn);
    QVERIFY(window_->shell().helpLine == helpLine);
    // The next press is the tool's again.
    Drag(-3, 0, -3, 4);
    QVERIFY(window_->teaching().lastRecord()->id() != strokeId);
  }

 private:
  FieldWidget& Field() { return window_->fieldWidget(); }
  void Trigger(int command) { window_->action(command)->trigger(); }
  // A tool in black; the tools that ask for a colour get it answered.
  void Tool(int tool) {
    if (tool != kToolClipRect) AnswerColor(kBlack);
    window_->action(tool)->trigger();
  }
  void Drag(int x0, int y0, int x1, int y1) {
    const QPoint press = CellPixel(window_->field(), x0, y0);
    const QPoint release = CellPixel(window_->field(), x1, y1);
    QTest::mousePress(&Field(), Qt::LeftButton, {}, press);
    QTest::mouseMove(&Field(), release);
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, release);
  }
  void Click(int x, int y) { Drag(x, y, x, y); }
  // A line through the clip rectangle, from left of it to right of it.
  void DrawClippedLine() {
    Tool(kToolClipRect);
    Drag(-5, -5, 4, 5);
    Tool(kToolClippedLine);
    Drag(-9, 0, 8, 3);
  }
  // A triangle through every boundary of the clip rectangle but the bottom.
  void DrawClippedTriangle() {
    Tool(kToolClipRect);
    Drag(-5, -5, 5, 5);
    Tool(kToolClippedPolygon);
    Click(-8, -3);
    Click(8, -3);
    Click(0, 9);
    Close(0, 9);
  }
  // A filled triangle, or its vertices only while it is still being entered.
  void EnterTriangle(bool close) {
    Tool(kToolFilledPolygon);
    Click(-6, -4);
    Click(6, -4);
    Click(0, 6);
    if (close) Close(0, 6);
  }
  // A flood fill inside a circle, from its centre.
  void FillCircle() {
    Tool(kToolBreCircle);
    Drag(0, 0, 0, 5);
    Tool(kToolFill);
    Drag(0, 0, 0, 0);
  }
  void RemoveHelpLine() {
    window_->action(kCmdRemoveHelpLine)->trigger();
    QApplication::processEvents();
  }
  void SetUp(Scene scene) {
    switch (scene) {
      case Scene::kClippedLine:
        DrawClippedLine();
        RemoveHelpLine();
        Replayed(2);
        return;
      case Scene::kClippedPolygon:
        DrawClippedTriangle();
        RemoveHelpLine();
        Replayed(30);
        return;
      case Scene::kScanFill:
        EnterTriangle(true);
        RemoveHelpLine();
        Replayed(60);  // a row of the fill, past the outline's writes
        return;
      case Scene::kFloodFill:
        FillCircle();
        RemoveHelpLine();
        Replayed(12);
        return;
      case Scene::kComparison: {
        Drag(0, 0, 12, 2);  // DDA Line, the start tool
        RemoveHelpLine();
        QMenu* menu = window_->action(kCmdCompareWith)->menu();
        emit menu->aboutToShow();
        for (QAction* item : menu->actions()) {
          if (item->text() == "BRE Line") item->trigger();
        }
        QApplication::processEvents();
        return;
      }
      case Scene::kInspectedCell:
      case Scene::kProbe:
        Tool(kToolBreCircle);
        Drag(0, 0, 0, 5);
        RemoveHelpLine();
        Trigger(kCmdInspectCells);
        // The circle's top cell, or one inside it that no write painted.
        QTest::mouseClick(&Field(), Qt::LeftButton, {},
                          CellPixel(window_->field(), 0, scene == Scene::kProbe ? 1 : 5));
        QApplication::processEvents();
        return;
      case Scene::kPolygonVertices:
        EnterTriangle(false);  // the help line ends where it starts: nothing shows
        QApplication::processEvents();
        return;
    }
  }
  std::vector<ColorRef> Cells() const {
    const RasterField& field = window_->field();
    std::vector<ColorRef> cells;
    const int half = field.size / 2;
    for (int y = half; y > half - field.size; --y) {
      for (int x = -half; x < field.size - half; ++x) cells.push_back(field.GetCell(x, y));
    }
    return cells;
  }
  // The right button closes at the end of the help line, the last vertex here.
  void Close(int x, int y) {
    QTest::mouseMove(&Field(), CellPixel(window_->field(), x, y));
    QTest::mousePress(&Field(), Qt::RightButton, {}, CellPixel(window_->field(), x, y));
  }
  // The field during a replay paused at write k, with the Algorithm panel open.
  QImage Replayed(int k) {
    if (!window_->algorithmDock().isVisible()) Trigger(kCmdAlgorithmPanel);
    Trigger(kCmdReplayLast);
    window_->teachingController().OnPositionChosen(k);
    QApplication::processEvents();
    Field().grab();  // the cell size of the field with the docks beside it
    window_->teachingController().OnPositionChosen(k);
    return Field().grab().toImage();
  }

  std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(AlgorithmGuiTest)
#include "algorithm_gui_test.moc"
