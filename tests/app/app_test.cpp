// The app object: who takes each pointer event, the one order of commands,
// and the one fan-out of every invalidation.
#include "app/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/edit_menu.h"
#include "field/pixel_surface.h"
#include "shell/commands.h"
#include "teaching/view_menu.h"

namespace velnor {
namespace {

// The fake host reports this area and the rig paints a surface of the same size, so cell boxes and
// pointer pixels share one layout. Valid x run from 0 to 741, which makes kAreaWidth itself the
// first x outside.
constexpr int kAreaWidth = 742;
constexpr int kAreaHeight = 446;

// A window system that answers every question with "cancel" and counts
// what it is asked to do.
class FakeAppHost final : public AppHost {
 public:
  // Both counters keep running from the rig's setup on, so tests take a value first and compare
  // the difference.
  int invalidations = 0;
  int toolStatusChanges = 0;
  // Collects the texts of both ShowNotice and Warn, in the order they come.
  std::vector<std::string> notices;

  bool PickColor(ColorRef&, void*) override { return false; }
  void Invalidate() override { ++invalidations; }
  void SetMenuCheck(int, bool) override {}
  void RunDialog(int) override {}
  void DestroyMainWindow() override {}
  void ShowNotice(std::string_view message) override { notices.emplace_back(message); }
  void ToolStatusChanged() override { ++toolStatusChanges; }

  void ShowWritesPanel(bool) override {}
  void SelectWriteRows(std::span<const std::int64_t>) override {}
  std::optional<int> AskNumber(const NumberRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSavePath(const SaveRequest&) override { return std::nullopt; }
  std::string SaveImage(const PixelSurface&, const std::string&) override { return {}; }
  std::string SaveBytes(std::string_view, const std::string&) override { return {}; }
  void Warn(std::string_view message) override { notices.emplace_back(message); }
  AreaSize FieldAreaSize() const override { return {kAreaWidth, kAreaHeight}; }
  TextHook* FieldTextHook() override { return nullptr; }
  void TeachingChanged() override {}

  std::optional<std::string> AskOpenPath(const OpenRequest&) override { return std::nullopt; }
  PictureFile ReadPicture(const std::string&, int) override { return {}; }
  std::string WritePicture(const SavedPicture&, const std::string&) override { return {}; }
  void EditChanged() override {}
};

struct AppRig {
  // The pause is set to zero before anything is drawn, so that no run waits between spans.
  // Painting comes after Start and gives the first cell layout, without which PixelOf has no box
  // to work from.
  AppRig() {
    app.field().SetSpanPause(std::chrono::milliseconds(0));
    app.Start();
    Paint();
  }
  // A paint lays the cells out: only then do pixels have cells.
  void Paint() {
    // The surface is dropped on return; the call is made for the layout that painting leaves in
    // the app.
    PixelSurface surface(kAreaWidth, kAreaHeight);
    app.shell().PaintField(surface, kAreaWidth, kAreaHeight);
  }
  // The middle pixel of a cell.
  std::pair<int, int> PixelOf(int x, int y) const {
    // The cell must be part of the painted layout. A box from 10 to 20 gives pixel 15, well away
    // from the borders where a neighbour could be hit.
    const std::optional<PixelBox> box = app.teaching().CellBox(Cell{x, y});
    EXPECT_TRUE(box.has_value());
    return {(box->left + box->right) / 2, (box->top + box->bottom) / 2};
  }
  void Press(int x, int y, PointerButton button = PointerButton::kLeft) {
    const auto [px, py] = PixelOf(x, y);
    app.OnPointerPress(button, px, py);
  }
  void Move(int x, int y, bool held) {
    const auto [px, py] = PixelOf(x, y);
    app.OnPointerMove(px, py, held);
  }
  void Release(int x, int y) {
    const auto [px, py] = PixelOf(x, y);
    app.OnPointerRelease(PointerButton::kLeft, px, py);
  }
  // One press, one move with the button held and one release. With equal ends it is a click on a
  // single cell, which is how the tests enter polygon vertices.
  void Stroke(int x0, int y0, int x1, int y1) {
    Press(x0, y0);
    Move(x1, y1, true);
    Release(x1, y1);
  }
  // Copies the colours row by row from the top, left to right, so two snapshots can be compared as
  // a whole. For size 21, half is 10 and both axes run from -10 to 10; for size 20, y runs from 10
  // down to -9 and x from -10 to 9.
  std::vector<ColorRef> Cells() const {
    const RasterField& field = app.field();
    std::vector<ColorRef> cells;
    const int half = field.size / 2;
    for (int y = half; y >= half - field.size + 1; --y) {
      for (int x = -half; x < field.size - half; ++x) cells.push_back(field.GetCell(x, y));
    }
    return cells;
  }
  // Declared before app, which is built with a reference to it: members are constructed in the
  // order of their declaration.
  FakeAppHost host;
  App app{host};
};

// The controller that takes a press must also get the move and release that follow, even if the
// mode changes in between.
TEST(AppPointerTest, APressPredictTookStaysItsOwnAfterEscEndsTheMode) {
  AppRig r;
  r.Stroke(0, 0, 5, 2);  // the DDA tool is the start tool
  ASSERT_NE(r.app.teaching().lastRecord(), nullptr);
  const std::uint64_t stroke = r.app.teaching().lastRecord()->id();
  const std::vector<ColorRef> drawn = r.Cells();

  ASSERT_TRUE(r.app.OnCommand(kCmdReplayLast));
  ASSERT_TRUE(r.app.OnCommand(kCmdPredict));
  EXPECT_EQ(r.app.pointerMode(), PointerMode::kPredict);
  r.Press(0, 0);                                // the student's answer
  ASSERT_TRUE(r.app.OnCommand(kCmdEndReplay));  // Esc with the button held
  EXPECT_EQ(r.app.pointerMode(), PointerMode::kDraw);
  // The mode is already kDraw here. If events were routed by the current mode instead of by who
  // took the press, this drag would reach the line tool.
  r.Move(-20, 10, true);
  r.Release(-20, 10);

  // Nothing was drawn: the same record, the same cells.
  EXPECT_EQ(r.app.teaching().lastRecord()->id(), stroke);
  EXPECT_EQ(r.Cells(), drawn);
  // The next press draws again.
  r.Stroke(-3, 0, -3, 4);
  EXPECT_NE(r.app.teaching().lastRecord()->id(), stroke);
}

TEST(AppPointerTest, InspectTakesTheLeftPressAndTheDragThatFollows) {
  AppRig r;
  r.Stroke(0, 0, 5, 2);
  const std::vector<ColorRef> drawn = r.Cells();
  ASSERT_TRUE(r.app.OnCommand(kCmdInspectCells));
  EXPECT_EQ(r.app.pointerMode(), PointerMode::kInspect);
  r.Press(3, 1);
  // The same command switches the mode off, so the move and release below arrive in draw mode
  // though inspect took their press.
  ASSERT_TRUE(r.app.OnCommand(kCmdInspectCells));  // off again, the button still held
  r.Move(-10, -10, true);
  r.Release(-10, -10);
  EXPECT_EQ(r.Cells(), drawn);
  // The polygon tool's right press closes nothing while a mode takes clicks.
  r.app.OnCommand(kToolFilledPolygon);
  // Inspect is off at this point, so these three clicks reach the polygon tool as vertices. It
  // goes on again only for the right press, and an unchanged record id shows that the polygon was
  // not closed.
  r.Stroke(-8, -6, -8, -6);
  r.Stroke(8, -6, 8, -6);
  r.Stroke(8, 6, 8, 6);
  ASSERT_TRUE(r.app.OnCommand(kCmdInspectCells));
  const std::uint64_t beforeRight = r.app.teaching().lastRecord()->id();
  r.Press(-8, 6, PointerButton::kRight);
  EXPECT_EQ(r.app.teaching().lastRecord()->id(), beforeRight);
}

TEST(AppPointerTest, EventsOutsideTheFieldAreaAreDroppedAndClearTheCellStatus) {
  AppRig r;
  // Fills the status first, so that the empty text expected after the outside events proves that
  // it was cleared.
  r.Move(2, 3, false);
  EXPECT_FALSE(r.app.cellStatus().empty());
  EXPECT_FALSE(r.app.OnPointerPress(PointerButton::kLeft, kAreaWidth, 10));
  EXPECT_FALSE(r.app.OnPointerMove(-1, 10, false));
  EXPECT_TRUE(r.app.cellStatus().empty());
  r.Move(2, 3, false);
  r.app.OnPointerLeave();
  EXPECT_TRUE(r.app.cellStatus().empty());
}

TEST(AppPointerTest, AnswersWhetherTheFieldMustRepaint) {
  AppRig r;
  const auto [px, py] = r.PixelOf(0, 0);
  EXPECT_FALSE(r.app.OnPointerMove(px, py, false));  // a line tool ignores hovering
  // Either event may be the one that asks for the repaint. The || sends the drag only if the press
  // answered false.
  EXPECT_TRUE(r.app.OnPointerPress(PointerButton::kLeft, px, py) ||
              r.app.OnPointerMove(px + 40, py, true));
  EXPECT_TRUE(r.app.OnPointerRelease(PointerButton::kLeft, px + 40, py));
  // The left button is already up and the right one was never pressed, so this release belongs to
  // no gesture.
  EXPECT_FALSE(r.app.OnPointerRelease(PointerButton::kRight, px + 40, py));
}

TEST(AppCommandTest, EveryInvalidationReachesTheControllersOnce) {
  AppRig r;
  const int before = r.host.invalidations;
  const int statusBefore = r.host.toolStatusChanges;
  r.Stroke(0, 0, 5, 2);
  // Guards the next line: without a real increase, equal differences could just mean 0 and 0.
  EXPECT_GT(r.host.invalidations, before);
  EXPECT_EQ(r.host.toolStatusChanges - statusBefore, r.host.invalidations - before);
  // The edit controller saw the stroke's undo step, the teaching controller
  // its record.
  EXPECT_TRUE(r.app.ItemState(kCmdUndo).enabled);
  EXPECT_EQ(r.app.ItemState(kCmdUndo).text, "&Undo DDA Line");
  EXPECT_TRUE(r.app.ItemState(kCmdReplayLast).enabled);
}

TEST(AppCommandTest, ChoosingAToolTellsTheStatusBarThoughNothingRepaints) {
  AppRig r;
  const int invalidations = r.host.invalidations;
  const int statusChanges = r.host.toolStatusChanges;
  // The invalidation count must stay equal while the status count rises by exactly one, so the
  // status bar cannot depend on a repaint.
  ASSERT_TRUE(r.app.OnCommand(kToolIntensityLine));  // a tool that asks no colour
  EXPECT_EQ(r.host.invalidations, invalidations);
  EXPECT_EQ(r.host.toolStatusChanges, statusChanges + 1);
  EXPECT_EQ(r.app.shell().currentTool, kToolIntensityLine);
}

TEST(AppCommandTest, ItemStatesOfEveryPopup) {
  AppRig r;
  // The second member is the check mark: the DDA tool is current at the start and has it, while
  // the Bresenham tool is enabled but unmarked.
  EXPECT_EQ(r.app.ItemState(kToolDdaLine), (MenuItemState{true, true, {}}));
  EXPECT_EQ(r.app.ItemState(kToolBreLine), (MenuItemState{true, false, {}}));
  EXPECT_EQ(r.app.ItemState(kCmdClearAll), (MenuItemState{true, false, {}}));
  // Read before the first stroke, as a stroke would enable both items.
  EXPECT_FALSE(r.app.ItemState(kCmdUndo).enabled);
  EXPECT_FALSE(r.app.ItemState(kCmdReplayLast).enabled);
  // An id that belongs to no menu is refused, and its state comes back disabled.
  EXPECT_FALSE(r.app.OnCommand(99999));
  EXPECT_FALSE(r.app.ItemState(99999).enabled);
  // Undo runs through the same entry as the shell's commands.
  r.Stroke(0, 0, 5, 2);
  const std::vector<ColorRef> drawn = r.Cells();
  ASSERT_TRUE(r.app.OnCommand(kCmdUndo));
  // Makes sure that undo changed the cells; otherwise the comparison after redo would hold even if
  // neither command did a thing.
  EXPECT_NE(r.Cells(), drawn);
  ASSERT_TRUE(r.app.OnCommand(kCmdRedo));
  EXPECT_EQ(r.Cells(), drawn);
}

}  // namespace
}  // namespace velnor
