// The teaching features as a front-end sees them: the View menu's states and
// commands, the overlays to draw over the field, the replay bar, the "Writes"
// and "Algorithm" panels' texts, what a click in inspect or Predict mode and a
// table selection mean, and the export flows. Platform-neutral, like the shell model: a front-end
// owns the widgets and forwards events here, and the controller answers through TeachingHost.
// Nothing is decided twice.
//
// Wiring, next to the Shell (teaching/teaching.h):
//
//   velnor::TeachingController controller(teaching, host);
//
// Event by event:
//
//   View item, its key    controller.OnCommand(id); compare item i is
//                         kCmdCompareFirst + i, as CompareItems() lists them
//   View menu shown       ItemState(id) for every item; Compare submenu
//                         opens: CompareItems(), then "End comparison"
//   host.TeachingChanged  re-read everything below and repaint the field;
//                         run a timer of kReplayTick while wantsReplayTimer()
//   timer tick            controller.OnReplayTick(time since the last tick)
//   shell invalidates     controller.OnFieldInvalidated(shell.fieldRevision())
//   mouse over the field  while inspecting(), a left press goes to
//                         OnInspectClick, while predicting() to
//                         OnPredictClick, and nothing goes to the shell
//   paint                 the field, then each of Overlays() in order, then
//                         the help line
//   panel closed by hand  controller.OnPanelShown(false), or
//                         OnAlgorithmPanelShown(false) for the "Algorithm" one
//   "Algorithm" panel     algorithmPanel() and, in the table, valueColumns()
//                         and ValuesOf(number); rows past appliedWrites() show
//                         no cell while hidesUnappliedWrites()
//   table row chosen      controller.OnWriteRowChosen(number or none)
//   replay sliders moved  OnPositionChosen(value), OnSpeedSliderMoved(value)
//
// Everything runs on the user-interface thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field/field_geometry.h"
#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "teaching/flood_frontier.h"
#include "teaching/predict.h"
#include "teaching/record_trace.h"
#include "teaching/teaching.h"

namespace velnor {

// --- What is drawn over the field ----------------------------------------------

// Outline colours: none of them is a colour the tools offer by default, and
// a front-end draws each with a white line inside it, so it reads on any cell.
inline constexpr ColorRef kCurrentWriteOutlineColor = 0xFF00FF;   // magenta
inline constexpr ColorRef kSelectedWriteOutlineColor = 0x008CFF;  // orange
// Comparison marks: a red X for cells only the last algorithm painted, a
// blue ring for cells only the sibling painted.
inline constexpr ColorRef kOnlyFirstMarkColor = 0x0000E6;
inline constexpr ColorRef kOnlySecondMarkColor = 0xFF3C00;
// A stored vertex of a polygon being entered: a green dot in a white ring.
inline constexpr ColorRef kPolygonVertexMarkColor = 0x00A000;

// Cell interiors narrower or lower than this hold no write number.
inline constexpr int kMinNumberedCell = 14;
// The smallest cell size in pixels at which a painted cell shows: at 1 the
// whole cell is grid line.
inline constexpr int kMinShownCellSize = static_cast<int>(field_geometry::kMinShownCellSize);

// Write numbers are white on dark cells and black on light ones.
ColorRef WriteNumberColor(ColorRef cellColor);

// The structures a replay draws over the field (teaching/structure_overlays.h).
inline constexpr ColorRef kClipRegionColor = 0x2020B0;     // the nine regions, dark red
inline constexpr ColorRef kOutcodeColor = 0x2020B0;        // an end's outcode, the same
inline constexpr ColorRef kActiveEdgeColor = 0x00A000;     // green
inline constexpr ColorRef kSpanColor = 0xE08000;           // blue
inline constexpr ColorRef kFloodFrontierColor = 0x909000;  // teal
// The polygon after each clip boundary: left, top, right, bottom.
inline constexpr ColorRef kClipPolygonColors[4] = {0xC000C0, 0x0080FF, 0x008000, 0xFF0000};
// The room one such label takes: a line of the field's text, "after bottom" wide.
inline constexpr int kClipPolygonLabelWidth = 90;
inline constexpr int kClipPolygonLabelHeight = 16;

// In the order they are painted in.
enum class OverlayKind {
  // The algorithm's structures during a replay, under everything else.
  kClipRegion,   // one of the clip window's nine regions: box, outcode as text
  kClipPolygon,  // the polygon after one clip boundary: points (closed), boundary as text,
                 // box: the room its label takes, clear of the other passes' labels
  kSpan,         // the span being filled on the current row: box over its cells
  kActiveEdge,  // an active edge from the current row to its last: points (two), box: crossing cell
  kFloodFrontier,   // a cell whose fill invocation still waits on the stack
  kOutcode,         // a clipped line's end: box at its cell, outcode as text
  kOnlyFirstMark,   // a cell only the last operation's algorithm painted
  kOnlySecondMark,  // a cell only the compared sibling painted
  kWriteNumber,     // the last write shown that painted the cell
  kPolygonVertex,   // a stored vertex of a polygon being entered
  kSelectedWrite,   // the cell of the write chosen in the panel or by inspect
  kProbe,           // dashed: a cell inspected that has no write to select
  kCurrentWrite,    // the cell of the replay's current write
};

// A client pixel.
struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct Overlay {
  Overlay() = default;
  // The marks and outlines need no more than the first four.
  Overlay(OverlayKind kind, PixelBox box, std::int64_t number, ColorRef color,
          std::string text = {}, std::vector<PixelPoint> points = {})
      : kind(kind),
        box(box),
        number(number),
        color(color),
        text(std::move(text)),
        points(std::move(points)) {}

  OverlayKind kind = OverlayKind::kCurrentWrite;
  PixelBox box;             // the cell's interior (Teaching::CellBox)
  std::int64_t number = 0;  // write numbers only
  // The cell's colour as shown for a write number (WriteNumberColor picks
  // the text against it); the mark's or the outline's colour otherwise.
  ColorRef color = 0;
  std::string text;                // a label: an outcode, a boundary's name
  std::vector<PixelPoint> points;  // a polygon or an edge, at cell centres
  friend bool operator==(const Overlay&, const Overlay&) = default;
};

// --- The replay bar -------------------------------------------------------------

// The speed slider runs over 0 .. kSpeedSliderSteps, logarithmically from
// Teaching::kMinSpeed to kMaxSpeed writes per second.
inline constexpr int kSpeedSliderSteps = 1000;
double SpeedFromSlider(int value);
int SliderFromSpeed(double writesPerSecond);
// "2.5 writes/s" below ten, "350 writes/s" from there on.
std::string SpeedText(double writesPerSecond);

struct ReplayBar {
  std::int64_t total = 0;     // the position slider runs over 0 .. total
  std::int64_t position = 0;  // writes in the picture shown: total outside a replay
  bool enabled = false;       // the position slider moves only during a replay
  std::string positionText;   // "3 / 12"
  std::int64_t pageStep = 1;  // a tenth of the writes, at least one
};

// The comparison legend of the panel.
struct LegendTexts {
  std::string onlyFirst;   // "DDA Line only"
  std::string onlySecond;  // "BRE Line only"
  std::string counts;      // Teaching::ComparisonLegend()
};

// --- The "Algorithm" panel --------------------------------------------------------

// What the panel shows for the write a replay stands at, or for the write
// chosen in the "Writes" panel outside a replay.
struct AlgorithmPanelTexts {
  std::string title;                 // "Bresenham line"; a polygon names its part
  std::vector<std::string> steps;    // the algorithm's steps in plain words
  std::vector<int> litSteps;         // indices into steps: those that made the write
  std::string write;                 // "Write 3 of 7 at (2, 1)"
  std::string decision;              // the values and the decision taken
  std::vector<std::string> context;  // steps before the writes: clipping passes
  std::string notice;                // why no values show, or what to do for some
  std::string predict;  // Predict mode: the question, or the last answer and the next question
  std::string score;    // "7 of 9 right"
};

// --- The menu -------------------------------------------------------------------

struct ViewItemState {
  bool enabled = false;
  bool checked = false;  // checkable items and compare items only
  friend bool operator==(const ViewItemState&, const ViewItemState&) = default;
};

// One sibling of the Compare submenu.
struct CompareItem {
  int command = 0;         // kCmdCompareFirst + its index
  std::string_view label;  // the sibling's name, e.g. "BRE Line"
  bool checked = false;    // the sibling compared now
  std::string statusTip;   // what the status bar says while it is highlighted
};

// --- The front-end's side ---------------------------------------------------------

// A whole number asked of the user, e.g. the export scale.
struct NumberRequest {
  std::string_view title;
  std::string_view label;
  int value = 0;
  int minimum = 0;
  int maximum = 0;
};

// A save dialog. The front-end builds its file filter from filterName and
// pattern ("PNG images", "*.png"), offers defaultName in folder (its own
// choice, the home folder, when folder is empty), and may append suffix.
struct SaveRequest {
  std::string_view title;
  std::string_view filterName;
  std::string_view pattern;
  std::string_view suffix;  // without the dot
  std::string_view defaultName;
  std::string folder;
};

struct AreaSize {
  int width = 0;
  int height = 0;
};

// How an image is exported: its scale, the whole field area or only the
// field (grid, labels, clip frame), with or without what is drawn over it.
struct ExportImageOptions {
  int scale = 2;
  bool wholeArea = false;
  bool overlays = true;
  friend bool operator==(const ExportImageOptions&, const ExportImageOptions&) = default;
};

// The export's dialog: the scale as a NumberRequest, two check boxes, and
// the answers of the last export as the defaults.
struct ExportImageRequest {
  NumberRequest scale;
  std::string_view wholeAreaText;
  std::string_view overlaysText;
  ExportImageOptions defaults;
};

// A long export's progress while it lasts: a bar with a Cancel button.
inline constexpr int kExportProgressSteps = 100;
class ExportProgress {
 public:
  virtual ~ExportProgress() = default;
  // done out of kExportProgressSteps; false once the user has cancelled.
  virtual bool Advance(int done) = 0;
  // While the encoder runs, whose end cannot be foreseen: the bytes written
  // so far; false once the user has cancelled. By default the last step.
  virtual bool Writing(std::int64_t written) {
    (void)written;
    return Advance(kExportProgressSteps - 1);
  }
};

class TeachingHost {
 public:
  virtual ~TeachingHost() = default;

  // Shows the "Writes" panel (and raises it), or hides it.
  virtual void ShowWritesPanel(bool shown) = 0;
  // Selects the panel's rows of these write numbers (ascending; none: no
  // row), the last one current, the first one scrolled into view. The panel
  // does not report this selection back as the user's.
  virtual void SelectWriteRows(std::span<const std::int64_t> numbers) = 0;
  // A modal number dialog; none when the user cancels.
  virtual std::optional<int> AskNumber(const NumberRequest& request) = 0;
  // The export's options; none when the user cancels. A host without a
  // dialog of its own asks for the scale alone and keeps the defaults.
  virtual std::optional<ExportImageOptions> AskExportImageOptions(
      const ExportImageRequest& request) {
    const std::optional<int> scale = AskNumber(request.scale);
    if (!scale) return std::nullopt;
    ExportImageOptions options = request.defaults;
    options.scale = *scale;
    return options;
  }
  // A modal save dialog; the path chosen (UTF-8, as the user is shown paths),
  // none when the user cancels.
  virtual std::optional<std::string> AskSavePath(const SaveRequest& request) = 0;
  // Writes the picture as a PNG file, or the bytes, replacing the file at
  // path only once all of it is written. Empty on success, else the reason.
  virtual std::string SaveImage(const PixelSurface& image, const std::string& path) = 0;
  virtual std::string SaveBytes(std::string_view bytes, const std::string& path) = 0;
  // Shows a long export's progress until the answer is destroyed; none when
  // the host has no such display (the export then runs without one).
  virtual std::unique_ptr<ExportProgress> BeginExportProgress(std::string_view title) {
    (void)title;
    return nullptr;
  }
  // SaveImage for a long export: the encoder tells progress how far it got,
  // from where the export left it, and gives up (writing nothing) once
  // Advance answers false. By default SaveImage, without a word.
  virtual std::string SaveImageWithProgress(const PixelSurface& image, const std::string& path,
                                            ExportProgress& progress) {
    (void)progress;
    return SaveImage(image, path);
  }
  // A warning about the main window, in a message box.
  virtual void Warn(std::string_view message) = 0;
  // The field area's client size, and the hook that draws its texts: an
  // exported picture is that area enlarged, in the same font.
  virtual AreaSize FieldAreaSize() const = 0;
  virtual TextHook* FieldTextHook() = 0;
  // Draws overlays (boxes in the image's pixels) onto an exported image as
  // the field area draws them. By default the platform-neutral painter
  // (teaching/overlay_painter.h) draws all but the write numbers, which need
  // the front-end's font.
  virtual void DrawOverlays(PixelSurface& image, std::span<const Overlay> overlays);
  // Something the teaching views show may have changed: menu states,
  // overlays, the panel, the status bar, the replay timer.
  virtual void TeachingChanged() = 0;
  // Shows the "Algorithm" panel (and raises it), or hides it.
  virtual void ShowAlgorithmPanel(bool shown) { (void)shown; }
  // Work that has run longer than kProgressAfter: shows text with a way to
  // cancel, keeps the window painted, and answers false once the user
  // cancelled. Called again and again while the work goes on; EndProgress
  // takes it away. A host without it lets all work finish.
  virtual bool ShowProgress(std::string_view text) {
    (void)text;
    return true;
  }
  virtual void EndProgress() {}
  // An operation that has run longer than kProgressAfter: shows text (in the
  // status bar, with a busy cursor) at once, without taking input; the
  // operation cannot be cancelled. EndBusyText takes it away.
  virtual void ShowBusyText(std::string_view text) { (void)text; }
  virtual void EndBusyText() {}

  // The folder of the running program (UTF-8), where the files installed
  // with it are looked for; empty when unknown.
  virtual std::string ProgramFolder() const { return {}; }
  // Opens a document (UTF-8 path) with the program the system has for it;
  // false when that failed.
  virtual bool OpenDocument(const std::string& path) {
    (void)path;
    return false;
  }
  // Shows the user's guide (the UTF-8 path of its Markdown, its pictures in
  // images/ beside it) in a viewer of the host's own; false for a host
  // without one, which then opens a copy with OpenDocument.
  virtual bool ShowUserGuide(const std::string& markdownPath) {
    (void)markdownPath;
    return false;
  }
};

// How long work runs before the host shows its progress, and how often a
// long operation's text changes after that.
inline constexpr std::chrono::milliseconds kProgressAfter{500};
inline constexpr std::chrono::milliseconds kProgressEvery{200};

// Where the user's guide may be, in the order looked at: its HTML copy
// beside the program (docs/guide.html in its folder, which every browser
// shows, made by cmake/guide_html.cmake), then the Markdown installed beside
// the program (share/doc/velnor/guide.md one level up, or docs/guide.md in
// its folder), then the source tree's docs/ for a program run from the
// build tree.
std::vector<std::string> UserGuideCandidates(const std::string& programFolder);

// Where the "Writes" panel goes as it opens beside the field: docked, the
// window grown by growBy pixels, as long as the cells stay as large as they
// are; floating over the window when the window cannot grow that far. Sizes
// in pixels: the field area now, the panel's width, the room the screen has
// to the window's right (0 for a maximised window).
struct PanelPlacement {
  bool floating = false;
  int growBy = 0;
  friend bool operator==(const PanelPlacement&, const PanelPlacement&) = default;
};
PanelPlacement PlaceWritesPanel(int gridSize, AreaSize fieldArea, int panelWidth, int roomToGrow);

// The "Writes" panel and the Algorithm panel share one column beside the
// field, docked or floating over the window. The first panel to open places
// the column by PlaceWritesPanel's rule. The next one joins it: floating when
// the column floats, so that neither covers the other; docked when the
// column is docked, the column widened to the panel's width by the same rule
// for the difference, and floating along with the whole column where that
// rule says float.
struct PanelColumn {
  bool open = false;      // a panel shows in it
  bool floating = false;  // over the window, for want of room
  int width = 0;          // docked, the width it takes from the field area now
};
PanelPlacement PlacePanelInColumn(int gridSize, AreaSize fieldArea, int panelWidth, int roomToGrow,
                                  PanelColumn column);

// What a number dialog says to a typed number outside the request's range,
// which it refuses rather than bring into the range unseen.
std::string NumberOutOfRangeText(const NumberRequest& request);

// The export flows' own texts and choices.
inline constexpr int kDefaultExportScale = 2;
inline constexpr std::string_view kExportWholeAreaText =
    "The whole field area (margins and size text included)";
inline constexpr std::string_view kExportOverlaysText =
    "With what is drawn over the cells (write numbers, marks, outlines)";
inline constexpr int kMaxExportScale = 8;

// An image export is checked before it starts. It holds its picture, 4 bytes
// a pixel, cropped in place; the PNG encoder reads the rows from there and
// holds only a few rows and its compressor's state. One that would need more
// than kMaxExportBytes, or whose picture cannot be allocated, is refused
// with the size it needs and a scale that fits; one of kLargeExportBytes or
// more shows its progress and can be cancelled.
inline constexpr std::int64_t kMaxExportBytes = std::int64_t{512} << 20;
inline constexpr std::int64_t kLargeExportBytes = std::int64_t{48} << 20;

struct ExportEstimate {
  std::int64_t width = 0;  // of the picture rendered: the field area, scaled
  std::int64_t height = 0;
  std::int64_t bytes = 0;  // the picture and the encoder together
  friend bool operator==(const ExportEstimate&, const ExportEstimate&) = default;
};
ExportEstimate EstimateImageExport(AreaSize area, int scale);
// The largest scale below `below` whose export needs at most limit bytes; 0
// when even scale 1 needs more.
int LargestExportScaleWithin(AreaSize area, int below, std::int64_t limit);
// Why an export was refused: over the limit, or (overLimit false) the
// memory was not there. fittingScale 0: no scale fits.
std::string ExportRefusalText(const ExportEstimate& estimate, bool overLimit, int fittingScale);

// path with "." + suffix appended unless it already ends so (ASCII case
// ignored).
std::string WithSuffix(const std::string& path, std::string_view suffix);
// The folder part of a path ("/home/a" for "/home/a/field.png"), empty when
// it has none.
std::string FolderOf(const std::string& path);

class TeachingController {
 public:
  TeachingController(Teaching& teaching, TeachingHost& host);
  ~TeachingController();
  TeachingController(const TeachingController&) = delete;
  TeachingController& operator=(const TeachingController&) = delete;

  // --- The View menu -----------------------------------------------------------

  // The state of a View item, of "End comparison" and of the compare items;
  // an unknown command is disabled.
  ViewItemState ItemState(int command) const;
  // Runs a View command (the items, "End comparison", the compare items);
  // false for a command that is not a teaching one. A disabled item does
  // nothing, whatever sent it.
  bool OnCommand(int command);
  // The Compare submenu's siblings, at most kMaxCompareChoices.
  std::vector<CompareItem> CompareItems() const;

  bool inspecting() const { return inspecting_; }
  bool showingWriteNumbers() const { return showWriteNumbers_; }
  bool panelShown() const { return panelShown_; }
  bool algorithmPanelShown() const { return algorithmPanelShown_; }
  // Predict mode: a left press on the field goes to OnPredictClick and
  // nothing goes to the shell. Only during a replay.
  bool predicting() const { return predicting_ && teaching_.replaying(); }
  // Whether a replay plays: the Play/Pause item then shows "pause".
  bool playing() const { return teaching_.playing(); }

  // --- Events ------------------------------------------------------------------

  // The panel was shown or hidden by other means than OnCommand (its own
  // close button).
  void OnPanelShown(bool shown);
  void OnAlgorithmPanelShown(bool shown);
  // A left click at a client pixel in Predict mode: the cell under it is the
  // student's answer for the next write; the replay moves on to that write.
  void OnPredictClick(int px, int py);
  // A left click at a client pixel in inspect mode: selects the writes of
  // the cell under it, shows the panel and marks the cell.
  void OnInspectClick(int px, int py);
  // A row of the panel's table chosen by the user (its write number; none
  // for no row): during a replay it moves the replay there, otherwise it
  // selects the write.
  void OnWriteRowChosen(std::optional<std::int64_t> writeNumber);
  // The shell invalidated the field area: a drag or a dialog may have made a
  // new record, or ended a replay or a comparison.
  void OnFieldInvalidated(unsigned fieldRevision);

  // --- Replay --------------------------------------------------------------------

  // About 60 Hz: smooth to the eye; OnReplayTick carries whatever time really
  // passed, so a late tick loses no writes.
  static constexpr std::chrono::milliseconds kReplayTick{16};
  bool wantsReplayTimer() const { return teaching_.playing(); }
  void OnReplayTick(std::chrono::duration<double> elapsed);

  ReplayBar replayBar() const;
  void OnPositionChosen(std::int64_t position);
  int speedSliderValue() const { return SliderFromSpeed(teaching_.replaySpeed()); }
  void OnSpeedSliderMoved(int value);
  std::string speedText() const { return SpeedText(teaching_.replaySpeed()); }
  // Rows after this write number show as not yet applied.
  std::int64_t appliedWrites() const;
  // Whether those rows keep their cells and values to themselves: in Predict
  // mode the table must not give the next answer away.
  bool hidesUnappliedWrites() const { return predicting(); }

  // --- Panel and field -----------------------------------------------------------

  // What the polygon lists hold, for the status bar: "Filled polygon: 4
  // vertices; the right button closes it" for the current tool's list, a
  // reminder for the other one; empty while both are empty.
  std::string polygonStatus(int currentTool) const;

  // Why "Show write numbers" shows none, and what to do, while it is on and
  // the cells are too small for numbers; empty otherwise.
  std::string writeNumbersNotice() const;
  // Where the field area shows writeNumbersNotice() too, in its own words:
  // the empty room right of the grid (below the size text) or below it,
  // whichever is larger; none while there is no notice or no room for one.
  std::optional<PixelBox> writeNumbersNoticeBox() const;
  // What the field area says instead of a field too small to show: set while
  // the last paint's cells were below kMinShownCellSize, empty otherwise.
  std::string fieldAreaMessage() const;

  // The panel's heading: the record's status, or that there is none yet.
  std::string panelStatus() const;
  std::optional<LegendTexts> legend() const;
  // In paint order: comparison marks (first's, then second's), write
  // numbers when shown, the stored vertices of both polygon lists (Clear
  // keeps them, and the marks show it), the selected write's outline or
  // else the probe's,
  // and the current write's outline last, as it is what a replay is about.
  std::vector<Overlay> Overlays() const;
  // The same for a picture whose cells are cellSize pixels (an export).
  std::vector<Overlay> OverlaysAt(int cellSize) const;

  // --- The algorithm's values ------------------------------------------------------

  AlgorithmPanelTexts algorithmPanel() const;
  // The last record's own columns (as in the CSV export, e.g. "e",
  // "minorStep") and one write's values in them; none without a record of a
  // traced operation. Values are empty where the run again gave none.
  std::vector<std::string_view> valueColumns() const;
  std::vector<std::string> ValuesOf(std::int64_t writeNumber) const;
  // The values of the last record, worked out on first use; nullptr without
  // a record.
  const RecordTrace* lastTrace() const;
  const PredictScore& predictScore() const { return score_; }

 private:
  // Cell boxes at one cell size: the field area's, or an export's.
  struct OverlayList {
    std::vector<Overlay> overlays;
    int cellSize = 0;
  };
  void AppendComparisonMarks(OverlayList& list) const;
  void AppendWriteNumbers(OverlayList& list) const;
  void AppendPolygonVertices(OverlayList& list) const;
  void AppendOutline(OverlayList& list, OverlayKind kind, std::optional<Cell> cell,
                     ColorRef color) const;
  void AppendStructures(OverlayList& list) const;
  void TogglePredicting();
  // The write the panel describes: the replay's position, or the selected write.
  std::optional<std::int64_t> DescribedWrite() const;
  void RunEnabledCommand(int command);
  void ShowPanel();
  void Changed();
  void ExportImage();
  void OpenUserGuide();
  void ExportWrites();
  // The path the user chose, with its suffix; none when cancelled.
  std::optional<std::string> AskExportPath(SaveRequest request);
  void FinishExport(const std::string& path, const std::string& failure);
  // Whether an export of this estimate may start; warns when not.
  bool ExportFits(const ExportEstimate& estimate, AreaSize area, int scale);

  // Tells the host how far a long operation has come.
  class OperationStatus final : public WorkProgress {
   public:
    explicit OperationStatus(TeachingHost& host) : host_(host) {}
    void Begin(std::string_view what) override;
    bool Continue(std::int64_t writes) override;
    void End() override;

   private:
    TeachingHost& host_;
    std::string what_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
    bool shown_ = false;
  };

  Teaching& teaching_;
  TeachingHost& host_;
  OperationStatus operationStatus_{host_};
  bool inspecting_ = false;
  bool showWriteNumbers_ = false;
  // The replayed fill's frontier, carried from frame to frame.
  mutable FloodFrontierWalk floodWalk_;
  bool panelShown_ = false;
  // The cell inspected last; outlined while no write is selected.
  std::optional<Cell> probeCell_;
  std::string exportFolder_;         // of the last successful export; empty at first
  ExportImageOptions imageOptions_;  // as last chosen
  unsigned syncedTeachingRevision_ = ~0u;
  unsigned syncedFieldRevision_ = ~0u;
  bool algorithmPanelShown_ = false;
  bool predicting_ = false;
  PredictScore score_;
  std::string lastAnswer_;  // Predict mode's answer to the last click
  // The replay's position when lastAnswer_ was given (or Predict started).
  std::int64_t answeredPosition_ = 0;
  mutable RecordTracer tracer_;
};

}  // namespace velnor
