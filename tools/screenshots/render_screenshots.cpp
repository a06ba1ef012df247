// Renders the pictures of the user's guide (docs/guide.md) and the README
// from the real main window: it drives the window as a user would, with the
// mouse, the menus and the dialogs, and saves what the window shows as PNG
// files.
//
//   render_screenshots OUTPUT_DIRECTORY
//
// Meant for QT_QPA_PLATFORM=offscreen (scripts/make-screenshots, and the
// CTest test that keeps the pictures from rotting). It exits non-zero and
// names the picture when a dialog it waits for never opens, a picture comes
// out blank or an export writes no file, so a change in the program cannot
// silently leave the guide with a wrong or empty picture.
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "field/clamp_to_int.h"
#include "field/field_geometry.h"
#include "frontends/qt/field_widget.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/qt_conversions.h"
#include "frontends/qt/template_dialog.h"
#include "frontends/qt/writes_panel.h"
#include "shell/commands.h"
#include "teaching/view_menu.h"

using namespace velnor;

namespace {

constexpr ColorRef kRed = 0x2020E0;  // ColorRef is 0x00BBGGRR
constexpr ColorRef kBlue = 0xD06010;
constexpr ColorRef kGreen = 0x30A030;
constexpr ColorRef kOrange = 0x1090F0;
constexpr ColorRef kPurple = 0xA03090;
constexpr ColorRef kBlack = 0x000000;

// A picture is blank when one colour covers nearly all of it: what an empty
// or failed grab gives. Every real picture has text, lines or cells.
bool IsBlank(const QImage& image) {
  if (image.isNull() || image.width() < 16 || image.height() < 16) return true;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, qint64> counts;
  qint64 most = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) most = std::max(most, ++counts[line[x]]);
  }
  const qint64 pixels = qint64{rgb.width()} * rgb.height();
  return counts.size() < 2 || most * 1000 > pixels * 995;
}

// The picture with a palette of its own colours when it has at most 256:
// the same pixels in a far smaller PNG. Most pictures are cells, grid and
// antialiased text, which stay well under that.
QImage Palettised(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QList<QRgb> palette;
  QSet<QRgb> seen;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      if (seen.contains(line[x])) continue;
      if (seen.size() == 256) return rgb;
      seen.insert(line[x]);
      palette << line[x];
    }
  }
  return rgb.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

// Offscreen windows have no frame; a dialog's picture gets a plain title
// strip with its real caption, so the reader can match it to the guide.
QImage WithTitleStrip(QWidget& window) {
  const QImage content = window.grab().toImage();
  const QFontMetrics metrics(window.font());
  const int strip = metrics.height() + 10;
  QImage framed(content.width() + 2, content.height() + strip + 1, QImage::Format_RGB32);
  framed.fill(QColor(96, 96, 104));
  QPainter painter(&framed);
  painter.drawImage(1, strip, content);
  painter.setPen(Qt::white);
  QFont bold = window.font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.drawText(QRect(10, 0, framed.width() - 20, strip), Qt::AlignLeft | Qt::AlignVCenter,
                   window.windowTitle());
  return framed;
}

// One modal dialog waited for (Renderer::WhenModal).
struct Waiter {
  QString what;
  bool answered = false;
  bool gaveUp = false;
};

class Renderer {
 public:
  explicit Renderer(QDir output) : output_(std::move(output)) {}

  int Run() {
    RenderField();
    RenderMenus();
    RenderColourDialog();
    RenderLineTools();
    RenderCircleTools();
    RenderPolygonTools();
    RenderClipping();
    RenderFloodFill();
    RenderFilter();
    RenderSetup();
    RenderDrawDialogs();
    RenderAbout();
    RenderOverview();
    RenderViewMenu();
    RenderReplay();
    RenderInspect();
    RenderWritesPanel();
    RenderWriteNumbers();
    RenderCompare();
    RenderExport();
    RenderAlgorithmPanel();
    RenderStructures();
    RenderPredict();
    window_.reset();
    for (const QString& failure : failures_) std::fprintf(stderr, "%s\n", qPrintable(failure));
    std::printf("%d pictures written to %s, %d failures\n", written_,
                qPrintable(output_.absolutePath()), static_cast<int>(failures_.size()));
    return failures_.isEmpty() ? 0 : 1;
  }

 private:
  // --- Scenes, one or a few pictures each ----------------------------------

  // The empty field with three single cells that show where coordinates lie.
  void RenderField() {
    Fresh();
    Dot(0, 0, kBlack);
    Dot(5, 3, kRed);
    Dot(-10, -4, kBlue);
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    SaveWindow("field.png");
  }

  void RenderMenus() {
    Fresh();
    SelectTool(kToolBreLine, kRed);
    Drag({-20, -6}, {18, 9});
    SaveWithMenu("menu-file.png", {"&File", "Setup..."});
    SaveWithMenu("menu-edit.png", {"&Edit", "&Undo BRE Line"});
    SaveWithMenu("menu-draw.png", {"&Draw", "Clear all"});
    SaveWithMenu("menu-functions.png", {"Functions", "4x Fill"});
    SaveWithMenu("menu-quick-draw.png", {"Quick draw", "BRE Line"});
  }

  void RenderColourDialog() {
    Fresh();
    Modal<QColorDialog>(
        "colour dialog", [this] { Trigger(kToolBreCircle); },
        [this](QColorDialog* dialog) {
          dialog->setCurrentColor(ToQColor(kBlue));
          Save("colour-dialog.png", WithTitleStrip(*dialog));
          dialog->accept();
        });
  }

  // The tools' pictures use a grid of 31, whose larger cells show which
  // cells an algorithm chose; the guide says so.
  static constexpr int kToolGrid = 31;

  void RenderLineTools() {
    // The same shallow and steep lines by each of the three line tools, the
    // help line of the last drag on top as the user sees it after the release.
    const struct {
      int tool;
      ColorRef color;
      const char* picture;
    } lines[] = {
        {kToolDdaLine, kRed, "tool-dda-line.png"},
        {kToolBreLine, kBlue, "tool-bre-line.png"},
        {kToolIntensityLine, kBlack, "tool-modified-bre-line.png"},
    };
    for (const auto& line : lines) {
      Fresh(kToolGrid);
      SelectTool(line.tool, line.color);
      Drag({-3, -13}, {2, 12});
      // A shallow line on which DDA and Bresenham choose four cells apart.
      Drag({-14, -4}, {10, 0});
      SaveWindow(line.picture);
    }
  }

  void RenderCircleTools() {
    const struct {
      int tool;
      ColorRef color;
      const char* picture;
    } circles[] = {
        {kToolBreCircle, kBlue, "tool-bre-circle.png"},
        {kToolMiCircle, kPurple, "tool-mi-circle.png"},
    };
    for (const auto& circle : circles) {
      Fresh(kToolGrid);
      SelectTool(circle.tool, circle.color);
      Drag({-7, 5}, {-7, 12});
      Drag({7, -6}, {11, -2});
      SaveWindow(circle.picture);
    }
  }

  void RenderPolygonTools() {
    // A closed, filled polygon, and a second one half entered: its outline
    // so far and the help line from its last vertex to the mouse.
    Fresh(kToolGrid);
    SelectTool(kToolFilledPolygon, kGreen);
    Polygon({{-13, 4}, {-4, 13}, {1, 1}, {-8, -2}}, {-12, -7});
    SelectTool(kToolFilledPolygon, kOrange);
    Click({3, -2});
    Click({13, 3});
    Click({11, -12});
    QTest::mouseMove(&Field(), CellPixel(2, -10));
    SaveWindow("tool-filled-polygon.png");
  }

  void RenderClipping() {
    // The clip rectangle as it is being set: the frame and the help line of
    // the drag that set it.
    Fresh(kToolGrid);
    SetClipRect({-6, -4}, {7, 5});
    SaveWindow("tool-cliprect.png");

    // Lines through the rectangle: only their inside parts are painted; the
    // help line shows the whole of the last one.
    SelectTool(kToolClippedLine, kBlue);
    Drag({-14, -11}, {13, 10});
    Drag({-14, 2}, {14, 0});
    Drag({-2, 14}, {4, -14});
    SaveWindow("tool-clipped-line.png");

    // A polygon larger than the rectangle: its outline is drawn whole, its
    // fill only inside.
    Fresh(kToolGrid);
    SetClipRect({-6, -4}, {7, 5});
    SelectTool(kToolClippedPolygon, kGreen);
    Polygon({{-12, 1}, {0, 12}, {13, 2}, {3, -11}}, {-9, -8});
    SaveWindow("tool-clipped-polygon.png");
  }

  void RenderFloodFill() {
    // A Bresenham circle and a triangle of Bresenham lines, each filled from
    // a cell inside: a four-connected fill cannot step through the diagonal
    // joints of an eight-connected outline, so it stays inside both.
    Fresh(kToolGrid);
    SelectTool(kToolBreCircle, kBlue);
    Drag({-7, 0}, {-7, 6});
    SelectTool(kToolBreLine, kBlack);
    Drag({2, -8}, {14, -8});
    Drag({14, -8}, {8, 8});
    Drag({8, 8}, {2, -8});
    SelectTool(kToolFill, kOrange);
    Drag({-7, 0}, {-7, 0});
    Drag({8, -3}, {8, -3});
    SaveWindow("tool-fill.png");
  }

  void RenderFilter() {
    // A line and a small filled square, before and after the smoothing.
    Fresh(kToolGrid);
    SelectTool(kToolBreLine, kBlack);
    Drag({-13, -10}, {2, 11});
    SelectTool(kToolFilledPolygon, kRed);
    Polygon({{4, -3}, {11, -3}, {11, 4}}, {4, 4});
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    SaveWindow("filter-before.png");
    Modal<TemplateDialog>(
        "3x3 filter", [this] { Trigger(kCmdFilter); },
        [this](TemplateDialog* dialog) {
          Save("dialog-filter.png", WithTitleStrip(*dialog));
          ClickControl(dialog, kIdOk);
        });
    SaveWindow("filter-result.png");
  }

  void RenderSetup() {
    Fresh();
    Modal<TemplateDialog>(
        "Setup", [this] { Trigger(kCmdSetup); },
        [this](TemplateDialog* dialog) {
          Type(dialog, kCtlGridSize, "21");
          Save("dialog-setup.png", WithTitleStrip(*dialog));
          Modal<QColorDialog>(
              "grid colour", [dialog] { ClickControl(dialog, kCtlColorButton); },
              [](QColorDialog* colours) {
                colours->setCurrentColor(QColor(150, 150, 170));
                colours->accept();
              });
          ClickControl(dialog, kIdOk);
        });
    if (window_->field().size != 21) failures_ << "setup-result.png: Setup did not take 21";
    SelectTool(kToolBreCircle, kBlue);
    Drag({0, 0}, {0, 7});
    SelectTool(kToolDdaLine, kRed);
    Drag({-9, -8}, {9, -3});
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    SaveWindow("setup-result.png");

    // A size that does not fit the window is refused with the largest that does.
    Modal<TemplateDialog>(
        "Setup, too large", [this] { Trigger(kCmdSetup); },
        [this](TemplateDialog* dialog) {
          Type(dialog, kCtlGridSize, "900");
          Modal<QMessageBox>(
              "refusal", [dialog] { ClickControl(dialog, kIdOk); },
              [this](QMessageBox* box) {
                Save("dialog-setup-refused.png", WithTitleStrip(*box));
                box->accept();
              });
          ClickControl(dialog, kIdCancel);
        });
  }

  void RenderDrawDialogs() {
    // Each of the four typed-coordinate dialogs, filled in, then all four
    // results on one field.
    Fresh();
    const struct {
      int command;
      const char* picture;
      std::array<const char*, 4> texts;  // start x, start y, end x or radius, end y
      ColorRef color;
    } dialogs[] = {
        {kCmdDrawDdaLine, "dialog-dda-line.png", {"-25", "-20", "-5", "12"}, kRed},
        {kCmdDrawBreLine, "dialog-bre-line.png", {"-20", "-22", "0", "10"}, kBlue},
        {kCmdDrawBreCircle, "dialog-bre-circle.png", {"12", "10", "9", nullptr}, kGreen},
        {kCmdDrawMiCircle, "dialog-mi-circle.png", {"12", "-14", "9", nullptr}, kPurple},
    };
    for (const auto& d : dialogs) {
      Modal<TemplateDialog>(
          d.picture, [this, &d] { Trigger(d.command); },
          [this, &d](TemplateDialog* dialog) {
            const bool circle = d.texts[3] == nullptr;
            Type(dialog, kCtlStartX, d.texts[0]);
            Type(dialog, kCtlStartY, d.texts[1]);
            Type(dialog, circle ? kCtlRadius : kCtlEndX, d.texts[2]);
            if (!circle) Type(dialog, kCtlEndY, d.texts[3]);
            Modal<QColorDialog>(
                "dialog colour", [dialog] { ClickControl(dialog, kCtlColorButton); },
                [&d](QColorDialog* colours) {
                  colours->setCurrentColor(ToQColor(d.color));
                  colours->accept();
                });
            Save(d.picture, WithTitleStrip(*dialog));
            ClickControl(dialog, kIdOk);
          });
    }
    SaveWindow("draw-dialogs-result.png");
  }

  void RenderAbout() {
    Fresh();
    Modal<TemplateDialog>(
        "About", [this] { Trigger(kCmdAbout); },
        [this](TemplateDialog* dialog) {
          Save("dialog-about.png", WithTitleStrip(*dialog));
          ClickControl(dialog, kIdOk);
        });
  }

  // The README's picture: a filled polygon, a Bresenham circle and a line.
  void RenderOverview() {
    Fresh(kToolGrid);
    SelectTool(kToolFilledPolygon, kGreen);
    Polygon({{-13, -2}, {-7, 11}, {0, 2}, {-2, -11}}, {-10, -10});
    SelectTool(kToolBreCircle, kBlue);
    Drag({7, 2}, {7, 9});
    SelectTool(kToolDdaLine, kRed);
    Drag({-14, -13}, {14, -6});
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    SaveWindow("overview.png");
  }

  // --- The View menu's teaching features --------------------------------------

  // With the Writes panel open the window is made wider, as a user would,
  // so that the field keeps about the size it has without the panel.
  static constexpr QSize kWindowWithPanel{1150, 540};
  static constexpr int kPanelWidth = 400;  // the table's five columns in full

  // The field and the panel of a fresh window laid out for the pictures
  // with the panel, before anything is drawn (the cell size depends on it).
  void FreshWithPanel(int gridSize) {
    Fresh(gridSize);
    window_->resize(kWindowWithPanel);
    View(kCmdWritesPanel);
    Settle();
    window_->resizeDocks({&window_->writesDock()}, {kPanelWidth}, Qt::Horizontal);
    Settle();
  }

  void RenderViewMenu() {
    Fresh(kToolGrid);
    SelectTool(kToolBreLine, kBlue);
    Drag({-14, -4}, {10, 0});
    SaveWithMenu("menu-view.png", {"&View", "&Replay last operation"});
  }

  // A flood fill inside a circle, replayed and paused part-way: the cells
  // the fill has reached so far, the current write outlined, the table
  // following it.
  void RenderReplay() {
    FreshWithPanel(kToolGrid);
    SelectTool(kToolBreCircle, kBlue);
    Drag({0, 0}, {0, 9});
    SelectTool(kToolFill, kOrange);
    Drag({0, 0}, {0, 0});
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    View(kCmdReplayLast);  // starts playing
    View(kCmdPlayPause);   // paused before the first write is shown
    const OperationRecord* record = window_->teaching().lastRecord();
    if (record == nullptr || !window_->teaching().replaying()) {
      failures_ << "replay.png: the fill did not replay";
      return;
    }
    window_->writesPanel().positionSlider().setValue(
        static_cast<int>(record->totalWrites() * 2 / 5));
    SaveWindow("replay.png");
    View(kCmdEndReplay);
  }

  // Inspect mode: a click on the top cell of a circle, which two of the
  // circle's eight mirrored points land on, selects both writes.
  void RenderInspect() {
    FreshWithPanel(kToolGrid);
    SelectTool(kToolBreCircle, kBlue);
    Drag({0, 0}, {0, 9});
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    View(kCmdInspectCells);
    QTest::mouseMove(&Field(), CellPixel(0, 9));
    QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(0, 9));
    SaveWindow("inspect.png");
  }

  // The table of a DDA line's writes with one row clicked: its cell is
  // outlined on the field.
  void RenderWritesPanel() {
    FreshWithPanel(kToolGrid);
    SelectTool(kToolDdaLine, kRed);
    Drag({-14, -4}, {10, 0});
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    QTableView& table = window_->writesPanel().table();
    const QRect row = table.visualRect(table.model()->index(6, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, row.center());
    SaveWindow("writes-panel.png");
  }

  // Write numbers on a flood fill: the order in which the fill reached
  // each cell, at a size whose cells hold a number.
  void RenderWriteNumbers() {
    Fresh(15);
    SelectTool(kToolBreCircle, kBlue);
    Drag({0, 0}, {0, 5});
    SelectTool(kToolFill, kOrange);
    Drag({0, 0}, {0, 0});
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    View(kCmdShowWriteNumbers);
    SaveWindow("write-numbers.png");
  }

  // The shallow line on which DDA and Bresenham disagree, compared: the
  // submenu, then the marks on the field and the legend in the panel.
  void RenderCompare() {
    FreshWithPanel(kToolGrid);
    SelectTool(kToolDdaLine, kRed);
    Drag({-14, -4}, {10, 0});
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    const QString sibling = FromUtf8(AlgorithmName(Algorithm::kBresenhamLine));
    const QList<QMenu*> menus = OpenMenu({"&View", "&Compare with…", sibling});
    Save("menu-compare.png", GrabWithMenus(menus));
    QAction* choice = nullptr;
    for (QAction* a : menus.back()->actions()) {
      if (a->text() == sibling) choice = a;
    }
    CloseMenus(menus);
    if (choice == nullptr) {
      failures_ << "compare.png: no " + sibling + " to compare with";
      return;
    }
    choice->trigger();
    SaveWindow("compare.png");
  }

  // Export image… and Export writes…, their files written by the program
  // into the output directory: the guide shows the image and quotes the
  // start of the CSV file.
  void RenderExport() {
    Fresh(kToolGrid);
    SelectTool(kToolBreCircle, kBlue);
    Drag({0, 0}, {0, 9});
    SelectTool(kToolDdaLine, kRed);
    Drag({-6, -3}, {7, 4});
    window_->shell().OnCommand(kCmdRemoveHelpLine);

    const QString image = output_.filePath("export-image.png");
    QFile::remove(image);  // else the file dialog would ask to replace it
    const auto scale = WhenModal<QDialog>("export options", [this](QDialog* dialog) {
      Save("dialog-export-image.png", WithTitleStrip(*dialog));
      dialog->accept();
    });
    const auto imagePath = AnswerSaveDialog("export image path", image);
    View(kCmdExportImage);
    Expect(scale);
    Expect(imagePath);
    const QImage exported(image);
    if (IsBlank(exported)) {
      failures_ << "export-image.png: the exported image is missing or blank";
    } else if (exported.height() > Field().height() * 2 ||
               exported.width() >= Field().width() * 2) {
      // Twice the field area, the default scale, cut to the field itself.
      failures_ << "export-image.png: not the field alone at twice its size";
    } else {
      ++written_;
    }

    const QString csv = output_.filePath("export-writes.csv");
    QFile::remove(csv);
    const auto csvPath = AnswerSaveDialog("export writes path", csv);
    View(kCmdExportWrites);
    Expect(csvPath);
    if (!QFile::exists(csv)) failures_ << "export-writes.csv: no file written";
  }

  // The "Algorithm" panel beside the field, the "Writes" panel closed, in a
  // window tall enough for the steps.
  void FreshWithAlgorithmPanel(int gridSize) {
    Fresh(gridSize);
    // Wide first: the panel docks beside the field only where its cells
    // keep their size.
    window_->resize(kWindowWithPanel.width(), 620);
    Settle();
    View(kCmdAlgorithmPanel);
    Settle();
    window_->resizeDocks({&window_->algorithmDock()}, {kPanelWidth}, Qt::Horizontal);
    Settle();
  }

  // A replay of the last operation paused at write k, with the Algorithm
  // panel alone beside the field.
  void ReplayPausedAt(std::int64_t k, const QString& picture) {
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    View(kCmdReplayLast);
    View(kCmdPlayPause);
    if (window_->writesDock().isVisible()) View(kCmdWritesPanel);
    Settle();
    // The Writes panel widened the column the two shared.
    window_->resizeDocks({&window_->algorithmDock()}, {kPanelWidth}, Qt::Horizontal);
    Settle();
    if (!window_->teaching().replaying()) {
      failures_ << picture + ": the operation did not replay";
      return;
    }
    window_->teachingController().OnPositionChosen(k);
    Settle();
  }

  // The last record's write count, for a position part-way through it.
  std::int64_t TotalWrites() {
    const OperationRecord* record = window_->teaching().lastRecord();
    return record != nullptr ? record->totalWrites() : 0;
  }

  // Bresenham's line and circle paused part-way: the steps, the lit ones,
  // the values and the decision of the write shown.
  void RenderAlgorithmPanel() {
    FreshWithAlgorithmPanel(kToolGrid);
    SelectTool(kToolBreLine, kBlue);
    Drag({-12, -5}, {12, 4});
    ReplayPausedAt(9, "algorithm-line.png");
    SaveWindow("algorithm-line.png");

    FreshWithAlgorithmPanel(kToolGrid);
    SelectTool(kToolBreCircle, kPurple);
    Drag({0, 0}, {0, 11});
    ReplayPausedAt(21, "algorithm-circle.png");
    SaveWindow("algorithm-circle.png");
  }

  // The structures over the field: the clip window's regions and the ends'
  // outcodes, the polygon after each clip boundary, the scan-line fill's
  // active edges and span, the flood fill's waiting cells.
  void RenderStructures() {
    FreshWithAlgorithmPanel(kToolGrid);
    SetClipRect({-6, -4}, {7, 5});
    SelectTool(kToolClippedLine, kBlue);
    Drag({-14, -3}, {13, 9});
    ReplayPausedAt(4, "structure-clipped-line.png");
    SaveWindow("structure-clipped-line.png");

    FreshWithAlgorithmPanel(kToolGrid);
    SetClipRect({-6, -4}, {7, 5});
    SelectTool(kToolClippedPolygon, kGreen);
    Polygon({{-12, 1}, {0, 12}, {13, 2}, {3, -11}}, {-9, -8});
    ReplayPausedAt(TotalWrites() * 4 / 5, "structure-clipped-polygon.png");
    SaveWindow("structure-clipped-polygon.png");

    FreshWithAlgorithmPanel(kToolGrid);
    SelectTool(kToolFilledPolygon, kOrange);
    Polygon({{-11, -9}, {11, -9}, {3, 11}}, {-5, 4});
    ReplayPausedAt(TotalWrites() * 3 / 5, "structure-scan-fill.png");
    SaveWindow("structure-scan-fill.png");

    FreshWithAlgorithmPanel(kToolGrid);
    SelectTool(kToolBreCircle, kBlue);
    Drag({0, 0}, {0, 7});
    SelectTool(kToolFill, kOrange);
    Drag({0, 0}, {0, 0});
    ReplayPausedAt(40, "structure-flood-fill.png");
    SaveWindow("structure-flood-fill.png");
  }

  // Predict mode after three answers, one of them wrong.
  void RenderPredict() {
    FreshWithAlgorithmPanel(kToolGrid);
    SelectTool(kToolBreLine, kBlue);
    Drag({-6, -2}, {9, 4});
    window_->shell().OnCommand(kCmdRemoveHelpLine);
    View(kCmdPredict);
    if (window_->writesDock().isVisible()) View(kCmdWritesPanel);
    Settle();
    if (!window_->teachingController().predicting()) {
      failures_ << "predict.png: Predict mode did not start";
      return;
    }
    for (const CellAt cell : {CellAt{-6, -2}, CellAt{-5, -2}, CellAt{-4, -2}}) {
      QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(cell));
    }
    // The status bar tells of the cell under the mouse, a press's too: the
    // mouse rests where the stroke ended, away from the answers.
    QTest::mouseMove(&Field(), CellPixel({9, 4}));
    Settle();
    SaveWindow("predict.png");
  }

  std::shared_ptr<Waiter> AnswerSaveDialog(const QString& what, const QString& path) {
    return WhenModal<QFileDialog>(what, [path](QFileDialog* dialog) {
      // Typed as a user would: the folder, then the name in the name field.
      // Qt's own dialog reads the folder in the background and may refuse
      // OK until it has; try again until it ends.
      const QFileInfo file(path);
      dialog->setDirectory(file.absolutePath());
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      for (int tries = 0; name != nullptr && dialog->isVisible() && tries < 250; ++tries) {
        name->setText(file.fileName());
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept is protected
        if (dialog->isVisible()) QTest::qWait(20);
      }
      if (dialog->isVisible()) dialog->reject();  // Expect's caller then finds no file
    });
  }

  // --- Driving the window ----------------------------------------------------

  struct CellAt {
    int x;
    int y;
  };

  // A new main window as at start-up, painted once so the mouse maps to
  // cells; with a grid size other than the start's, set through Setup.
  void Fresh(int gridSize = 61) {
    window_.reset();
    window_ = std::make_unique<MainWindow>();
    // The polygon fill's pause between spans is for watching; not needed here.
    window_->field().SetSpanPause(std::chrono::milliseconds(0));
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) failures_ << "the main window never showed";
    Field().grab();
    if (gridSize == window_->field().size) return;
    Modal<TemplateDialog>(
        "Setup for the grid size", [this] { Trigger(kCmdSetup); },
        [gridSize](TemplateDialog* dialog) {
          Type(dialog, kCtlGridSize, QString::number(gridSize));
          ClickControl(dialog, kIdOk);
        });
    Field().grab();
    if (window_->field().size != gridSize) {
      failures_ << QString("Setup did not set the grid size %1").arg(gridSize);
    }
  }

  FieldWidget& Field() { return window_->fieldWidget(); }

  // The middle of cell (x, y) in the field widget, by the view's geometry.
  QPoint CellPixel(int x, int y) {
    const RasterField& field = window_->field();
    const int cs = field.cellSize;
    const field_geometry::PixelRect box =
        field_geometry::CellInterior(cs, field_geometry::StorageColumnOf(field.size, x),
                                     field_geometry::StorageRowOf(field.size, y));
    return QPoint(ClampToInt(box.left + (cs - 1) / 2), ClampToInt(box.top + (cs - 1) / 2));
  }
  QPoint CellPixel(CellAt cell) { return CellPixel(cell.x, cell.y); }

  void Trigger(int command) { window_->action(command)->trigger(); }
  void View(int command) { window_->action(command)->trigger(); }

  // Lets a change of layout (a resize, the panel) take effect, and paints
  // so that the mouse maps to cells by the new cell size.
  void Settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    Field().grab();
  }

  // Chooses a tool through its menu item, answering the colour dialog of
  // the tools that ask for one.
  void SelectTool(int tool, ColorRef color) {
    if (!FindTool(tool)->asksColor) {
      Trigger(tool);
      return;
    }
    Modal<QColorDialog>(
        "tool colour", [this, tool] { Trigger(tool); },
        [color](QColorDialog* dialog) {
          dialog->setCurrentColor(ToQColor(color));
          dialog->accept();
        });
  }

  // Press, drag by way of the middle, release: what a user's drag sends.
  void Drag(CellAt from, CellAt to) {
    const QPoint press = CellPixel(from);
    const QPoint release = CellPixel(to);
    QTest::mousePress(&Field(), Qt::LeftButton, {}, press);
    QTest::mouseMove(&Field(), (press + release) / 2);
    QTest::mouseMove(&Field(), release);
    QTest::mouseRelease(&Field(), Qt::LeftButton, {}, release);
  }

  void Click(CellAt cell) {
    QTest::mouseMove(&Field(), CellPixel(cell));
    QTest::mouseClick(&Field(), Qt::LeftButton, {}, CellPixel(cell));
  }

  // One cell painted with a drag of no length of the DDA line tool.
  void Dot(int x, int y, ColorRef color) {
    SelectTool(kToolDdaLine, color);
    Drag({x, y}, {x, y});
  }

  // Clicks each vertex, moves to the last one and closes with the right button.
  void Polygon(std::initializer_list<CellAt> vertices, CellAt last) {
    for (const CellAt& vertex : vertices) Click(vertex);
    QTest::mouseMove(&Field(), CellPixel(last));
    QTest::mouseClick(&Field(), Qt::RightButton, {}, CellPixel(last));
  }

  void SetClipRect(CellAt from, CellAt to) {
    SelectTool(kToolClipRect, kBlack);
    Drag(from, to);
  }

  static void Type(TemplateDialog* dialog, int control, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(dialog->control(control));
    if (edit == nullptr) qFatal("dialog has no edit control %d", control);
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  static void ClickControl(TemplateDialog* dialog, int control) {
    auto* button = qobject_cast<QPushButton*>(dialog->control(control));
    if (button == nullptr) qFatal("dialog has no button %d", control);
    button->click();
  }

  // Waits, from the event loop, for a modal widget of type T and runs
  // answer on it once it is up (inside its modal loop); answer must end it.
  // Several waiters may be out at once, for dialogs that follow each other.
  template <class T>
  std::shared_ptr<Waiter> WhenModal(const QString& what, std::function<void(T*)> answer) {
    auto waiter = std::make_shared<Waiter>(Waiter{what});
    auto* timer = new QTimer(qApp);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waiter, answer, ticks] {
      if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
        timer->stop();
        waiter->answered = true;
        answer(widget);
        timer->deleteLater();
      } else if (++*ticks > 500) {  // 5 s
        timer->stop();
        waiter->gaveUp = true;
        timer->deleteLater();
      }
    });
    timer->start(10);
    return waiter;
  }

  // Returns once the waiter has answered or given up; a waiter that gave up
  // is a failure: the dialog never opened.
  void Expect(const std::shared_ptr<Waiter>& waiter) {
    while (!waiter->answered && !waiter->gaveUp) QTest::qWait(10);
    if (!waiter->answered) failures_ << QString("%1: the dialog never opened").arg(waiter->what);
  }

  // Runs open, which starts a modal widget of type T, and answer on it.
  template <class T>
  void Modal(const QString& what, const std::function<void()>& open,
             std::function<void(T*)> answer) {
    const auto waiter = WhenModal<T>(what, std::move(answer));
    open();
    Expect(waiter);
  }

  // --- Saving pictures ---------------------------------------------------------

  void SaveWindow(const QString& name) {
    // Pending layout requests (a status text that grew) are what a user
    // sees settled; the field's cached picture is brought up to date too.
    Settle();
    Save(name, window_->grab().toImage());
  }

  // Opens the menu bar's popup path[0] and highlights an item of it by
  // text; an item with a submenu opens that too, and so on along path.
  // Answers the popups that opened, outermost first.
  QList<QMenu*> OpenMenu(const QStringList& path) {
    QList<QMenu*> open;
    QMenuBar* bar = window_->menuBar();
    for (QAction* a : bar->actions()) {
      if (a->text() != path.front()) continue;
      bar->setActiveAction(a);
      open << a->menu();
    }
    for (qsizetype i = 1; !open.isEmpty() && i < path.size(); ++i) {
      QMenu* menu = open.back();
      if (!QTest::qWaitForWindowExposed(menu)) break;
      QAction* item = nullptr;
      for (QAction* a : menu->actions()) {
        if (a->text() == path[i]) item = a;
      }
      if (item == nullptr) break;
      menu->setActiveAction(item);
      if (item->menu() == nullptr) break;
      if (!item->menu()->isVisible()) {
        item->menu()->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
      }
      open << item->menu();
    }
    if (open.isEmpty() || !QTest::qWaitForWindowExposed(open.back())) {
      failures_ << QString("menu %1 did not open").arg(path.join(" / "));
    }
    return open;
  }

  // The window's picture with the popups painted on where they opened: each
  // popup is a window of its own.
  QImage GrabWithMenus(const QList<QMenu*>& menus) {
    Settle();
    QImage picture = window_->grab().toImage();
    QPainter painter(&picture);
    for (QMenu* menu : menus) {
      painter.drawImage(window_->mapFromGlobal(menu->pos()), menu->grab().toImage());
    }
    return picture;
  }

  void CloseMenus(const QList<QMenu*>& menus) {
    for (qsizetype i = menus.size() - 1; i >= 0; --i) menus[i]->hide();
    window_->menuBar()->setActiveAction(nullptr);
    QApplication::processEvents();
  }

  void SaveWithMenu(const QString& name, const QStringList& path) {
    const QList<QMenu*> menus = OpenMenu(path);
    const QImage picture = GrabWithMenus(menus);
    CloseMenus(menus);
    Save(name, picture);
  }

  // Writes the picture, then reads the file back: what is checked is what
  // the guide will show.
  void Save(const QString& name, const QImage& image) {
    const QString path = output_.filePath(name);
    if (IsBlank(image)) {
      failures_ << QString("%1: the picture is blank").arg(name);
      return;
    }
    if (!Palettised(image).save(path, "PNG", 0)) {  // 0: the strongest compression
      failures_ << QString("%1: could not write %2").arg(name, path);
      return;
    }
    const QImage written = QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
    if (written != image.convertToFormat(QImage::Format_RGB32)) {
      failures_ << QString("%1: the written file does not read back as rendered").arg(name);
      return;
    }
    ++written_;
  }

  QDir output_;
  std::unique_ptr<MainWindow> window_;
  QStringList failures_;
  int written_ = 0;
};

// The offscreen platform says for every window that it cannot do what a
// window manager does (raise, keyboard grabs, size hints); none of that
// matters for a picture, and the notes would bury a real warning.
QtMessageHandler qtMessageHandler = nullptr;
void DropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  if (qtMessageHandler != nullptr) {
    qtMessageHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  qtMessageHandler = qInstallMessageHandler(DropPlatformNotes);
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  QDir output(QString::fromLocal8Bit(argv[1]));
  if (!output.mkpath(".")) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 2;
  }
  return Renderer(output).Run();
}
