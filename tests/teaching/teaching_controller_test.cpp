// The teaching controller over a real teaching model, with a fake host that
// plays the user's part in the dialogs and keeps what the controller asked:
// the View menu's states across a record's life, the overlays in paint
// order, the Compare submenu, inspect and table choices, and the export flows.
#include "teaching/teaching_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "field/pixel_surface.h"
#include "recording_observer.h"
#include "teaching/view_menu.h"
#include "teaching_rig.h"

namespace velnor {

void PrintTo(const Overlay& o, std::ostream* os) {
  *os << "{kind " << static_cast<int>(o.kind) << ", box " << o.box.left << "," << o.box.top << "-"
      << o.box.right << "," << o.box.bottom << ", number " << o.number << ", colour " << std::hex
      << o.color << std::dec << "}";
}

namespace {

using testing::TeachingRig;
using namespace std::chrono_literals;

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;

// At 742 x 446 the cells of a 21 x 21 grid are 18 pixels.
constexpr int kWidth = 742;
constexpr int kHeight = 446;
constexpr int kCellSize = 18;
constexpr int kGrid = 21;

class FakeHost final : public TeachingHost {
 public:
  // The user's answers: none is Cancel.
  std::optional<int> scaleAnswer = kDefaultExportScale;
  std::optional<std::string> pathAnswer;
  std::string saveFailure;  // the reason a save fails with; empty: it succeeds

  std::vector<std::string> calls;
  std::vector<NumberRequest> numberRequests;
  std::vector<SaveRequest> saveRequests;
  std::vector<std::int64_t> selectedRows;
  bool panelShown = false;
  int changes = 0;
  std::string savedPath;
  std::string savedBytes;
  int savedWidth = 0;
  int savedHeight = 0;
  std::vector<Pixel> savedPixels;

  void ShowWritesPanel(bool shown) override {
    panelShown = shown;
    calls.push_back(shown ? "ShowPanel" : "HidePanel");
  }
  void SelectWriteRows(std::span<const std::int64_t> numbers) override {
    selectedRows.assign(numbers.begin(), numbers.end());
    calls.push_back("SelectRows");
  }
  std::optional<int> AskNumber(const NumberRequest& request) override {
    numberRequests.push_back(request);
    calls.push_back("AskNumber");
    return scaleAnswer;
  }
  std::optional<std::string> AskSavePath(const SaveRequest& request) override {
    saveRequests.push_back(request);
    calls.push_back("AskSavePath");
    return pathAnswer;
  }
  std::string SaveImage(const PixelSurface& image, const std::string& path) override {
    calls.push_back("SaveImage " + path);
    savedPath = path;
    savedWidth = image.width();
    savedHeight = image.height();
    savedPixels.assign(image.pixels(), image.pixels() + image.width() * image.height());
    return saveFailure;
  }
  std::string SaveBytes(std::string_view bytes, const std::string& path) override {
    calls.push_back("SaveBytes " + path);
    savedPath = path;
    savedBytes = bytes;
    return saveFailure;
  }
  void Warn(std::string_view message) override { calls.push_back("Warn " + std::string(message)); }
  AreaSize FieldAreaSize() const override { return {kWidth, kHeight}; }
  TextHook* FieldTextHook() override { return nullptr; }  // the view's texts are left out
  void TeachingChanged() override { ++changes; }

  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// A teaching model over a 21 x 21 field painted once at 742 x 446, so that
// pixels and cells map as the view lays them out.
struct ControllerRig {
  ControllerRig() { Paint(); }
  void Paint(int width = kWidth, int height = kHeight) {
    PixelSurface surface(width, height);
    rig.teaching.field().DrawField(surface, width, height);
  }
  std::vector<Pixel> PaintedPixels() {
    PixelSurface surface(kWidth, kHeight);
    rig.teaching.field().DrawField(surface, kWidth, kHeight);
    return {surface.pixels(), surface.pixels() + kWidth * kHeight};
  }

  TeachingRig rig{kGrid};
  Teaching& teaching = rig.teaching;
  FakeHost host;
  TeachingController controller{teaching, host};
};

// The interior of a cell as the view fills it: column i from cs (i + 1) + 21
// up to cs (i + 2) + 20, rows likewise (the margin is 20 pixels).
PixelBox InteriorOf(int x, int y) {
  const int column = x + kGrid / 2;
  const int row = kGrid / 2 - y;
  return {kCellSize * (column + 1) + 21, kCellSize * (row + 1) + 21, kCellSize * (column + 2) + 20,
          kCellSize * (row + 2) + 20};
}

int PixelXOf(int x) { return InteriorOf(x, 0).left + kCellSize / 2; }
int PixelYOf(int y) { return InteriorOf(0, y).top + kCellSize / 2; }

// The cells a line algorithm paints, in write order, found on a plain field.
std::vector<::Cell> LineWrites(bool dda, int x0, int y0, int x1, int y1) {
  RasterField field;
  field.Resize(kGrid);
  RecordingObserver observer(field);
  if (dda) {
    field.DrawLineDDA(x0, y0, x1, y1, kBlack);
  } else {
    field.DrawLineBresenham(x0, y0, x1, y1, kBlack);
  }
  std::vector<::Cell> cells;
  for (const ObservedWrite& w : observer.writes) cells.push_back({w.x, w.y});
  return cells;
}

// --- The View menu ---------------------------------------------------------------

// Each stage's enabled states, one character per command of kStateCommands.
constexpr int kStateCommands[] = {
    kCmdReplayLast, kCmdPlayPause, kCmdStepForward, kCmdStepBack,      kCmdToStart,
    kCmdToEnd,      kCmdEndReplay, kCmdCompareWith, kCmdEndComparison, kCmdExportWrites};

std::string EnabledStates(const TeachingController& controller) {
  std::string states;
  for (int command : kStateCommands) states += controller.ItemState(command).enabled ? '1' : '0';
  return states;
}

TEST(TeachingControllerMenuTest, EnabledStatesFollowARecordsLife) {
  ControllerRig r;
  FieldOperations& field = r.teaching.field();
  const struct {
    const char* stage;
    std::function<void()> step;
    const char* enabled;  // replay, play, fwd, back, start, end, end replay, compare,
                          // end comparison, export writes
  } stages[] = {
      {"no record yet", [] {}, "0000000000"},
      {"a DDA line",
       [&] {
         field.Run({Algorithm::kDdaLine, Line{-4, 0, 4, 2}, kBlack});
       },
       "1000000101"},
      {"replay started, at write 0", [&] { r.controller.OnCommand(kCmdReplayLast); }, "1110011101"},
      {"one step on", [&] { r.controller.OnCommand(kCmdStepForward); }, "1111111101"},
      {"at the end", [&] { r.controller.OnCommand(kCmdToEnd); }, "1101101101"},
      {"compared", [&] { r.controller.OnCommand(kCmdCompareFirst); }, "1101101111"},
      {"replay ended", [&] { r.controller.OnCommand(kCmdEndReplay); }, "1000000111"},
      {"a first polygon vertex writes nothing",
       [&] {
         field.Run({Algorithm::kFilledPolygonVertex, Vertex{1, 1}, kRed});
       },
       "0000000001"},
      {"the filter keeps no write list",
       [&] {
         field.Run({Algorithm::kFilter3x3, Mask{2}});
       },
       "0000000000"},
      {"a flood fill has no sibling",
       [&] {
         field.Run({Algorithm::kFill4, Seed{8, -8, kEmptyCell}, kRed});
       },
       "1000000001"},
      {"cleared", [&] { field.Clear(); }, "0000000000"},
  };
  for (const auto& s : stages) {
    s.step();
    EXPECT_EQ(EnabledStates(r.controller), s.enabled) << s.stage;
  }
  // The settings and the image export are always there.
  for (int command : {kCmdInspectCells, kCmdShowWriteNumbers, kCmdWritesPanel, kCmdExportImage}) {
    EXPECT_TRUE(r.controller.ItemState(command).enabled) << command;
  }
}

TEST(TeachingControllerMenuTest, DisabledAndForeignCommands) {
  ControllerRig r;
  // Not a teaching command: left to whoever else handles commands.
  EXPECT_FALSE(r.controller.OnCommand(kCmdCompareFirst + kMaxCompareChoices));
  EXPECT_FALSE(r.controller.OnCommand(kCmdReplayLast - 1));
  // A disabled item does nothing, whatever sent it: no panel, no dialog.
  EXPECT_TRUE(r.controller.OnCommand(kCmdReplayLast));
  EXPECT_TRUE(r.controller.OnCommand(kCmdExportWrites));
  EXPECT_TRUE(r.controller.OnCommand(kCmdCompareFirst));
  EXPECT_EQ(r.host.Take(), std::vector<std::string>{});
  EXPECT_FALSE(r.teaching.replaying());

  // Replay last shows the panel, where the replay bar is, and starts playing.
  r.teaching.field().Run({Algorithm::kDdaLine, Line{-4, 0, 4, 2}, kBlack});
  EXPECT_TRUE(r.controller.OnCommand(kCmdReplayLast));
  EXPECT_EQ(r.host.Take(), std::vector<std::string>{"ShowPanel"});
  EXPECT_TRUE(r.teaching.replaying());
  EXPECT_TRUE(r.controller.playing());
  EXPECT_TRUE(r.controller.wantsReplayTimer());
  EXPECT_TRUE(r.controller.OnCommand(kCmdPlayPause));
  EXPECT_FALSE(r.controller.wantsReplayTimer());
}

TEST(TeachingControllerMenuTest, SettingsToggleAndThePanelFollowsItsOwnCloseButton) {
  ControllerRig r;
  for (int command : {kCmdInspectCells, kCmdShowWriteNumbers, kCmdWritesPanel}) {
    EXPECT_EQ(r.controller.ItemState(command), (ViewItemState{true, false})) << command;
    r.controller.OnCommand(command);
    EXPECT_EQ(r.controller.ItemState(command), (ViewItemState{true, true})) << command;
  }
  EXPECT_TRUE(r.controller.inspecting());
  EXPECT_TRUE(r.controller.showingWriteNumbers());
  EXPECT_TRUE(r.host.panelShown);

  // Closed by its own button: the menu's check follows, and the item opens
  // it again.
  const int changes = r.host.changes;
  r.controller.OnPanelShown(false);
  r.host.panelShown = false;
  EXPECT_FALSE(r.controller.ItemState(kCmdWritesPanel).checked);
  EXPECT_GT(r.host.changes, changes);
  r.controller.OnCommand(kCmdWritesPanel);
  EXPECT_TRUE(r.host.panelShown);
  r.controller.OnCommand(kCmdWritesPanel);
  EXPECT_FALSE(r.host.panelShown);
  EXPECT_FALSE(r.controller.panelShown());
}

TEST(TeachingControllerMenuTest, CompareSubmenuListsTheSiblingsAndChecksTheOneShown) {
  const struct {
    const char* what;  // the record's algorithm
    std::function<void(FieldOperations&)> draw;
    std::vector<std::string> labels;
  } cases[] = {
      {"DDA line",
       [](FieldOperations& f) {
         f.Run({Algorithm::kDdaLine, Line{-9, -1, 9, 2}, kBlack});
       },
       {"Bresenham line"}},
      {"Bresenham line",
       [](FieldOperations& f) {
         f.Run({Algorithm::kBresenhamLine, Line{-9, -1, 9, 2}, kBlack});
       },
       {"DDA line", "Intensity line"}},
      {"Intensity line",
       [](FieldOperations& f) {
         f.Run({Algorithm::kIntensityLine, Line{-9, -1, 9, 2}});
       },
       {"Bresenham line", "DDA line"}},
      {"Bresenham circle",
       [](FieldOperations& f) {
         f.Run({Algorithm::kBresenhamCircle, Circle{0, 0, 5}, kBlack});
       },
       {"Michener circle"}},
      {"Michener circle",
       [](FieldOperations& f) {
         f.Run({Algorithm::kMichenerCircle, Circle{0, 0, 5}, kBlack});
       },
       {"Bresenham circle"}},
      {"flood fill",
       [](FieldOperations& f) {
         f.Run({Algorithm::kFill4, Seed{0, 0, kEmptyCell}, kRed});
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerRig r;
    c.draw(r.teaching.field());
    const std::vector<CompareItem> items = r.controller.CompareItems();
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < items.size(); ++i) {
      labels.emplace_back(items[i].label);
      EXPECT_EQ(items[i].command, kCmdCompareFirst + static_cast<int>(i));
      EXPECT_FALSE(items[i].checked);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(r.controller.ItemState(kCmdCompareWith).enabled, !c.labels.empty());
    if (items.empty()) continue;

    // The last sibling: its item is the checked one, the panel opens for
    // the legend, and "End comparison" becomes live.
    const int last = items.back().command;
    r.controller.OnCommand(last);
    ASSERT_NE(r.teaching.comparison(), nullptr);
    EXPECT_TRUE(r.controller.CompareItems().back().checked);
    EXPECT_EQ(r.controller.ItemState(last), (ViewItemState{true, true}));
    if (items.size() > 1) {
      EXPECT_FALSE(r.controller.CompareItems().front().checked);
    }
    EXPECT_TRUE(r.host.panelShown);
    const std::optional<LegendTexts> legend = r.controller.legend();
    ASSERT_TRUE(legend.has_value());
    EXPECT_EQ(legend->onlyFirst, std::string(c.what) + " only");
    EXPECT_EQ(legend->onlySecond, c.labels.back() + " only");
    EXPECT_EQ(legend->counts, r.teaching.ComparisonLegend());

    EXPECT_TRUE(r.controller.ItemState(kCmdEndComparison).enabled);
    r.controller.OnCommand(kCmdEndComparison);
    EXPECT_EQ(r.teaching.comparison(), nullptr);
    EXPECT_FALSE(r.controller.CompareItems().back().checked);
    EXPECT_FALSE(r.controller.legend().has_value());
  }
}

// --- Overlays ----------------------------------------------------------------------

// The overlays grouped by kind in paint order, each group sorted by place,
// so that a test states what is drawn without the order of a cell loop.
std::vector<Overlay> Grouped(std::vector<Overlay> overlays) {
  std::stable_sort(overlays.begin(), overlays.end(), [](const Overlay& a, const Overlay& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return std::pair(a.box.top, a.box.left) < std::pair(b.box.top, b.box.left);
  });
  return overlays;
}

bool InPaintOrder(const std::vector<Overlay>& overlays) {
  return std::is_sorted(overlays.begin(), overlays.end(),
                        [](const Overlay& a, const Overlay& b) { return a.kind < b.kind; });
}

TEST(TeachingControllerOverlayTest, ReplayWithSelectionNumbersAndComparisonInPaintOrder) {
  ControllerRig r;
  r.teaching.field().Run({Algorithm::kDdaLine, Line{-10, -1, 2, 1}, kBlack});
  const std::vector<::Cell> dda = LineWrites(true, -10, -1, 2, 1);
  const std::vector<::Cell> bresenham = LineWrites(false, -10, -1, 2, 1);
  const auto onlyIn = [](const std::vector<::Cell>& a, const std::vector<::Cell>& b) {
    std::vector<::Cell> only;
    for (const ::Cell& c : a) {
      if (std::find(b.begin(), b.end(), c) == b.end()) only.push_back(c);
    }
    return only;
  };
  const std::vector<::Cell> onlyDda = onlyIn(dda, bresenham);
  const std::vector<::Cell> onlyBresenham = onlyIn(bresenham, dda);
  ASSERT_FALSE(onlyDda.empty());
  ASSERT_FALSE(onlyBresenham.empty());
  ASSERT_GT(dda.size(), 4u);

  r.controller.OnCommand(kCmdCompareFirst);  // Bresenham line
  r.controller.OnWriteRowChosen(2);          // a table row, outside a replay
  r.controller.OnCommand(kCmdShowWriteNumbers);
  r.controller.OnCommand(kCmdReplayLast);
  r.controller.OnPositionChosen(4);

  std::vector<Overlay> expected;
  for (const ::Cell& c : onlyDda) {
    expected.push_back({OverlayKind::kOnlyFirstMark, InteriorOf(c.x, c.y), 0, kOnlyFirstMarkColor});
  }
  for (const ::Cell& c : onlyBresenham) {
    expected.push_back(
        {OverlayKind::kOnlySecondMark, InteriorOf(c.x, c.y), 0, kOnlySecondMarkColor});
  }
  // The replay shows writes 1 to 4, each cell numbered by its last one (the
  // DDA writes its first cell twice).
  for (int k = 0; k < 4; ++k) {
    const bool writtenAgain =
        std::find(dda.begin() + k + 1, dda.begin() + 4, dda[k]) != dda.begin() + 4;
    if (!writtenAgain) {
      expected.push_back(
          {OverlayKind::kWriteNumber, InteriorOf(dda[k].x, dda[k].y), k + 1, kBlack});
    }
  }
  expected.push_back(
      {OverlayKind::kSelectedWrite, InteriorOf(dda[1].x, dda[1].y), 0, kSelectedWriteOutlineColor});
  expected.push_back(
      {OverlayKind::kCurrentWrite, InteriorOf(dda[3].x, dda[3].y), 0, kCurrentWriteOutlineColor});

  const std::vector<Overlay> overlays = r.controller.Overlays();
  EXPECT_TRUE(InPaintOrder(overlays));
  EXPECT_EQ(Grouped(overlays), Grouped(expected));

  // Without the replay the current write goes and every write is numbered.
  r.controller.OnCommand(kCmdEndReplay);
  const std::vector<Overlay> finished = r.controller.Overlays();
  EXPECT_EQ(std::count_if(finished.begin(), finished.end(),
                          [](const Overlay& o) { return o.kind == OverlayKind::kCurrentWrite; }),
            0);
  std::vector<::Cell> distinct = dda;
  std::sort(distinct.begin(), distinct.end(), [](const ::Cell& a, const ::Cell& b) {
    return std::pair(a.x, a.y) < std::pair(b.x, b.y);
  });
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(std::count_if(finished.begin(), finished.end(),
                          [](const Overlay& o) { return o.kind == OverlayKind::kWriteNumber; }),
            static_cast<long>(distinct.size()));
}

TEST(TeachingControllerOverlayTest, WriteNumbersNeedCellsLargeEnoughAndContrast) {
  ControllerRig r;
  r.teaching.field().Run({Algorithm::kDdaLine, Line{-3, 1, 3, 1}, kBlack});
  r.controller.OnCommand(kCmdShowWriteNumbers);
  // Cells of 15 pixels have an interior of 14, just large enough; at 14
  // pixels there is no number. The height rules the cell size here.
  r.Paint(kWidth, 15 * (kGrid + 2) + 20);
  ASSERT_EQ(r.rig.field.cellSize, 15);
  EXPECT_EQ(r.controller.Overlays().size(), 7u);
  r.Paint(kWidth, 14 * (kGrid + 2) + 20);
  ASSERT_EQ(r.rig.field.cellSize, 14);
  EXPECT_TRUE(r.controller.Overlays().empty());

  const struct {
    ColorRef cell;
    ColorRef number;
  } contrasts[] = {{kBlack, kEmptyCell}, {kEmptyCell, kBlack}, {0x7F7F7F, kEmptyCell},
                   {0x808080, kBlack},   {kRed, kEmptyCell},   {0x00FFFF, kBlack}};
  for (const auto& c : contrasts) EXPECT_EQ(WriteNumberColor(c.cell), c.number) << c.cell;
}

TEST(TeachingControllerOverlayTest, InspectClickSelectsTheCellsWritesOrProbesAnEmptyCell) {
  ControllerRig r;
  r.teaching.field().Run({Algorithm::kBresenhamCircle, Circle{0, 0, 5}, kBlack});
  const std::vector<std::int64_t> atTop = r.teaching.WritesAt({0, 5});
  ASSERT_GE(atTop.size(), 2u);  // the octants meet on the axes

  // Not in inspect mode: a click means nothing to the controller.
  r.controller.OnInspectClick(PixelXOf(0), PixelYOf(5));
  EXPECT_EQ(r.host.Take(), std::vector<std::string>{});

  r.controller.OnCommand(kCmdInspectCells);
  r.controller.OnInspectClick(PixelXOf(0), PixelYOf(5));
  EXPECT_EQ(r.host.Take(), (std::vector<std::string>{"ShowPanel", "SelectRows"}));
  EXPECT_EQ(r.host.selectedRows, atTop);
  EXPECT_EQ(r.teaching.selectedWrite(), atTop.back());
  EXPECT_EQ(r.controller.Overlays(),
            (std::vector<Overlay>{
                {OverlayKind::kSelectedWrite, InteriorOf(0, 5), 0, kSelectedWriteOutlineColor}}));

  // A cell nobody wrote selects no row and is outlined dashed.
  r.controller.OnInspectClick(PixelXOf(1), PixelYOf(1));
  EXPECT_EQ(r.host.selectedRows, std::vector<std::int64_t>{});
  EXPECT_EQ(r.teaching.selectedWrite(), std::nullopt);
  EXPECT_EQ(r.controller.Overlays(), (std::vector<Overlay>{{OverlayKind::kProbe, InteriorOf(1, 1),
                                                            0, kSelectedWriteOutlineColor}}));

  // The margin has no cell: nothing changes.
  r.host.Take();
  r.controller.OnInspectClick(5, 5);
  EXPECT_EQ(r.host.Take(), std::vector<std::string>{});

  // Leaving inspect mode forgets the probe.
  r.controller.OnCommand(kCmdInspectCells);
  EXPECT_TRUE(r.controller.Overlays().empty());
}

// --- Table, sliders, timer -----------------------------------------------------------

TEST(TeachingControllerReplayTest, TableRowsSelectOrMoveTheReplay) {
  ControllerRig r;
  r.teaching.field().Run({Algorithm::kDdaLine, Line{-4, 0, 4, 2}, kBlack});
  const std::int64_t total = r.teaching.lastRecord()->totalWrites();
  EXPECT_EQ(r.controller.panelStatus(), r.teaching.RecordStatus());

  r.controller.OnWriteRowChosen(3);
  EXPECT_EQ(r.teaching.selectedWrite(), 3);
  r.controller.OnWriteRowChosen(std::nullopt);
  EXPECT_EQ(r.teaching.selectedWrite(), std::nullopt);

  ReplayBar bar = r.controller.replayBar();
  EXPECT_FALSE(bar.enabled);
  EXPECT_EQ(bar.position, total);  // the finished picture
  EXPECT_EQ(bar.positionText, std::to_string(total) + " / " + std::to_string(total));
  EXPECT_EQ(r.controller.appliedWrites(), INT64_MAX);

  // During a replay a row moves the replay to its write, and pauses it.
  r.controller.OnCommand(kCmdReplayLast);
  r.controller.OnWriteRowChosen(5);
  EXPECT_EQ(r.teaching.replayPosition(), 5);
  EXPECT_FALSE(r.controller.wantsReplayTimer());
  r.controller.OnWriteRowChosen(std::nullopt);  // no row: the replay stays
  EXPECT_EQ(r.teaching.replayPosition(), 5);
  bar = r.controller.replayBar();
  EXPECT_TRUE(bar.enabled);
  EXPECT_EQ(bar.total, total);
  EXPECT_EQ(bar.position, 5);
  EXPECT_EQ(bar.positionText, "5 / " + std::to_string(total));
  EXPECT_EQ(bar.pageStep, std::max<std::int64_t>(1, total / 10));
  EXPECT_EQ(r.controller.appliedWrites(), 5);
}

TEST(TeachingControllerReplayTest, TicksAdvanceAPlayingReplayAtTheSliderSpeed) {
  ControllerRig r;
  r.teaching.field().Run({Algorithm::kDdaLine, Line{-10, -3, 10, 4}, kBlack});
  const std::int64_t total = r.teaching.lastRecord()->totalWrites();
  ASSERT_GT(total, 12);
  EXPECT_EQ(r.controller.speedText(), "10 writes/s");  // where a replay starts
  r.controller.OnCommand(kCmdReplayLast);
  const int changes = r.host.changes;
  r.controller.OnReplayTick(1s);
  EXPECT_EQ(r.teaching.replayPosition(), 10);
  EXPECT_GT(r.host.changes, changes);
  r.controller.OnReplayTick(1h);
  EXPECT_EQ(r.teaching.replayPosition(), total);
  EXPECT_FALSE(r.controller.wantsReplayTimer());  // it stops at the end

  r.controller.OnPositionChosen(2);
  EXPECT_EQ(r.teaching.replayPosition(), 2);

  r.controller.OnSpeedSliderMoved(kSpeedSliderSteps);
  EXPECT_EQ(r.teaching.replaySpeed(), Teaching::kMaxSpeed);
  EXPECT_EQ(r.controller.speedSliderValue(), kSpeedSliderSteps);
  EXPECT_EQ(r.controller.speedText(), "10000 writes/s");
}

TEST(TeachingControllerReplayTest, SpeedSliderIsLogarithmicAndRoundTrips) {
  EXPECT_EQ(SpeedFromSlider(0), Teaching::kMinSpeed);
  EXPECT_EQ(SpeedFromSlider(kSpeedSliderSteps), Teaching::kMaxSpeed);
  EXPECT_NEAR(SpeedFromSlider(kSpeedSliderSteps / 2), 100, 1e-9);  // the geometric middle
  EXPECT_EQ(SpeedFromSlider(-5), Teaching::kMinSpeed);
  EXPECT_EQ(SpeedFromSlider(kSpeedSliderSteps + 5), Teaching::kMaxSpeed);
  EXPECT_EQ(SliderFromSpeed(0.5), 0);
  EXPECT_EQ(SliderFromSpeed(1e6), kSpeedSliderSteps);
  for (int value = 0; value <= kSpeedSliderSteps; ++value) {
    ASSERT_EQ(SliderFromSpeed(SpeedFromSlider(value)), value);
  }
  const struct {
    double speed;
    const char* text;
  } texts[] = {{1, "1.0 writes/s"}, {2.5, "2.5 writes/s"},   {9.96, "10.0 writes/s"},
               {10, "10 writes/s"}, {350.4, "350 writes/s"}, {10000, "10000 writes/s"}};
  for (const auto& t : texts) EXPECT_EQ(SpeedText(t.speed), t.text) << t.speed;
}

TEST(TeachingControllerReplayTest, SyncIsAskedForOnlyWhenARevisionMoved) {
  ControllerRig r;
  r.controller.OnFieldInvalidated(7);
  const int changes = r.host.changes;
  r.controller.OnFieldInvalidated(7);  // a moving help line
  EXPECT_EQ(r.host.changes, changes);
  r.controller.OnFieldInvalidated(8);  // the field's picture changed
  EXPECT_EQ(r.host.changes, changes + 1);
  r.teaching.field().Run({Algorithm::kDdaLine, Line{0, 0, 3, 1}, kBlack});  // a new record
  r.controller.OnFieldInvalidated(8);
  EXPECT_EQ(r.host.changes, changes + 2);
}

// --- Export ----------------------------------------------------------------------------

TEST(TeachingControllerExportTest, ImageAtTheChosenScaleThenTheFolderIsOffered) {
  ControllerRig r;
  r.teaching.field().Run({Algorithm::kDdaLine, Line{-8, -3, 9, 5}, kBlack});

  const struct {
    int scale;
    const char* typed;
    const char* saved;
    const char* offeredFolder;  // by the dialog of this export
  } cases[] = {{1, "/tmp/exports/one", "/tmp/exports/one.png", ""},
               {3, "/tmp/exports/three.PNG", "/tmp/exports/three.PNG", "/tmp/exports"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    r.host.scaleAnswer = c.scale;
    r.host.pathAnswer = c.typed;
    r.controller.OnCommand(kCmdExportImage);
    EXPECT_EQ(r.host.Take(), (std::vector<std::string>{"AskNumber", "AskSavePath",
                                                       std::string("SaveImage ") + c.saved}));
    const NumberRequest& asked = r.host.numberRequests.back();
    EXPECT_EQ(asked.title, "Export image");
    EXPECT_EQ(asked.label, "Scale (image pixels per screen pixel):");
    EXPECT_EQ(std::tuple(asked.value, asked.minimum, asked.maximum), std::tuple(2, 1, 8));
    const SaveRequest& request = r.host.saveRequests.back();
    EXPECT_EQ(request.title, "Export image");
    EXPECT_EQ(request.filterName, "PNG images");
    EXPECT_EQ(request.pattern, "*.png");
    EXPECT_EQ(request.defaultName, "field.png");
    EXPECT_EQ(request.folder, c.offeredFolder);
    EXPECT_EQ(r.host.savedWidth, kWidth * c.scale);
    EXPECT_EQ(r.host.savedHeight, kHeight * c.scale);
  }
  // At scale 1 the picture is the field as painted.
  r.host.scaleAnswer = 1;
  r.host.pathAnswer = "/tmp/exports/again.png";
  r.controller.OnCommand(kCmdExportImage);
  EXPECT_TRUE(r.host.savedPixels == r.PaintedPixels());
}

TEST(TeachingControllerExportTest, WritesAsCsvThroughTheHost) {
  ControllerRig r;
  r.teaching.field().Run(
      {Algorithm::kDdaLine, Line{8, -1, 14, 1}, kBlack});  // runs out of the grid
  r.host.pathAnswer = "/home/u/writes";
  r.controller.OnCommand(kCmdExportWrites);
  EXPECT_EQ(r.host.Take(),
            (std::vector<std::string>{"AskSavePath", "SaveBytes /home/u/writes.csv"}));
  const SaveRequest& request = r.host.saveRequests.back();
  EXPECT_EQ(std::tuple(request.title, request.filterName, request.pattern, request.defaultName),
            std::tuple("Export writes", "CSV files", "*.csv", "writes.csv"));
  // The line's own columns follow, as velnor-cli writes them.
  ASSERT_NE(r.controller.lastTrace(), nullptr);
  EXPECT_EQ(r.host.savedBytes,
            TracedWritesCsv(*r.teaching.lastRecord(), *r.controller.lastTrace()));
  EXPECT_EQ(r.host.savedBytes.substr(0, r.host.savedBytes.find('\n')),
            "number,x,y,colour,inside,xRun,yRun");
  EXPECT_NE(r.host.savedBytes.find("\n5,11,0,#000000,outside,11.5,"), std::string::npos);
}

TEST(TeachingControllerExportTest, CancelAndFailureKeepTheLastFolder) {
  ControllerRig r;
  r.teaching.field().Run({Algorithm::kDdaLine, Line{-3, 0, 3, 0}, kBlack});
  r.host.pathAnswer = "/data/first/writes.csv";
  r.controller.OnCommand(kCmdExportWrites);
  r.host.Take();

  const struct {
    const char* what;
    int command;
    std::optional<int> scale;
    std::optional<std::string> path;
    std::string failure;
    std::vector<std::string> calls;
  } cases[] = {
      {"scale cancelled", kCmdExportImage, std::nullopt, "/data/x/field.png", "", {"AskNumber"}},
      {"image path cancelled", kCmdExportImage, 2, std::nullopt, "", {"AskNumber", "AskSavePath"}},
      {"writes path cancelled", kCmdExportWrites, 2, std::nullopt, "", {"AskSavePath"}},
      {"empty path", kCmdExportWrites, 2, "", "", {"AskSavePath"}},
      {"image not saved",
       kCmdExportImage,
       2,
       "/data/missing/field.png",
       "No such file or directory",
       {"AskNumber", "AskSavePath", "SaveImage /data/missing/field.png",
        "Warn Could not save /data/missing/field.png: No such file or directory"}},
      {"writes not saved",
       kCmdExportWrites,
       2,
       "/data/locked/w",
       "Permission denied",
       {"AskSavePath", "SaveBytes /data/locked/w.csv",
        "Warn Could not save /data/locked/w.csv: Permission denied"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r.host.scaleAnswer = c.scale;
    r.host.pathAnswer = c.path;
    r.host.saveFailure = c.failure;
    const unsigned revision = r.teaching.revision();
    r.controller.OnCommand(c.command);
    EXPECT_EQ(r.host.Take(), c.calls);
    EXPECT_EQ(r.teaching.revision(), revision);
    // The next dialog still offers the folder of the one export that worked.
    r.host.pathAnswer.reset();
    r.controller.OnCommand(kCmdExportWrites);
    r.host.Take();
    EXPECT_EQ(r.host.saveRequests.back().folder, "/data/first");
  }
}

TEST(TeachingControllerExportTest, SuffixAndFolderOfAPath) {
  const struct {
    const char* path;
    const char* withCsv;
    const char* folder;
  } cases[] = {
      {"/a/b/writes", "/a/b/writes.csv", "/a/b"},
      {"/a/b/writes.CSV", "/a/b/writes.CSV", "/a/b"},
      {"/a/b/writes.csv.txt", "/a/b/writes.csv.txt.csv", "/a/b"},
      {"/writes.csv", "/writes.csv", "/"},
      {"writes", "writes.csv", ""},
      {"csv", "csv.csv", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithSuffix(c.path, "csv"), c.withCsv) << c.path;
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
  }
}

}  // namespace
}  // namespace velnor
