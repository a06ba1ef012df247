// The teaching controller over a real teaching model, with a fake host that
// plays the user's part in the dialogs and keeps what the controller asked:
// the View menu's states across a record's life, the overlays in paint
// order, the Compare submenu, inspect and table choices, and the export flows.
#include "teaching/teaching_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "failing_allocator.h"
#include "field/pixel_surface.h"
#include "recording_observer.h"
#include "shell/commands.h"
#include "teaching/view_menu.h"
#include "teaching_rig.h"

namespace velnor {

// gtest finds PrintTo by argument-dependent lookup, so it has to stand in velnor and outside the
// unnamed namespace below; inside that one it would not be found. The text and the points are left
// out, so two overlays that differ in those alone print alike in a failure. std::dec undoes
// std::hex, which would otherwise stay set on the stream for the numbers that follow.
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
// The height decides: (446 - 20) / (21 + 2) gives 18 whole pixels, while the width would allow
// (742 - 120) / 23 = 27. InteriorOf builds its boxes from this constant, so it must change
// together with kGrid, kWidth or kHeight.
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
  AreaSize FieldAreaSize() const override { return area; }
  // The view's texts are left out unless a test hands a hook of its own.
  TextHook* FieldTextHook() override { return textHook; }
  TextHook* textHook = nullptr;
  void TeachingChanged() override { ++changes; }
  bool ShowProgress(std::string_view text) override {
    progressTexts.emplace_back(text);
    return !cancelProgress;
  }
  void EndProgress() override { calls.push_back("EndProgress"); }
  void ShowBusyText(std::string_view text) override { busyTexts.emplace_back(text); }
  void EndBusyText() override { calls.push_back("EndBusyText"); }
  bool cancelProgress = false;
  std::vector<std::string> progressTexts;
  std::vector<std::string> busyTexts;
  std::optional<ExportImageOptions> AskExportImageOptions(
      const ExportImageRequest& request) override {
    imageRequests.push_back(request);
    if (!optionsAnswer) return TeachingHost::AskExportImageOptions(request);  // the scale alone
    calls.push_back("AskExportImageOptions");
    return *optionsAnswer;
  }
  void DrawOverlays(PixelSurface&, std::span<const Overlay> overlays) override {
    drawnOverlays.assign(overlays.begin(), overlays.end());
    calls.push_back("DrawOverlays");
  }
  std::string ProgramFolder() const override { return programFolder; }
  bool ShowUserGuide(const std::string& path) override {
    if (showsGuide) calls.push_back("ShowUserGuide " + path);
    return showsGuide;
  }
  bool showsGuide = false;
  bool OpenDocument(const std::string& path) override {
    calls.push_back("OpenDocument " + path);
    return openSucceeds;
  }
  // A long export's progress, as shown: the steps it went through; Cancel is
  // pressed at the first step of at least cancelAt (kWritingStep: while the
  // encoder writes).
  static constexpr int kWritingStep = kExportProgressSteps + 1;
  class Progress final : public ExportProgress {
   public:
    explicit Progress(FakeHost& host) : host_(host) {}
    ~Progress() override { host_.calls.push_back("EndProgress"); }
    bool Advance(int done) override {
      host_.progressSteps.push_back(done);
      return done < host_.cancelAt;
    }
    bool Writing(std::int64_t written) override {
      host_.progressSteps.push_back(kWritingStep);
      host_.writtenShown.push_back(written);
      return kWritingStep < host_.cancelAt;
    }

   private:
    FakeHost& host_;
  };
  std::unique_ptr<ExportProgress> BeginExportProgress(std::string_view title) override {
    calls.push_back("BeginProgress " + std::string(title));
    return std::make_unique<Progress>(*this);
  }
  // Writes in three blocks, as an encoder would, stopping when told.
  std::string SaveImageWithProgress(const PixelSurface& image, const std::string& path,
                                    ExportProgress& progress) override {
    calls.push_back("SaveImageWithProgress " + path);
    for (std::int64_t written : {0, 4096, 8192}) {
      if (!progress.Writing(written)) return "stopped";
    }
    savedWidth = image.width();
    savedHeight = image.height();
    return saveFailure;
  }
  AreaSize area{kWidth, kHeight};
  int cancelAt = kWritingStep + 1;  // never
  std::vector<int> progressSteps;
  std::vector<std::int64_t> writtenShown;

  std::string programFolder;
  bool openSucceeds = true;
  // none: answered by the scale dialog alone, as a host without its own
  std::optional<std::optional<ExportImageOptions>> optionsAnswer;
  std::vector<ExportImageRequest> imageRequests;
  std::vector<Overlay> drawnOverlays;

  // Hands over the log and empties it, so a comparison covers just the calls since the last Take.
  // Tests also use it to throw away the calls of their preparation.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// A teaching model over a 21 x 21 field painted once at 742 x 446, so that
// pixels and cells map as the view lays them out.
struct ControllerRig {
  // The members below are built before this body runs, so the field is ready to be painted.
  // Without a first paint it would have no cell size, and neither clicks nor overlay boxes could
  // be placed.
  ControllerRig() { Paint(); }
  // The surface is thrown away; what counts is that DrawField leaves the cell size in the field.
  // Painting 365 pixels high, for example, gives (365 - 20) / 23 = 15 pixels a cell, and the
  // controller's overlays follow that size until the next paint.
  void Paint(int width = kWidth, int height = kHeight) {
    PixelSurface surface(width, height);
    rig.teaching.field().DrawField(surface, width, height);
  }
  std::vector<Pixel> PaintedPixels() {
    // This paints at the standard size again, so it also puts the cell size back to 18 if a test
    // had painted at another one.
    PixelSurface surface(kWidth, kHeight);
    rig.teaching.field().DrawField(surface, kWidth, kHeight);
    return {surface.pixels(), surface.pixels() + kWidth * kHeight};
  }

  // The order of these members matters: teaching refers into rig, and controller is built from
  // teaching and host. Members are built from top to bottom and destroyed the other way round, so
  // the controller goes before what it refers to.
  TeachingRig rig{kGrid};
  Teaching& teaching = rig.teaching;
  FakeHost host;
  TeachingController controller{teaching, host};
};

// The interior of a cell as the view fills it: column i from cs (i + 1) + 21
// up to cs (i + 2) + 20, rows likewise (the margin is 20 pixels).
PixelBox InteriorOf(int x, int y) {
  // Coordinates run from -10 to 10 with y upwards, columns and rows from 0 to 20 with rows
  // downwards, hence the different signs. Cell (3, -2) is column 13 and row 12, so its box runs
  // from 18 x 14 + 21 = 273 to 290 across and from 255 to 272 down: 17 pixels, as one of the 18 is
  // grid line.
  const int column = x + kGrid / 2;
  const int row = kGrid / 2 - y;
  return {kCellSize * (column + 1) + 21, kCellSize * (row + 1) + 21, kCellSize * (column + 2) + 20,
          kCellSize * (row + 2) + 20};
}

// Half a cell from the left edge lands well inside the interior, clear of the grid lines: for x =
// 0 that is 219 + 9 = 228, with the interior running from 219 to 235. PixelYOf does the same
// downwards.
int PixelXOf(int x) { return InteriorOf(x, 0).left + kCellSize / 2; }
int PixelYOf(int y) { return InteriorOf(0, y).top + kCellSize / 2; }

// The cells a line algorithm paints, in write order, found on a plain field.
std::vector<::Cell> LineWrites(bool dda, int x0, int y0, int x1, int y1) {
  // This field stands apart from the teaching model, so the expected cells do not come from the
  // recorder under test. The observer must be attached before the line is drawn. Repeated writes
  // to a cell stay in the list, which keeps index k equal to write number k + 1.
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

// The position in the string is the position in kStateCommands, so a command added or moved there
// shifts every expected string of the test below.
std::string EnabledStates(const TeachingController& controller) {
  std::string states;
  for (int command : kStateCommands) states += controller.ItemState(command).enabled ? '1' : '0';
  return states;
}

TEST(TeachingControllerMenuTest, EnabledStatesFollowARecordsLife) {
  ControllerRig r;
  FieldOperations& field = r.teaching.field();
  // The stages share one rig and run in this order, each starting from what the one before left
  // behind, so none can be moved or dropped by itself. To read a string, count its places:
  // "1000000101" has the first, eighth and tenth set, which are replay last, compare with and
  // export writes.
  const struct {
    const char* stage;
    std::function<void()> step;
    const char* enabled;  // replay, play, fwd, back, start, end, end replay, compare,
                          // end comparison, export writes
  } stages[] = {
      {"no record yet", [] {}, "0000000000"},
      {"a DDA Line",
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
         // The vertex makes a record without writes. There is nothing to replay or compare, yet
         // its list, empty as it is, can still be exported. The new record also ends the
         // comparison that outlived the replay, so the ninth place falls back to 0.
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
         // A fill leaves a full record, so replay and export come back, while the eighth place
         // stays 0 because no other algorithm is offered beside it.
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
  for (int command :
       {kCmdInspectCells, kCmdShowWriteNumbers, kCmdWritesPanel, kCmdExportImage, kCmdUserGuide}) {
    EXPECT_TRUE(r.controller.ItemState(command).enabled) << command;
  }
}

TEST(TeachingControllerMenuTest, EveryItemTellsWhatItDoesInTheStatusBar) {
  for (const ViewMenuItem& item : kViewItems) {
    if (item.kind != ViewItemKind::kSeparator) {
      EXPECT_FALSE(item.statusTip.empty()) << item.text;
    }
  }
  ControllerRig r;
  // A Bresenham line is used because it has two siblings: the tip is put together from shared
  // words and the sibling's name, and two items show that the name follows the item.
  r.teaching.field().Run({Algorithm::kBresenhamLine, Line{-9, -1, 9, 2}, kBlack});
  const std::vector<CompareItem> items = r.controller.CompareItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].statusTip, std::string(kCompareItemTip) + "DDA Line");
  EXPECT_EQ(items[1].statusTip, std::string(kCompareItemTip) + "Modified BRE Line");
}

TEST(TeachingControllerMenuTest, UserGuideOpensTheInstalledOneElseTheSourceTreesElseWarns) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("velnor-guide-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(root / "bin");
  std::filesystem::create_directories(root / "share" / "doc" / "velnor");
  const std::string installed =
      (root / "bin" / ".." / "share" / "doc" / "velnor" / "guide.md").string();
  std::ofstream(root / "share" / "doc" / "velnor" / "guide.md") << "# Guide\n";

  std::vector<std::string> candidates = UserGuideCandidates((root / "bin").string());
  ASSERT_EQ(candidates.size(), 4u);
  const std::string html = (root / "bin" / "docs" / "guide.html").string();
  EXPECT_EQ(candidates[0], html);
  candidates.erase(candidates.begin());
  EXPECT_EQ(candidates[0], installed);
  EXPECT_EQ(candidates[1], (root / "bin" / "docs" / "guide.md").string());
  EXPECT_TRUE(candidates[2].ends_with("docs/guide.md"));  // the source tree's
  EXPECT_TRUE(std::filesystem::is_regular_file(candidates[2]));
  EXPECT_EQ(UserGuideCandidates(""), std::vector<std::string>{candidates[2]});

  ControllerRig r;
  r.host.programFolder = (root / "bin").string();
  r.controller.OnCommand(kCmdUserGuide);
  EXPECT_EQ(r.host.Take(), std::vector<std::string>{"OpenDocument " + installed});
  // A host with a viewer of its own shows the Markdown in it.
  r.host.showsGuide = true;
  r.controller.OnCommand(kCmdUserGuide);
  EXPECT_EQ(r.host.Take(), std::vector<std::string>{"ShowUserGuide " + installed});
  r.host.showsGuide = false;
  // The HTML copy beside the program comes first: a browser shows it right.
  std::filesystem::create_directories(root / "bin" / "docs");
  std::ofstream(html) << "<!doctype html>";
  r.controller.OnCommand(kCmdUserGuide);
  EXPECT_EQ(r.host.Take(), std::vector<std::string>{"OpenDocument " + html});
  // Not installed: the source tree's copy.
  std::filesystem::remove_all(root);
  r.controller.OnCommand(kCmdUserGuide);
  EXPECT_EQ(r.host.Take(), std::vector<std::string>{"OpenDocument " + candidates[2]});
  // The system could not open it: say so.
  r.host.openSucceeds = false;
  r.controller.OnCommand(kCmdUserGuide);
  EXPECT_EQ(r.host.Take(), (std::vector<std::string>{
                               "OpenDocument " + candidates[2],
                               "Warn Could not open the user's guide " + candidates[2] + "."}));
}

TEST(TeachingControllerMenuTest, DisabledAndForeignCommands) {
  ControllerRig r;
  // Not a teaching command: left to whoever else handles commands.
  EXPECT_FALSE(r.controller.OnCommand(kCmdCompareFirst + kMaxCompareChoices));
  // The result says whether the command belongs to the controller, not whether it did something.
  // The ids one before the first and one past the last comparison choice are foreign and give
  // false; the disabled commands below give true and leave the host's log empty.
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
  // The item is a toggle. Replay last had started playing, so this pauses: the timer is no longer
  // wanted.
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
  // The report goes from the host to the controller, which does not answer with ShowWritesPanel
  // here. The fake has no window of its own, so its flag is set by hand on the next line to keep
  // both sides agreeing before the item is used again.
  r.controller.OnPanelShown(false);
  r.host.panelShown = false;
  EXPECT_FALSE(r.controller.ItemState(kCmdWritesPanel).checked);
  // The host must be told, or it would go on showing the check mark of a panel that is closed.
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
      {"DDA Line",
       [](FieldOperations& f) {
         // The relation is not the same in both directions: a DDA line offers one sibling,
         // although the Modified BRE Line further down offers DDA as its second.
         f.Run({Algorithm::kDdaLine, Line{-9, -1, 9, 2}, kBlack});
       },
       {"BRE Line"}},
      {"BRE Line",
       [](FieldOperations& f) {
         f.Run({Algorithm::kBresenhamLine, Line{-9, -1, 9, 2}, kBlack});
       },
       {"DDA Line", "Modified BRE Line"}},
      {"Modified BRE Line",
       [](FieldOperations& f) {
         f.Run({Algorithm::kIntensityLine, Line{-9, -1, 9, 2}});
       },
       {"BRE Line", "DDA Line"}},
      {"BRE Circle",
       [](FieldOperations& f) {
         f.Run({Algorithm::kBresenhamCircle, Circle{0, 0, 5}, kBlack});
       },
       {"MI Circle"}},
      {"MI Circle",
       [](FieldOperations& f) {
         f.Run({Algorithm::kMichenerCircle, Circle{0, 0, 5}, kBlack});
       },
       {"BRE Circle"}},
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
      // Commands are given out by position in the list, not by algorithm. kCmdCompareFirst means
      // BRE Line after a DDA line but DDA Line after a BRE line, so it has to be read together
      // with the current record.
      EXPECT_EQ(items[i].command, kCmdCompareFirst + static_cast<int>(i));
      EXPECT_FALSE(items[i].checked);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(r.controller.ItemState(kCmdCompareWith).enabled, !c.labels.empty());
    // The flood fill stops here: it has no items, and back() on an empty list below would be
    // undefined.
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
    // Ending the comparison takes away the check mark and the legend, but the record stays, so its
    // siblings are still listed and can be chosen again.
    EXPECT_FALSE(r.controller.CompareItems().back().checked);
    EXPECT_FALSE(r.controller.legend().has_value());
  }
}

// --- Overlays ----------------------------------------------------------------------

// The overlays grouped by kind in paint order, each group sorted by place,
// so that a test states what is drawn without the order of a cell loop.
std::vector<Overlay> Grouped(std::vector<Overlay> overlays) {
  // The kind decides first, then the row from the top, then the column from the left. The sort is
  // stable, so overlays of one kind in the same place keep the order in which they came.
  std::stable_sort(overlays.begin(), overlays.end(), [](const Overlay& a, const Overlay& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return std::pair(a.box.top, a.box.left) < std::pair(b.box.top, b.box.left);
  });
  return overlays;
}

// Paint order is the order of the enumerators of OverlayKind, later ones being painted over
// earlier ones; neighbours of the same kind are accepted. Grouped sorts by kind itself and would
// hide a wrong order, so the tests check this on the untouched list.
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
  // These checks guard the test itself. If the two lines painted the same cells there would be no
  // marks to look for, and with no more than four writes position 4 would not be in the middle of
  // the replay.
  ASSERT_FALSE(onlyDda.empty());
  ASSERT_FALSE(onlyBresenham.empty());
  ASSERT_GT(dda.size(), 4u);

  r.controller.OnCommand(kCmdCompareFirst);  // Bresenham line
  // This must come before the replay starts. During a replay the same call would move the position
  // instead of selecting a write, and the selection made here is expected to be still there when
  // the replay runs.
  r.controller.OnWriteRowChosen(2);          // a table row, outside a replay
  r.controller.OnCommand(kCmdShowWriteNumbers);
  r.controller.OnCommand(kCmdReplayLast);
  r.controller.OnPositionChosen(4);

  std::vector<Overlay> expected;
  // The comparison marks are expected for the whole of both lines, although the replay has applied
  // just four writes: they do not follow its position.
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
    // Looks for the same cell among the later writes up to the fourth. If writes 1 and 2 share a
    // cell, k = 0 finds a match and is skipped, and the cell gets the number 2. For k = 3 the
    // range is empty, so the fourth write keeps its number.
    const bool writtenAgain =
        std::find(dda.begin() + k + 1, dda.begin() + 4, dda[k]) != dda.begin() + 4;
    if (!writtenAgain) {
      // The colour is that of the painted cell, black, and not the one to write the digits in: for
      // a black cell WriteNumberColor gives the colour of an empty cell.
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
  // The cells are sorted first because std::unique removes equal neighbours and nothing else. What
  // is left is one entry per cell, and so is the count of numbers, however often a cell was
  // written.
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
  // The line covers x from -3 to 3, so seven cells. The DDA writes its first cell twice, but that
  // cell still carries a single number.
  EXPECT_EQ(r.controller.Overlays().size(), 7u);
  r.Paint(kWidth, 14 * (kGrid + 2) + 20);
  ASSERT_EQ(r.rig.field.cellSize, 14);
  EXPECT_TRUE(r.controller.Overlays().empty());

  const struct {
    ColorRef cell;
    ColorRef number;
  } contrasts[] = {{kBlack, kEmptyCell}, {kEmptyCell, kBlack}, {0x7F7F7F, kEmptyCell},
                   {0x808080, kBlack},   {kRed, kEmptyCell},   {0x00FFFF, kBlack}};
  // The two greys stand on either side of the switch: 0x7F7F7F still counts as dark and gets the
  // empty cell's colour, 0x808080 is light enough for black digits.
  for (const auto& c : contrasts) EXPECT_EQ(WriteNumberColor(c.cell), c.number) << c.cell;
}

TEST(TeachingControllerOverlayTest, FieldAreaSaysWhyNumbersOrCellsDoNotShow) {
  ControllerRig r;  // cells of 18 pixels
  EXPECT_EQ(r.controller.writeNumbersNotice(), "");
  r.controller.OnCommand(kCmdShowWriteNumbers);
  EXPECT_EQ(r.controller.writeNumbersNotice(), "");
  r.Paint(kWidth, 14 * (kGrid + 2) + 20);  // cells of 14: one pixel short
  EXPECT_EQ(r.controller.writeNumbersNotice(),
            "No write numbers: cells of 14 pixels, 15 needed. Use a smaller grid (File, "
            "Setup...) or a larger window.");
  r.Paint(kWidth, 1 * (kGrid + 2) + 20);  // one pixel: one, not "1 pixels"
  EXPECT_TRUE(
      r.controller.writeNumbersNotice().starts_with("No write numbers: cells of 1 pixel, "));
  r.Paint(kWidth, 14 * (kGrid + 2) + 20);
  // The field area says it too, in the room right of the grid (which ends
  // at 20 + 14 x 23 = 342), below the size text.
  EXPECT_EQ(r.controller.writeNumbersNoticeBox(), (PixelBox{362, 60, kWidth - 10, kHeight - 10}));
  r.controller.OnCommand(kCmdShowWriteNumbers);  // off: nothing to explain
  EXPECT_EQ(r.controller.writeNumbersNotice(), "");
  EXPECT_EQ(r.controller.writeNumbersNoticeBox(), std::nullopt);

  EXPECT_EQ(r.controller.fieldAreaMessage(), "");
  // Cells of 2 pixels still show; of 1 they are all grid line. The host's
  // 742 x 446 area (426 usable pixels) holds a grid of up to 211 at 2 pixels.
  r.Paint(kWidth, 2 * (kGrid + 2) + 20);
  ASSERT_EQ(r.rig.field.cellSize, 2);
  EXPECT_EQ(r.controller.fieldAreaMessage(), "");
  r.Paint(kWidth, 2 * (kGrid + 2) + 19);
  ASSERT_EQ(r.rig.field.cellSize, 1);
  EXPECT_EQ(r.controller.fieldAreaMessage(),
            "The window is too small for the 21 x 21 grid: its cells would be smaller than 2 "
            "pixels.\nEnlarge the window, or choose a grid size of at most 211 (File, Setup...).");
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
  // Of the several writes of a cell the last one becomes the selected write, as it is the one
  // whose colour is seen, while the table marks them all.
  EXPECT_EQ(r.teaching.selectedWrite(), atTop.back());
  EXPECT_EQ(r.controller.Overlays(),
            (std::vector<Overlay>{
                {OverlayKind::kSelectedWrite, InteriorOf(0, 5), 0, kSelectedWriteOutlineColor}}));

  // A cell nobody wrote selects no row and is outlined dashed.
  r.controller.OnInspectClick(PixelXOf(1), PixelYOf(1));
  // The host is still called, with an empty list, so that rows marked by the click before do not
  // stay marked.
  EXPECT_EQ(r.host.selectedRows, std::vector<std::int64_t>{});
  EXPECT_EQ(r.teaching.selectedWrite(), std::nullopt);
  EXPECT_EQ(r.controller.Overlays(), (std::vector<Overlay>{{OverlayKind::kProbe, InteriorOf(1, 1),
                                                            0, kSelectedWriteOutlineColor}}));

  // The margin has no cell: nothing changes.
  r.host.Take();
  // Pixel (5, 5) lies in the 20-pixel margin. The click is dropped whole and not treated as an
  // empty cell, so the probe of the previous click survives until inspect mode ends.
  r.controller.OnInspectClick(5, 5);
  EXPECT_EQ(r.host.Take(), std::vector<std::string>{});

  // Leaving inspect mode forgets the probe.
  r.controller.OnCommand(kCmdInspectCells);
  EXPECT_TRUE(r.controller.Overlays().empty());
}

TEST(TeachingControllerOverlayTest, PolygonBeingEnteredMarksItsVerticesAndSurvivesClear) {
  ControllerRig r;
  FieldOperations& field = r.teaching.field();
  const auto vertexMarks = [&r] {
    std::vector<Overlay> marks;
    for (const Overlay& o : r.controller.Overlays()) {
      if (o.kind == OverlayKind::kPolygonVertex) marks.push_back(o);
    }
    return marks;
  };
  const auto mark = [](int x, int y) {
    return Overlay{OverlayKind::kPolygonVertex, InteriorOf(x, y), 0, kPolygonVertexMarkColor};
  };
  EXPECT_EQ(r.controller.polygonStatus(kToolFilledPolygon), "");

  field.Run({Algorithm::kFilledPolygonVertex, Vertex{-5, -5}, kRed});
  // The argument is the tool now in use. It alone decides the ending of each polygon's text: the
  // one whose tool is held can be closed with the right button, the other asks for its tool first.
  EXPECT_EQ(r.controller.polygonStatus(kToolFilledPolygon),
            "Filled polygon: 1 vertex; the right button closes it");
  for (const auto& [x, y] : {std::pair(5, -5), std::pair(5, 5), std::pair(-5, 5)}) {
    field.Run({Algorithm::kFilledPolygonVertex, Vertex{x, y}, kRed});
  }
  // The two kinds of polygon keep separate vertex lists, so starting a clipped one leaves the four
  // vertices of the filled one waiting.
  field.Run({Algorithm::kClippedPolygonVertex, Vertex{2, 3}, kRed});
  field.Run({Algorithm::kClippedPolygonVertex, Vertex{40, 0},
             kRed});  // outside the grid: stored, not marked
  EXPECT_EQ(r.controller.polygonStatus(kToolFilledPolygon),
            "Filled polygon: 4 vertices; the right button closes it   "
            "Clipped polygon: 2 vertices; choose its tool to go on with it");
  EXPECT_EQ(r.controller.polygonStatus(kToolClippedPolygon),
            "Filled polygon: 4 vertices; choose its tool to go on with it   "
            "Clipped polygon: 2 vertices; the right button closes it");
  const std::vector<Overlay> expected{mark(-5, -5), mark(5, -5), mark(5, 5), mark(-5, 5),
                                      mark(2, 3)};
  // The marks are compared without sorting: the filled polygon's come first, then the clipped
  // one's, both in the order of entry. Vertex (40, 0) is missing here although the status text
  // counts it.
  EXPECT_EQ(vertexMarks(), expected);
  EXPECT_TRUE(InPaintOrder(r.controller.Overlays()));

  // Clear wipes the outline but not the lists: the marks still stand there.
  field.Clear();
  EXPECT_EQ(vertexMarks(), expected);

  // Closing a polygon empties its list and its marks go.
  field.Run({Algorithm::kFilledPolygonClosing, Vertex{0, -5}, kRed});
  EXPECT_EQ(vertexMarks(), std::vector<Overlay>{mark(2, 3)});
  EXPECT_EQ(r.controller.polygonStatus(kToolClippedPolygon),
            "Clipped polygon: 2 vertices; the right button closes it");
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
  // Outside a replay the finished picture is shown, so the largest number stands for "no limit"
  // and a table comparing write numbers with it finds none still to come.
  EXPECT_EQ(r.controller.appliedWrites(), INT64_MAX);

  // During a replay a row moves the replay to its write, and pauses it.
  r.controller.OnCommand(kCmdReplayLast);
  // Moving to a row also pauses. Otherwise the next tick would carry the replay away from the
  // write just chosen.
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
  // The maximum keeps the step at 1 for records of fewer than ten writes, where total / 10 is 0
  // and a page click would not move the slider.
  EXPECT_EQ(bar.pageStep, std::max<std::int64_t>(1, total / 10));
  EXPECT_EQ(r.controller.appliedWrites(), 5);
}

TEST(TeachingControllerReplayTest, TicksAdvanceAPlayingReplayAtTheSliderSpeed) {
  ControllerRig r;
  r.teaching.field().Run({Algorithm::kDdaLine, Line{-10, -3, 10, 4}, kBlack});
  const std::int64_t total = r.teaching.lastRecord()->totalWrites();
  // The first tick should stop at 10 because of the speed and not because the record ends there,
  // so the line must have more writes than that.
  ASSERT_GT(total, 12);
  EXPECT_EQ(r.controller.speedText(), "10 writes/s");  // where a replay starts
  r.controller.OnCommand(kCmdReplayLast);
  const int changes = r.host.changes;
  // From position 0, one second at 10 writes a second gives position 10. The hour that follows
  // would be 36000 writes; it is cut to the record's end, where playing stops.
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
  // The slider divides the range by ratio: from 1 to 10000 the middle is the square root of their
  // product, 100, where an even scale would give about 5000. Going through logarithms costs
  // exactness, hence the tolerance here, while the two ends must match exactly.
  EXPECT_NEAR(SpeedFromSlider(kSpeedSliderSteps / 2), 100, 1e-9);  // the geometric middle
  EXPECT_EQ(SpeedFromSlider(-5), Teaching::kMinSpeed);
  EXPECT_EQ(SpeedFromSlider(kSpeedSliderSteps + 5), Teaching::kMaxSpeed);
  EXPECT_EQ(SliderFromSpeed(0.5), 0);
  EXPECT_EQ(SliderFromSpeed(1e6), kSpeedSliderSteps);
  for (int value = 0; value <= kSpeedSliderSteps; ++value) {
    // Turning a value into a speed and back must hit the same whole step. If it were off by one,
    // the slider would creep whenever the panel is brought up to date from the speed.
    ASSERT_EQ(SliderFromSpeed(SpeedFromSlider(value)), value);
  }
  const struct {
    double speed;
    const char* text;
  } texts[] = {{1, "1.0 writes/s"}, {2.5, "2.5 writes/s"},   {9.96, "10.0 writes/s"},
               {10, "10 writes/s"}, {350.4, "350 writes/s"}, {10000, "10000 writes/s"}};
  // The form is chosen by the speed before rounding: below 10 one decimal is shown, from 10 on
  // none. So 9.96 becomes "10.0" and 10 becomes "10".
  for (const auto& t : texts) EXPECT_EQ(SpeedText(t.speed), t.text) << t.speed;
}

TEST(TeachingControllerReplayTest, SyncIsAskedForOnlyWhenARevisionMoved) {
  ControllerRig r;
  // The first call sets the revision to compare with, so the count is taken after it.
  r.controller.OnFieldInvalidated(7);
  const int changes = r.host.changes;
  r.controller.OnFieldInvalidated(7);  // a moving help line
  EXPECT_EQ(r.host.changes, changes);
  r.controller.OnFieldInvalidated(8);  // the field's picture changed
  EXPECT_EQ(r.host.changes, changes + 1);
  r.teaching.field().Run({Algorithm::kDdaLine, Line{0, 0, 3, 1}, kBlack});  // a new record
  r.controller.OnFieldInvalidated(8);
  // The field's revision stayed at 8 and the teaching model's moved, which is enough. Exactly one
  // more also says that the run alone told the host nothing; the notice comes with the repaint.
  EXPECT_EQ(r.host.changes, changes + 2);
}

// --- The panel's room ----------------------------------------------------------------

TEST(PanelPlacementTest, DocksWhileTheCellsKeepTheirSizeAndFloatsOtherwise) {
  // A 61 x 61 grid in the start window's field area of about 746 x 450 has
  // cells of 6 pixels: (450 - 20) / 63. Narrowed to 496 the width rules and
  // gives (496 - 120) / 63 = 5.
  const struct {
    const char* what;
    int grid;
    AreaSize area;
    int panel;
    int room;
    // The first value says whether the panel floats, the second by how much the window grows to
    // take it in. In the second case 200 of the 250 pixels come from growing and 50 from the
    // field: (696 - 120) / 63 = 9 still exceeds the 6 that the height allows, so the cells keep
    // their size.
    PanelPlacement placement;
  } cases[] = {
      {"room for all of it", 61, {746, 450}, 250, 600, {false, 250}},
      {"room for part of it, the cells keep their size", 61, {746, 450}, 250, 200, {false, 200}},
      {"at the screen's edge: 6 px cells would become 5", 61, {746, 450}, 250, 0, {true, 0}},
      {"maximised and cells that still fit", 21, {1200, 700}, 300, 0, {false, 0}},
      {"room larger than the panel grows by the panel only",
       21,
       {742, 446},
       100,
       5000,
       {false, 100}},
      {"negative room counts as none", 61, {746, 450}, 250, -40, {true, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceWritesPanel(c.grid, c.area, c.panel, c.room), c.placement) << c.what;
  }
}

TEST(PanelPlacementTest, TheSecondPanelJoinsTheFirstOnesColumn) {
  // A maximised window's field area, 21 x 21 cells of (700 - 20) / 23 = 29
  // pixels while the height rules; narrowed to 787 the width rules and
  // still gives 29, at 786 (666 / 23) only 28: the field can spare 113.
  const AreaSize area{900, 700};
  const struct {
    const char* what;
    int panel;
    int room;
    PanelColumn column;
    PanelPlacement placement;
  } cases[] = {
      {"alone, where the field can spare its width", 100, 0, {}, {false, 0}},
      {"alone, where its width would cost a pixel", 120, 0, {}, {true, 0}},
      {"beside a floating column: floating too", 50, 600, {true, true, 0}, {true, 0}},
      {"narrower than the docked column: in it", 200, 0, {true, false, 300}, {false, 0}},
      {"wider, the cells keep their size", 400, 0, {true, false, 300}, {false, 0}},
      {"wider, the window grows for the rest", 400, 250, {true, false, 300}, {false, 100}},
      {"wider, the cells would shrink: the column floats", 420, 0, {true, false, 300}, {true, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlacePanelInColumn(21, area, c.panel, c.room, c.column), c.placement) << c.what;
  }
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
    int width;                  // the field and its margins: 20 + cs (N + 2) + 20
    int height;                 // ... or less, cut at the area's edge
  } cases[] = {{1, "/tmp/exports/one", "/tmp/exports/one.png", "", 20 + 18 * 23 + 20, kHeight},
               // At 2226 x 1338 the cells are (1338 - 20) / 23 = 57 pixels.
               {3, "/tmp/exports/three.PNG", "/tmp/exports/three.PNG", "/tmp/exports",
                20 + 57 * 23 + 20, 3 * kHeight}};
  // Both exports run on the same rig because the second one must be offered the folder that the
  // first one saved into.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    r.host.scaleAnswer = c.scale;
    r.host.pathAnswer = c.typed;
    r.controller.OnCommand(kCmdExportImage);
    // The overlays are drawn before the picture is cropped.
    EXPECT_EQ(r.host.Take(), (std::vector<std::string>{"AskNumber", "AskSavePath", "DrawOverlays",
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
    // The margins stay 20 pixels at either scale. At scale 1 the grid needs 20 + 18 x 23 + 20 =
    // 454 pixels each way: the width is cropped to that from 742, but the area is just 446 high,
    // so the height stays whole. At scale 3 the same happens with 1351 against 1338.
    EXPECT_EQ(std::pair(r.host.savedWidth, r.host.savedHeight), std::pair(c.width, c.height));
  }
  // At scale 1 the picture is the field as painted, from its top-left corner.
  r.host.scaleAnswer = 1;
  r.host.pathAnswer = "/tmp/exports/again.png";
  r.controller.OnCommand(kCmdExportImage);
  const std::vector<Pixel> painted = r.PaintedPixels();
  const int width = r.host.savedWidth;
  for (int y = 0; y < r.host.savedHeight; ++y) {
    // The two pictures have rows of different length, kWidth for the painted one and the cropped
    // width for the saved one, so they are compared row by row with a step of their own.
    ASSERT_TRUE(std::equal(painted.begin() + y * kWidth, painted.begin() + y * kWidth + width,
                           r.host.savedPixels.begin() + y * width))
        << "row " << y;
  }
}

TEST(TeachingControllerExportTest, ImageOptionsWholeAreaOverlaysAndAFrameOutsideTheGrid) {
  ControllerRig r;
  r.teaching.field().Run({Algorithm::kDdaLine, Line{-8, -3, 9, 5}, kBlack});
  r.controller.OnCommand(kCmdReplayLast);
  r.controller.OnPositionChosen(3);
  r.host.pathAnswer = "/tmp/e/field.png";
  r.host.Take();

  // The whole area, with the overlays at the export's own cell size.
  r.host.optionsAnswer = ExportImageOptions{2, true, true};
  r.controller.OnCommand(kCmdExportImage);
  EXPECT_EQ(r.host.Take(),
            (std::vector<std::string>{"AskExportImageOptions", "AskSavePath", "DrawOverlays",
                                      "SaveImage /tmp/e/field.png"}));
  EXPECT_EQ(std::pair(r.host.savedWidth, r.host.savedHeight), std::pair(2 * kWidth, 2 * kHeight));
  const int exportCell = (2 * kHeight - 20) / (kGrid + 2);  // 37
  // The overlays must be worked out again for cells of 37 pixels. Those made for the screen's 18
  // would land in the wrong places on the larger picture.
  EXPECT_EQ(r.host.drawnOverlays, r.controller.OverlaysAt(exportCell));
  ASSERT_FALSE(r.host.drawnOverlays.empty());
  EXPECT_EQ(r.host.drawnOverlays.back().kind, OverlayKind::kCurrentWrite);
  // One pixel of a cell is its grid line, so a cell of 37 has an interior of 36.
  EXPECT_EQ(r.host.drawnOverlays.back().box.right - r.host.drawnOverlays.back().box.left,
            exportCell - 1);
  // The next dialog offers what was chosen.
  r.host.optionsAnswer = std::nullopt;  // cancelled
  r.controller.OnCommand(kCmdExportImage);
  EXPECT_EQ(r.host.imageRequests.back().defaults, (ExportImageOptions{2, true, true}));
  EXPECT_EQ(r.host.imageRequests.back().wholeAreaText, kExportWholeAreaText);

  // Without overlays nothing is drawn over the field; a clip frame reaching
  // past the grid's right end widens the crop to take it in.
  r.controller.OnCommand(kCmdEndReplay);
  // Column 14 lies four past the grid's last one, 10. The frame's edge falls at 18 x 26 + 21 =
  // 489, beyond the 454 pixels that the grid and its margins take, so the crop grows to 490 to
  // hold both pixels of the pen.
  r.teaching.field().Run({Algorithm::kClipRect, Corners{-2, -2, 14, 3}});
  r.host.optionsAnswer = ExportImageOptions{1, false, false};
  r.host.Take();
  r.controller.OnCommand(kCmdExportImage);
  EXPECT_EQ(r.host.Take(), (std::vector<std::string>{"AskExportImageOptions", "AskSavePath",
                                                     "SaveImage /tmp/e/field.png"}));
  // The frame's right edge: 18 (14 + 10 + 2) + 21, and its pen's second pixel.
  EXPECT_EQ(r.host.savedWidth, 18 * (14 + 10 + 2) + 22);
}

// Draws nothing; keeps the texts the view drew.
struct TextRecorder final : TextHook {
  void RenderText(Pixel*, int, int, int, int, TextAlign, std::string_view text) override {
    texts.emplace_back(text);
  }
  std::vector<std::string> texts;
};

TEST(TeachingControllerExportTest, AFieldOnlyPictureLeavesTheSizeTextOut) {
  ControllerRig r;
  TextRecorder recorder;
  r.host.textHook = &recorder;
  r.host.pathAnswer = "/tmp/e/field.png";
  // A field area taller than wide: the grid reaches past the size text's x,
  // so the crop would keep a clipped piece of it.
  r.host.area = {300, 400};
  r.host.optionsAnswer = ExportImageOptions{1, false, false};
  r.controller.OnCommand(kCmdExportImage);
  ASSERT_GT(r.host.savedWidth, 300 - 110);
  EXPECT_EQ(recorder.texts, (std::vector<std::string>{"0", "0"}));

  recorder.texts.clear();
  r.host.optionsAnswer = ExportImageOptions{1, true, false};
  r.controller.OnCommand(kCmdExportImage);
  EXPECT_EQ(recorder.texts, (std::vector<std::string>{"0", "0", "Field size:", "21 x 21"}));
}

TEST(TeachingControllerExportTest, AHostWithoutItsOwnPainterGetsTheMarksButNoNumbers) {
  PixelSurface image(40, 40);
  const std::vector<Overlay> overlays{
      {OverlayKind::kCurrentWrite, {10, 10, 20, 20}, 0, kCurrentWriteOutlineColor},
      {OverlayKind::kWriteNumber, {22, 22, 38, 38}, 7, kBlack}};
  FakeHost host;
  // The qualified name skips FakeHost's override and runs the base class's own painting, which is
  // what a host gets that does not override it.
  host.TeachingHost::DrawOverlays(image, overlays);
  // The outline lies around the box and not in it: (8, 8) is two pixels outside the corner (10,
  // 10), and the cell's middle keeps its colour.
  EXPECT_EQ(image.PixelAt(8, 8), PixelFromColor(kCurrentWriteOutlineColor));
  EXPECT_EQ(image.PixelAt(15, 15), PixelFromColor(kEmptyCell));  // the cell's middle
  for (int y = 22; y < 38; ++y) {
    for (int x = 22; x < 38; ++x) ASSERT_EQ(image.PixelAt(x, y), PixelFromColor(kEmptyCell));
  }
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
  EXPECT_TRUE(
      r.host.savedBytes.starts_with("# DDA Line,\"from (8, -1) to (14, 1)\",#000000,21 x 21 grid,\n"
                                    "number,x,y,colour,inside,xRun,yRun\n"));
  // Writes 1 and 2 are both at x = 8, the DDA's repeated first cell, so write 5 is at x = 11, the
  // first column past the grid's edge at 10, with y = -1 + 3 x 2 / 6 = 0. The leading line break
  // ties the 5 to the start of a row, so a number ending in 5 cannot match.
  EXPECT_NE(r.host.savedBytes.find("\n5,11,0,#000000,outside,11.5,"), std::string::npos);
}

TEST(TeachingControllerExportTest, AnImageBeyondTheLimitIsRefusedBeforeAFileIsChosen) {
  const struct {
    AreaSize area;
    int scale;
    const char* warning;
  } cases[] = {
      {{3000, 2000},
       8,
       "Cannot export an image of 24000 x 16000 pixels: it needs 1467 MB of memory, more than an "
       "export may use (512 MB). Scale 4 fits."},
      // Even scale 1 is beyond the limit.
      {{20000, 8000},
       2,
       "Cannot export an image of 40000 x 16000 pixels: it needs 2444 MB of memory, more than an "
       "export may use (512 MB). Make the window smaller."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    ControllerRig r;
    r.host.area = c.area;
    r.host.scaleAnswer = c.scale;
    r.host.pathAnswer = "/tmp/e/field.png";
    r.controller.OnCommand(kCmdExportImage);
    // A path is ready, yet AskSavePath is missing from the log: the size is judged as soon as the
    // scale is known, so the user does not pick a file for nothing.
    EXPECT_EQ(r.host.Take(),
              (std::vector<std::string>{"AskNumber", std::string("Warn ") + c.warning}));
  }
  // The limit itself is allowed; a byte more is not.
  const AreaSize area{1000, 1000};
  const std::int64_t atThree = EstimateImageExport(area, 3).bytes;
  // The second argument is the scale that was refused, and the answer is the largest one below it
  // whose bytes are within the limit. Hence 3 for a limit of exactly its bytes, 2 for one byte
  // less, and 0 when the refused scale was already 1.
  EXPECT_EQ(LargestExportScaleWithin(area, 4, atThree), 3);
  EXPECT_EQ(LargestExportScaleWithin(area, 4, atThree - 1), 2);
  EXPECT_EQ(LargestExportScaleWithin(area, 1, atThree), 0);  // no scale below 1
}

TEST(TeachingControllerExportTest, APictureThatCannotBeAllocatedIsRefusedWithAScaleThatCan) {
  ControllerRig r;
  r.host.scaleAnswer = 8;
  r.host.pathAnswer = "/tmp/e/field.png";
  const AreaSize area{kWidth, kHeight};
  {
    // What scale 4 needs can be had, not a byte more.
    FailingAllocator failing(
        {.fromBytes = static_cast<std::size_t>(EstimateImageExport(area, 4).bytes + 1)});
    // The picture's 82 MB are within the export limit of 512, so the path is asked for and the
    // lack of memory shows up when the block is requested. The braces end the failing allocator
    // before the log is examined.
    r.controller.OnCommand(kCmdExportImage);
  }
  const std::vector<std::string> calls = r.host.Take();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1], "AskSavePath");
  EXPECT_EQ(calls[2],
            "Warn Cannot export an image of 5936 x 3568 pixels: it needs 82 MB of memory, and "
            "that much is not free. Scale 4 fits.");
  // Nothing was saved, and the folder is not the one to offer next.
  EXPECT_TRUE(r.host.savedPath.empty());
  // The folder is read from this export's own request, which was made before it saved anything, so
  // it still shows what the failed one left: nothing.
  r.host.scaleAnswer = 1;
  r.controller.OnCommand(kCmdExportImage);
  EXPECT_EQ(r.host.saveRequests.back().folder, "");
}

TEST(TeachingControllerExportTest, ALargeExportShowsItsProgressAndCanBeCancelled) {
  using Calls = std::vector<std::string>;
  constexpr int kWriting = FakeHost::kWritingStep;
  const Calls asked{"AskNumber", "AskSavePath", "BeginProgress Export image"};
  const auto then = [&asked](Calls more) {
    Calls all = asked;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const struct {
    const char* what;
    int scale;
    // In the small case this is 0, which would cancel at the very first step. That the export is
    // saved all the same shows that no progress was begun for it.
    int cancelAt;
    std::string failure;
    Calls calls;
    std::vector<int> steps;
    bool saved;
  } cases[] = {
      // 34 MB at scale 5: too quick to show anything.
      {"small",
       5,
       0,
       "",
       {"AskNumber", "AskSavePath", "DrawOverlays", "SaveImage /tmp/e/field.png"},
       {},
       true},
      {"large",
       8,
       kWriting + 1,
       "",
       then({"DrawOverlays", "SaveImageWithProgress /tmp/e/field.png", "EndProgress"}),
       {5, 20, 30, kWriting, kWriting, kWriting},
       true},
      {"cancelled at once", 8, 5, "", then({"EndProgress"}), {5}, false},
      {"cancelled after drawing",
       8,
       30,
       "",
       then({"DrawOverlays", "EndProgress"}),
       {5, 20, 30},
       false},
      {"cancelled while writing",
       8,
       kWriting,
       "",
       then({"DrawOverlays", "SaveImageWithProgress /tmp/e/field.png", "EndProgress"}),
       {5, 20, 30, kWriting},
       false},
      // The progress closes before the warning shows.
      {"failed",
       8,
       kWriting + 1,
       "the disk is full",
       then({"DrawOverlays", "SaveImageWithProgress /tmp/e/field.png", "EndProgress",
             "Warn Could not save /tmp/e/field.png: the disk is full"}),
       {5, 20, 30, kWriting, kWriting, kWriting},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerRig r;
    r.host.scaleAnswer = c.scale;
    r.host.pathAnswer = "/tmp/e/field.png";
    r.host.cancelAt = c.cancelAt;
    r.host.saveFailure = c.failure;
    r.controller.OnCommand(kCmdExportImage);
    EXPECT_EQ(r.host.Take(), c.calls);
    EXPECT_EQ(r.host.progressSteps, c.steps);
    // Only a written export tells the next one where to look.
    r.host.scaleAnswer = std::nullopt;
    // A second export is started for the folder in its request, which is recorded before anything
    // is saved. So the failure and cancel settings still in force do not disturb the check, and at
    // scale 1 the picture is too small for a progress display.
    r.host.optionsAnswer = ExportImageOptions{1, false, false};
    r.controller.OnCommand(kCmdExportImage);
    EXPECT_EQ(r.host.saveRequests.back().folder, c.saved ? "/tmp/e" : "");
  }
}

TEST(TeachingControllerExportTest, CancelAndFailureKeepTheLastFolder) {
  ControllerRig r;
  r.teaching.field().Run({Algorithm::kDdaLine, Line{-3, 0, 3, 0}, kBlack});
  r.host.pathAnswer = "/data/first/writes.csv";
  // The one export that succeeds. Its folder, /data/first, is what all the cases below must leave
  // in place.
  r.controller.OnCommand(kCmdExportWrites);
  r.host.Take();

  const struct {
    // The cases share one rig, so a folder wrongly taken over in one would show in the check that
    // follows it. The empty path counts as Cancel: no suffix is added to it and nothing is saved.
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
       {"AskNumber", "AskSavePath", "DrawOverlays", "SaveImage /data/missing/field.png",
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
    // The path was reset just before, so this export is cancelled at its dialog. It serves to read
    // the offered folder, and its call is taken out of the log so that the next case starts clean.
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
    // The suffix is compared without regard to case and at the end of the name alone, so
    // "writes.csv.txt" gets a second one, and "csv" without a dot does not count as having it. A
    // file in the root keeps "/" as its folder, while a bare name has an empty one.
    EXPECT_EQ(WithSuffix(c.path, "csv"), c.withCsv) << c.path;
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
  }
}

// Half a second and more of work: the operation says how far it has come
// and completes; a comparison shows progress and, cancelled, is dropped.
TEST(TeachingControllerLongWorkTest, LongOperationShowsItsProgressAndComparisonCanBeCancelled) {
  ControllerRig c;
  // From -2^28 to 2^28 the line takes 2^29 steps, nearly all of them outside the 21 x 21 grid.
  // They are counted all the same, which makes the work long without needing a large field.
  const Operation line{Algorithm::kDdaLine, Line{-(1 << 28), 0, 1 << 28, 1}, 0x0000FF};
  c.rig.teaching.field().Run(line);
  ASSERT_FALSE(c.host.busyTexts.empty());
  const std::string drawing = "Drawing " + std::string(AlgorithmName(Algorithm::kDdaLine)) + ": ";
  // rfind with position 0 can match at the start alone, so this asks whether the text begins with
  // the operation's name; how far it had come depends on the count and is left open.
  EXPECT_EQ(c.host.busyTexts.front().rfind(drawing, 0), 0u) << c.host.busyTexts.front();
  EXPECT_EQ(c.host.Take(), std::vector<std::string>{"EndBusyText"});
  // Shown now and then, not at every count.
  EXPECT_LT(static_cast<std::int64_t>(c.host.busyTexts.size()),
            (std::int64_t{1} << 29) / kProgressWrites / 4);
  EXPECT_GE(c.teaching.lastRecord()->totalWrites(), std::int64_t{1} << 29);

  // The first ShowProgress now answers false. The comparison stops there, so one text is expected,
  // no result is kept, and the panel that a finished comparison would open stays shut. EndProgress
  // is still called.
  c.host.cancelProgress = true;
  c.controller.OnCommand(kCmdCompareFirst);  // with Bresenham line
  ASSERT_EQ(c.host.progressTexts.size(), 1u);
  EXPECT_EQ(c.host.progressTexts.front(),
            "Comparing with " + std::string(AlgorithmName(Algorithm::kBresenhamLine)) + "...");
  EXPECT_EQ(c.teaching.comparison(), nullptr);
  EXPECT_FALSE(c.host.panelShown);
  EXPECT_EQ(c.host.Take(), std::vector<std::string>{"EndProgress"});
  // A short operation shows nothing.
  const std::size_t shown = c.host.busyTexts.size();
  // The number of busy texts stays as it was and the log is empty: for a short operation not even
  // EndBusyText is sent.
  c.rig.teaching.field().Run({Algorithm::kDdaLine, Line{0, 0, 5, 5}, 0x0000FF});
  EXPECT_EQ(c.host.busyTexts.size(), shown);
  EXPECT_TRUE(c.host.Take().empty());
}

}  // namespace
}  // namespace velnor
