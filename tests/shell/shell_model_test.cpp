// The shell model's flows, event by event, against a recording field and a
// recording host: what the mouse, the menu and the dialogs make the field do.
#include "shell/shell_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <set>

#include "field/field_geometry.h"
#include "recording_observer.h"
#include "shell/commands.h"
#include "shell/core_field.h"
#include "shell/decimal_text.h"
#include "shell/undoable_field.h"
#include "shell_fakes.h"

namespace velnor {

// For the failure messages of vertices and cells.
void PrintTo(const Vertex& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

namespace {

using testing::FakeControls;
using testing::FakeField;
using testing::FakeHost;
using testing::PixelOfX;
using testing::PixelOfY;
using Calls = std::vector<std::string>;

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;

class ShellTest : public ::testing::Test {
 protected:
  // Picks a tool, answering its colour dialog (if any) with color, and
  // forgets what that took.
  void Choose(int tool, std::optional<ColorRef> color = std::nullopt) {
    host.nextPick = color;
    EXPECT_TRUE(shell.OnCommand(tool));
    host.Take();
  }
  void Press(int x, int y) { shell.OnLeftPress(PixelOfX(x), PixelOfY(y)); }
  void Move(int x, int y, bool held) { shell.OnMouseMove(PixelOfX(x), PixelOfY(y), held); }
  void Release(int x, int y) { shell.OnLeftRelease(PixelOfX(x), PixelOfY(y)); }
  HelpLine LineOf(int x0, int y0, int x1, int y1) {
    return {PixelOfX(x0), PixelOfY(y0), PixelOfX(x1), PixelOfY(y1)};
  }

  FakeField field;
  FakeHost host;
  Shell shell{field, host};
};

// --- Colours and numbers ---------------------------------------------------

TEST(HelpLineColorTest, ShiftsEachChannelModulo255) {
  const struct {
    ColorRef in, out;
  } cases[] = {
      {0x000000, 0xB46419},  // black: (25, 100, 180)
      {0xFFFFFF, 0xB46419},  // white wraps to the same
      {0x0000FF, 0xB46419},  // pure red
      {0xFF0000, 0xB46419},  // pure blue
      {0x4B9BE6, 0x000000},  // (230, 155, 75) lands on black
      {0x808080, 0x35E499},  // (128, 128, 128) gives (153, 228, 53)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HelpLineColor(c.in), c.out) << std::hex << c.in;
  }
}

TEST(DecimalTextTest, ReadsLikeTheStandardRuleButSaturates) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {" 7", 7},
      {"\t\n 12", 12},
      {"-4xyz", -4},
      {"+15", 15},
      {"- 5", 0},  // a sign must be followed by digits at once
      {"3 4", 3},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadDecimal(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(DecimalTextTest, BufferKeepsOneCharacterLessThanItsSize) {
  EXPECT_EQ(CutToBuffer("123456789", kCoordinateBuffer), "12345678");
  EXPECT_EQ(CutToBuffer("-1234567", kCoordinateBuffer), "-1234567");
  EXPECT_EQ(CutToBuffer("short", kGridSizeBuffer), "short");
  EXPECT_EQ(CutToBuffer(std::string(30, '9'), kGridSizeBuffer), std::string(18, '9'));
}

TEST(GridSizeBoundTest, FollowsTheViewsCellSizeRule) {
  const struct {
    int width, height, largest;
  } cases[] = {
      // Cells of 2 pixels, the least that shows a painted cell.
      {742, 446, 211},   // height rule: 426 / (211 + 2) = 2, 426 / 214 = 1
      {500, 600, 188},   // width rule: 380 / 190 = 2
      {600, 500, 238},   // H = W - 100 takes the width rule
      {1000, 300, 138},  //
      {123, 500, -1},    // three pixels are not room for N = 0's two cells
      {124, 500, 0},    {0, 0, -1}, {100000, 90000, RasterField::kMaxSize},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LargestFittingSize(c.width, c.height), c.largest) << c.width << " x " << c.height;
  }
}

// --- Start, tools and the check mark ------------------------------------------

TEST(MenuDataTest, EveryToolStandsInTheMenuOnce) {
  std::multiset<int> commands;
  for (const MenuPopup& popup : kMainMenu) {
    for (const MenuItem& item : popup.items) {
      if (!item.IsSeparator()) commands.insert(item.command);
    }
  }
  for (const ToolInfo& tool : Tools()) EXPECT_EQ(commands.count(tool.command), 1u) << tool.command;
  EXPECT_EQ(commands.size(), std::set<int>(commands.begin(), commands.end()).size());
  EXPECT_NE(FindTool(kStartTool), nullptr);
}

TEST_F(ShellTest, CreationSelectsDdaLineInBlackAndInvalidates) {
  shell.currentTool = kToolFill;
  shell.currentColor = kRed;
  shell.OnCreate();
  EXPECT_EQ(shell.currentTool, kToolDdaLine);
  EXPECT_EQ(shell.currentColor, 0x000000u);
  EXPECT_EQ(shell.helpLine, std::nullopt);
  EXPECT_EQ(host.Take(), Calls{"Invalidate"});
}

TEST_F(ShellTest, ChoosingAToolMovesTheCheckAndAsksForAColourWhereItShould) {
  // Written out by hand, not read from the tool table under test: every tool
  // but the intensity line and the clip rectangle asks for a colour, and only
  // the two polygon tools remove the help line.
  struct Expected {
    int command;
    bool asksColor;
    bool clearsHelpLine;
  };
  constexpr Expected kExpected[] = {
      {kToolBreLine, true, false},        {kToolDdaLine, true, false},
      {kToolIntensityLine, false, false}, {kToolBreCircle, true, false},
      {kToolMiCircle, true, false},       {kToolClippedLine, true, false},
      {kToolFilledPolygon, true, true},   {kToolClippedPolygon, true, true},
      {kToolFill, true, false},           {kToolClipRect, false, false},
  };
  for (const Expected& tool : kExpected) {
    shell.helpLine = HelpLine{1, 2, 3, 4};
    const int previous = shell.currentTool;
    host.nextPick = std::nullopt;
    ASSERT_TRUE(shell.OnCommand(tool.command));

    Calls expected{"Uncheck " + std::to_string(previous), "Check " + std::to_string(tool.command)};
    if (tool.asksColor) expected.push_back("PickColor");
    EXPECT_EQ(host.Take(), expected) << tool.command;  // and no invalidation
    EXPECT_EQ(shell.currentTool, tool.command);
    EXPECT_EQ(!shell.helpLine, tool.clearsHelpLine) << tool.command;
  }
}

TEST_F(ShellTest, CancellingTheColourDialogKeepsTheColourButNotTheTool) {
  Choose(kToolBreLine, kRed);
  EXPECT_EQ(shell.currentColor, kRed);
  Choose(kToolMiCircle, std::nullopt);
  EXPECT_EQ(shell.currentTool, kToolMiCircle);
  EXPECT_EQ(shell.currentColor, kRed);
}

TEST_F(ShellTest, ToolStatusNamesTheToolAsTheMenuDoesWithItsColour) {
  EXPECT_EQ(shell.toolStatus(), (ToolStatus{"DDA Line, #000000", 0x000000}));  // at start
  const struct {
    int tool;
    ColorRef color;
    ToolStatus status;
  } cases[] = {
      {kToolBreLine, kRed, {"BRE Line, #FF0000", kRed}},
      {kToolMiCircle, 0x123456, {"MI Circle, #563412", 0x123456}},
      {kToolFill, kGreen, {"4x Fill, #00FF00", kGreen}},
      {kToolClippedPolygon, kRed, {"Clipped polygon, #FF0000", kRed}},
      // These two paint no colour of their own.
      {kToolIntensityLine, kRed, {"Modified BRE Line, grey levels", std::nullopt}},
      {kToolClipRect, kRed, {"ClipRect", std::nullopt}},
  };
  for (const auto& c : cases) {
    Choose(c.tool, c.color);
    shell.currentColor = c.color;
    EXPECT_EQ(shell.toolStatus(), c.status) << c.tool;
  }
  EXPECT_EQ(ToolName(kCmdDrawBreLine), "");  // the dialog's item is no tool
}

TEST_F(ShellTest, ChoosingTheCurrentToolAgainAsksAgainAndKeepsItChecked) {
  Choose(kToolBreLine, kRed);
  host.nextPick = kGreen;
  shell.OnCommand(kToolBreLine);
  EXPECT_EQ(host.Take(), (Calls{"Uncheck 137", "Check 137", "PickColor"}));
  EXPECT_EQ(shell.currentColor, kGreen);
}

TEST_F(ShellTest, PaintFieldDrawsTheFieldAloneForTheClientSize) {
  testing::RecordingSurface surface;
  shell.helpLine = HelpLine{1, 2, 300, 400};
  shell.PaintField(surface, 742, 446);
  EXPECT_EQ(field.Take(), Calls{"DrawField(742,446)"});
  EXPECT_TRUE(surface.calls.empty());  // the help line is the front-end's to stroke
}

TEST_F(ShellTest, HelpLineIsStrokedInItsOwnColourWithAWidthTwoPen) {
  shell.currentColor = 0x808080;
  shell.helpLine = HelpLine{1, 2, 300, 400};
  EXPECT_EQ(shell.HelpLineToStroke(), (HelpLineStroke{1, 2, 300, 400, 0x35E499, 2}));
  // One pixel of length is a line.
  shell.helpLine = HelpLine{5, 5, 5, 6};
  EXPECT_EQ(shell.HelpLineToStroke(), (HelpLineStroke{5, 5, 5, 6, 0x35E499, 2}));
}

TEST_F(ShellTest, NoHelpLineOrOneWithoutLengthIsNotStroked) {
  // None, and a press that has not moved yet: a wide pen would stamp a dot.
  shell.helpLine.reset();
  EXPECT_EQ(shell.HelpLineToStroke(), std::nullopt);
  shell.helpLine = HelpLine{50, 60, 50, 60};
  EXPECT_EQ(shell.HelpLineToStroke(), std::nullopt);
  // Pixel (0, 0) is a pixel like any other, not "no line".
  shell.helpLine = HelpLine{0, 0, 0, 9};
  EXPECT_EQ(shell.HelpLineToStroke(),
            (HelpLineStroke{0, 0, 0, 9, HelpLineColor(shell.currentColor), 2}));
}

TEST(StrokeHelpLineTest, DrawsWithItsOwnPenAndPutsThePreviousOneBack) {
  testing::RecordingSurface surface;
  StrokeHelpLine(surface, HelpLineStroke{1, 2, 300, 400, 0x35E499, 2});
  EXPECT_EQ(surface.calls, (Calls{"CreatePen(35E499,2)", "MoveTo(1,2)", "Select(1)",
                                  "LineTo(300,400)", "Select(0)", "Delete(1)"}));
}

// --- Mouse: lines and the other drag tools ---------------------------------

TEST_F(ShellTest, BresenhamDragDrawsFromPressCellToReleaseCellAndLeavesTheHelpLine) {
  Choose(kToolBreLine, kRed);
  Press(-5, 2);
  EXPECT_TRUE(host.Take().empty());  // a press paints nothing
  Move(0, 0, true);
  EXPECT_EQ(shell.helpLine, LineOf(-5, 2, 0, 0));
  EXPECT_EQ(host.Take(), Calls{"Invalidate"});
  const unsigned revision = shell.fieldRevision();
  Release(7, -3);

  EXPECT_EQ(field.Take(), Calls{"DrawLineBresenham(-5,2,7,-3,0000FF)"});
  EXPECT_EQ(shell.helpLine, LineOf(-5, 2, 7, -3));
  EXPECT_EQ(host.Take(), Calls{"Invalidate"});
  EXPECT_GT(shell.fieldRevision(), revision);
}

TEST_F(ShellTest, LineToolsFollowTheMouseOnlyWithTheButtonHeld) {
  Choose(kToolDdaLine, kRed);
  Press(1, 1);
  Move(4, 4, false);
  EXPECT_EQ(shell.helpLine, LineOf(1, 1, 1, 1));
  EXPECT_TRUE(host.Take().empty());
  unsigned revision = shell.fieldRevision();
  Move(4, 4, true);
  EXPECT_EQ(shell.helpLine, LineOf(1, 1, 4, 4));
  EXPECT_EQ(shell.fieldRevision(), revision);  // the field picture stays cached
}

TEST_F(ShellTest, APressAtPixelZeroIsFollowedLikeAnyOther) {
  // Whatever line was there before, and none at all.
  for (const std::optional<HelpLine> before :
       {std::optional<HelpLine>{}, std::optional{HelpLine{5, 5, 9, 9}}}) {
    shell.helpLine = before;
    shell.OnLeftPress(0, 300);
    shell.OnMouseMove(40, 40, true);
    EXPECT_EQ(shell.helpLine, (HelpLine{0, 300, 40, 40}));
    EXPECT_EQ(host.Take(), Calls{"Invalidate"});
  }
}

TEST_F(ShellTest, AReleaseThatNoPressBeganDrawsNothing) {
  // A press taken by something else (Predict, inspect, a press outside the
  // field area) leaves the shell an old line whose start a release must not use.
  Choose(kToolDdaLine, kRed);
  Press(0, 0);
  Release(5, 2);
  field.Take();
  Release(-20, 10);
  EXPECT_TRUE(field.Take().empty());
  EXPECT_EQ(shell.helpLine, LineOf(0, 0, 5, 2));
}

TEST_F(ShellTest, EveryToolIsBoundToItsOperation) {
  const struct {
    int tool;
    int x0, y0, x1, y1;
    const char* call;  // nullptr: nothing
  } cases[] = {
      {kToolDdaLine, 1, 2, 3, 4, "DrawLineDDA(1,2,3,4,0000FF)"},
      {kToolBreLine, 1, 2, 3, 4, "DrawLineBresenham(1,2,3,4,0000FF)"},
      {kToolIntensityLine, 1, 2, 3, 4, "DrawLineIntensity(1,2,3,4)"},
      {kToolBreCircle, 1, 2, 4, 6, "DrawCircleBresenham(1,2,5,0000FF)"},  // 3 across, 4 up
      {kToolMiCircle, 1, 2, 3, 5, "DrawCircleMichener(1,2,3,0000FF)"},    // sqrt(13) -> 3
      {kToolMiCircle, 0, 0, 0, 0, "DrawCircleMichener(0,0,0,0000FF)"},
      {kToolFilledPolygon, 1, 2, 3, 4, "AddFilledPolygonVertex(3,4,0000FF,0)"},
      {kToolClippedPolygon, 1, 2, 3, 4, "AddClippedPolygonVertex(3,4,0000FF,0)"},
      {kToolClippedLine, 1, 2, 3, 4, "DrawClippedLine(1,2,3,4,0000FF)"},
      {kToolFill, 1, 2, 3, 4, "FloodFill4(1,2,0000FF,FFFFFFFF)"},  // seed's own colour
      {kToolClipRect, 1, 2, 3, 4, "SetClipRect(1,2,3,4)"},
      {kCmdSetup, 1, 2, 3, 4, nullptr},
      {0, 1, 2, 3, 4, nullptr},  // the closing rows have no tool either
  };
  for (const auto& c : cases) {
    shell.ApplyTool(c.x0, c.y0, c.x1, c.y1, kRed, c.tool);
    EXPECT_EQ(field.Take(), c.call ? Calls{c.call} : Calls{}) << c.tool;
  }
  // Cells far apart give the true distance instead of an overflowed one.
  shell.ApplyTool(INT_MIN, 0, INT_MAX, 0, kRed, kToolBreCircle);
  EXPECT_EQ(field.Take(), Calls{"DrawCircleBresenham(-2147483648,0,2147483647,0000FF)"});
}

// --- Mouse: polygons -------------------------------------------------------

TEST_F(ShellTest, PolygonIsEnteredClickByClickAndClosedWithTheRightButton) {
  shell.helpLine = HelpLine{7, 7, 8, 8};
  Choose(kToolFilledPolygon, kRed);
  EXPECT_EQ(shell.helpLine, std::nullopt);

  // Click at P1 without moving: the vertex is P1's cell.
  Press(2, 3);
  Release(2, 3);
  EXPECT_EQ(field.Take(), Calls{"AddFilledPolygonVertex(2,3,0000FF,0)"});
  EXPECT_EQ(shell.helpLine, LineOf(2, 3, 2, 3));

  // Move to P2 with no button: the help line follows from P1.
  host.Take();
  Move(6, 3, false);
  EXPECT_EQ(shell.helpLine, LineOf(2, 3, 6, 3));
  EXPECT_EQ(host.Take(), Calls{"Invalidate"});

  // Click at P2: the press keeps the start, the release adds P2 and starts
  // the next edge there.
  Press(6, 3);
  EXPECT_EQ(shell.helpLine, LineOf(2, 3, 6, 3));
  Release(6, 3);
  EXPECT_EQ(field.Take(), Calls{"AddFilledPolygonVertex(6,3,0000FF,0)"});
  EXPECT_EQ(shell.helpLine, LineOf(6, 3, 6, 3));

  // Move to P3 and right-click elsewhere: the closing takes P3's cell.
  Move(6, -1, false);
  shell.OnRightPress();
  EXPECT_EQ(field.Take(), Calls{"AddFilledPolygonVertex(6,-1,0000FF,1)"});
  EXPECT_EQ(shell.helpLine, std::nullopt);
  EXPECT_EQ(shell.currentTool, kToolFilledPolygon);
  EXPECT_EQ(host.Take(),
            (Calls{"Invalidate", "Invalidate", "Invalidate"}));  // release, move, close
}

TEST_F(ShellTest, AClickOnAFullPolygonListIsReportedToTheUser) {
  for (const int tool : {kToolFilledPolygon, kToolClippedPolygon}) {
    SCOPED_TRACE(tool);
    Choose(tool, kRed);
    Press(1, 1);
    Release(1, 1);  // the last vertex the list took
    field.filledFull = tool == kToolFilledPolygon;
    field.clippedFull = tool == kToolClippedPolygon;
    field.Take();
    host.Take();
    Move(2, 3, false);
    Press(2, 3);
    Release(2, 3);
    EXPECT_EQ(host.Take(),
              (Calls{"Invalidate", "Invalidate", "ShowNotice " + std::string(kPolygonFullNotice)}));
    // The refused vertex is not handed on (it would make an empty last
    // operation), and the next edge still starts at the last stored vertex.
    EXPECT_TRUE(field.Take().empty());
    EXPECT_EQ(shell.helpLine, LineOf(1, 1, 2, 3));
    // The other list is not full: its clicks pass silently.
    Choose(tool == kToolFilledPolygon ? kToolClippedPolygon : kToolFilledPolygon, kRed);
    host.Take();
    Press(4, 3);
    Release(4, 3);
    EXPECT_EQ(host.Take(), Calls{"Invalidate"});
    EXPECT_EQ(field.Take().size(), 1u);
    field.filledFull = field.clippedFull = false;
  }
}

TEST_F(ShellTest, AFieldReplacedMidDragKeepsTheDragButNotAPolygonsLine) {
  // Undo by key while the button is held: the drag goes on from its press.
  Choose(kToolBreLine, kRed);
  Press(1, 1);
  Move(5, 5, true);
  field.Take();
  shell.OnFieldReplaced();
  Move(6, 6, true);
  EXPECT_EQ(shell.helpLine, LineOf(1, 1, 6, 6));
  Release(6, 6);
  EXPECT_EQ(field.Take(), Calls{"DrawLineBresenham(1,1,6,6,0000FF)"});
  // With the drag over, the line goes with the picture it was drawn on.
  shell.OnFieldReplaced();
  EXPECT_EQ(shell.helpLine, std::nullopt);

  // A polygon's line starts again at the last vertex the list has now.
  Choose(kToolFilledPolygon, kRed);
  Press(2, 2);
  Release(2, 2);
  Press(5, 2);
  Release(5, 2);
  Move(4, 4, false);
  field.filledVertices.pop_back();  // as undo takes (5, 2) back
  shell.OnFieldReplaced();
  EXPECT_EQ(shell.helpLine, LineOf(2, 2, 2, 2));
  EXPECT_EQ(shell.HelpLineToStroke(), std::nullopt);  // nothing shows until the mouse moves
}

// The shell on the real field with undo, as the programs wire it, in the
// start-up window's field area.
struct LiveShell {
  LiveShell() {
    raster.SetSpanPause(std::chrono::milliseconds(0));
    Paint(742, 446);
  }
  void Paint(int width, int height) { shell.PaintField(surface, width, height); }
  // The middle of cell (x, y) as the view draws it, worked out here from
  // the grid lines.
  int PixelX(int x) const {
    return static_cast<int>(field_geometry::GridLinePixel(raster.cellSize, x + raster.size / 2) +
                            raster.cellSize / 2);
  }
  int PixelY(int y) const {
    return static_cast<int>(field_geometry::GridLinePixel(raster.cellSize, raster.size / 2 - y) +
                            raster.cellSize / 2);
  }
  void Move(int x, int y) { shell.OnMouseMove(PixelX(x), PixelY(y), false); }
  void Click(int x, int y) {
    Move(x, y);
    shell.OnLeftPress(PixelX(x), PixelY(y));
    shell.OnLeftRelease(PixelX(x), PixelY(y));
  }
  // The cells under the help line's start and end.
  std::pair<Vertex, Vertex> HelpLineCells() const {
    EXPECT_TRUE(shell.helpLine.has_value());
    const HelpLine line = shell.helpLine.value_or(HelpLine{});
    return {{*core.PixelToCellX(line.x0), *core.PixelToCellY(line.y0)},
            {*core.PixelToCellX(line.x1), *core.PixelToCellY(line.y1)}};
  }

  RasterField raster;
  CoreField core{raster};
  UndoableField undoable{core, core};
  testing::FakeHost host;
  Shell shell{undoable, host};
  testing::RecordingSurface surface;
};

TEST(LiveShellTest, APolygonGoesOnFromItsLastVertexWhateverClearedTheHelpLine) {
  struct Way {
    const char* name;
    std::function<void(LiveShell&)> clear;
    Vertex last;            // the vertex the polygon goes on from
    bool thirdVertexStays;  // (8, 6), with its edge
  };
  const Way ways[] = {
      // Undo takes the third vertex back with its edge, as the edit
      // controller does it: the field's state, then the shell is told.
      {"Ctrl+Z",
       [](LiveShell& s) {
         ASSERT_EQ(s.undoable.Undo(), StepOutcome::kDone);
         s.shell.OnFieldReplaced();
       },
       {8, -6},
       false},
      {"Clear all", [](LiveShell& s) { s.shell.OnCommand(kCmdClearAll); }, {8, 6}, true},
      {"Remove help line",
       [](LiveShell& s) { s.shell.OnCommand(kCmdRemoveHelpLine); },
       {8, 6},
       true},
      {"choosing the tool again",
       [](LiveShell& s) {
         s.host.nextPick = kRed;
         s.shell.OnCommand(kToolFilledPolygon);
       },
       {8, 6},
       true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    LiveShell s;
    s.host.nextPick = kRed;
    s.shell.OnCommand(kToolFilledPolygon);
    s.Click(-8, -6);
    s.Click(8, -6);
    s.Click(8, 6);
    way.clear(s);
    EXPECT_EQ(s.shell.HelpLineToStroke(), std::nullopt);  // gone from the screen

    // The line follows the mouse from the last vertex again, and the right
    // button closes at the mouse.
    s.Move(-8, 6);
    EXPECT_EQ(s.HelpLineCells(), std::make_pair(way.last, Vertex{-8, 6}));
    RecordingObserver closing(s.raster);
    s.shell.OnRightPress();
    ASSERT_FALSE(closing.writes.empty());
    for (const ObservedWrite& w : closing.writes) {
      ASSERT_TRUE(w.x >= -30 && w.x <= 30 && w.y >= -30 && w.y <= 30) << "outside the grid: " << w;
    }
    EXPECT_EQ(s.core.polygons().filledPolygonCount(), 0);
    EXPECT_EQ(s.raster.GetCell(-8, 6), kRed);
    EXPECT_EQ(s.raster.GetCell(-8, 0), kRed);  // the closing edge from (-8, -6)
    EXPECT_EQ(s.raster.GetCell(8, 6), way.thirdVertexStays ? kRed : kEmptyCell);
  }
}

TEST(LiveShellTest, TheHelpLineFollowsItsCellsWhenTheLayoutChanges) {
  LiveShell s;
  s.host.nextPick = kRed;
  s.shell.OnCommand(kToolBreLine);
  s.shell.OnLeftPress(s.PixelX(-5), s.PixelY(2));
  s.shell.OnMouseMove(s.PixelX(7), s.PixelY(-3), true);
  s.shell.OnLeftRelease(s.PixelX(7), s.PixelY(-3));
  const std::optional<HelpLine> drawn = s.shell.helpLine;
  const auto cells = std::make_pair(Vertex{-5, 2}, Vertex{7, -3});
  ASSERT_EQ(s.HelpLineCells(), cells);
  s.Paint(742, 446);  // a paint of the same layout moves nothing
  EXPECT_EQ(s.shell.helpLine, drawn);

  // Setup's OK in a dialog of its own, with the size typed.
  const auto setup = [&](const char* size) {
    testing::FakeControls controls;
    s.host.dialog = [&](int id) {
      s.shell.OnDialogInit(id, controls);
      controls.texts[kCtlGridSize] = size;
      EXPECT_TRUE(s.shell.OnDialogOk(id, controls).close);
    };
    s.shell.OnCommand(kCmdSetup);
    s.host.dialog = nullptr;
  };
  struct Change {
    const char* name;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"maximised", [&] { s.Paint(1600, 1000); }},
      {"a grid of 21",
       [&] {
         setup("21");
         s.Paint(1600, 1000);
       }},
      {"made smaller", [&] { s.Paint(600, 420); }},
      {"a grid of 61 again",
       [&] {
         setup("61");
         s.Paint(600, 420);
       }},
      // No cell has a pixel: the line waits for cells to put its ends on.
      {"too small for any cell, then larger",
       [&] {
         s.Paint(100, 100);
         s.Paint(1000, 700);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const std::optional<HelpLine> before = s.shell.helpLine;
    change.make();
    EXPECT_NE(s.shell.helpLine, before);
    EXPECT_EQ(s.HelpLineCells(), cells);
    EXPECT_EQ(s.shell.helpLine, (HelpLine{s.PixelX(-5), s.PixelY(2), s.PixelX(7), s.PixelY(-3)}));
  }
}

TEST_F(ShellTest, RightPressClosesOnlyPolygons) {
  Choose(kToolClippedPolygon, kGreen);
  Press(1, 1);
  Release(1, 1);
  field.Take();
  shell.OnRightPress();  // closes on the last release's point
  EXPECT_EQ(field.Take(), Calls{"AddClippedPolygonVertex(1,1,00FF00,1)"});
  EXPECT_EQ(shell.currentTool, kToolClippedPolygon);

  Choose(kToolBreLine, kGreen);
  shell.helpLine = LineOf(1, 1, 2, 2);
  shell.OnRightPress();
  EXPECT_TRUE(field.Take().empty());
  EXPECT_TRUE(host.Take().empty());
  EXPECT_EQ(shell.helpLine, LineOf(1, 1, 2, 2));
}

TEST_F(ShellTest, MouseActionsThatNeedACellWaitForCellsOfOnePixel) {
  Choose(kToolFilledPolygon, kRed);
  Press(1, 1);
  Release(1, 1);
  Move(3, 3, false);
  field.Take();
  host.Take();
  const std::optional<HelpLine> before = shell.helpLine;

  field.cellSize = 0;
  Release(4, 4);
  shell.OnRightPress();
  EXPECT_TRUE(field.Take().empty());
  EXPECT_TRUE(host.Take().empty());
  EXPECT_EQ(shell.helpLine, before);

  field.cellSize = 10;  // a later paint made the cells large enough again
  shell.OnRightPress();
  EXPECT_EQ(field.Take(), Calls{"AddFilledPolygonVertex(3,3,0000FF,1)"});
}

// --- Menu commands -----------------------------------------------------------

TEST_F(ShellTest, ClearAllEmptiesFieldAndHelpLineButKeepsToolAndColour) {
  Choose(kToolFill, kRed);
  shell.helpLine = HelpLine{1, 2, 3, 4};
  EXPECT_TRUE(shell.OnCommand(kCmdClearAll));
  EXPECT_EQ(field.Take(), Calls{"Clear()"});
  EXPECT_EQ(shell.helpLine, std::nullopt);
  EXPECT_EQ(shell.currentTool, kToolFill);
  EXPECT_EQ(shell.currentColor, kRed);
  EXPECT_EQ(host.Take(), Calls{"Invalidate"});
}

TEST_F(ShellTest, SimpleCommands) {
  shell.helpLine = HelpLine{1, 2, 3, 4};
  EXPECT_TRUE(shell.OnCommand(kCmdRemoveHelpLine));
  EXPECT_EQ(shell.helpLine, std::nullopt);
  EXPECT_EQ(host.Take(), Calls{"Invalidate"});
  EXPECT_TRUE(field.Take().empty());

  EXPECT_TRUE(shell.OnCommand(kCmdRemoveClipRect));
  EXPECT_EQ(field.Take(), Calls{"SetClipRect(0,0,0,0)"});
  EXPECT_EQ(host.Take(), Calls{"Invalidate"});

  EXPECT_TRUE(shell.OnCommand(kCmdAbout));
  EXPECT_EQ(host.Take(), Calls{"RunDialog 103"});  // no repaint after About

  EXPECT_TRUE(shell.OnCommand(kCmdExit));
  EXPECT_EQ(host.Take(), Calls{"DestroyMainWindow"});

  EXPECT_FALSE(shell.OnCommand(9999));
  EXPECT_TRUE(host.Take().empty());
}

// --- Dialogs -----------------------------------------------------------------

class DialogTest : public ShellTest {
 protected:
  // Opens dialog command's dialog; inside it, the user types texts, presses
  // "Chose color..." when pick is set (answering pick), then presses OK.
  DialogOutcome RunWithOk(int command, std::map<int, std::string> typed,
                          std::optional<ColorRef> pick = std::nullopt) {
    DialogOutcome outcome;
    host.dialog = [&](int id) {
      shell.OnDialogInit(id, controls);
      for (const auto& [control, text] : typed) controls.texts[control] = text;
      if (pick) {
        host.nextPick = pick;
        shell.OnDialogButton(id, kCtlColorButton, &controls);
      }
      outcome = shell.OnDialogOk(id, controls);
    };
    EXPECT_TRUE(shell.OnCommand(command));
    host.dialog = nullptr;
    return outcome;
  }

  FakeControls controls;
  testing::RecordingSurface surface;
};

TEST_F(DialogTest, LineDialogDrawsTypedLineInItsOwnColourBlackAgainWhenReopened) {
  RunWithOk(kCmdDrawDdaLine,
            {{kCtlStartX, "-10"}, {kCtlStartY, "5"}, {kCtlEndX, "12"}, {kCtlEndY, "-3"}}, kRed);
  EXPECT_EQ(field.Take(), Calls{"DrawLineDDA(-10,5,12,-3,0000FF)"});
  EXPECT_EQ(host.Take(), (Calls{"RunDialog 132", "PickColor(dialog)", "Invalidate"}));

  shell.currentColor = kGreen;  // not taken over either
  RunWithOk(kCmdDrawDdaLine,
            {{kCtlStartX, "1"}, {kCtlStartY, "2"}, {kCtlEndX, "3"}, {kCtlEndY, "4"}});
  EXPECT_EQ(field.Take(), Calls{"DrawLineDDA(1,2,3,4,000000)"});
}

TEST_F(DialogTest, NumberFieldsAreCutThenReadDecimally) {
  RunWithOk(kCmdDrawBreLine, {{kCtlStartX, ""},
                              {kCtlStartY, " 7"},
                              {kCtlEndX, "-4abc"},
                              {kCtlEndY, "123456789"}});  // the 9 is cut off
  EXPECT_EQ(field.Take(), Calls{"DrawLineBresenham(0,7,-4,12345678,000000)"});
  // Read as before, but not silently: each field that held no plain whole
  // number is told, in the dialog's own order and words.
  EXPECT_EQ(shell.typedReadingNotice(),
            "Start X: empty, read as 0; End X: '-4abc' read as -4; End Y: '123456789' read as "
            "12345678 (only its first 8 characters count)");

  RunWithOk(kCmdDrawBreCircle, {{kCtlStartX, "+0"}, {kCtlStartY, " -3 "}, {kCtlRadius, "10"}});
  EXPECT_EQ(field.Take(), Calls{"DrawCircleBresenham(0,-3,10,000000)"});
  EXPECT_EQ(shell.typedReadingNotice(), "");  // signs and blanks around are plain numbers

  RunWithOk(kCmdDrawMiCircle, {{kCtlStartX, "3"}, {kCtlStartY, "x"}, {kCtlRadius, "-2.7"}}, kGreen);
  EXPECT_EQ(field.Take(), Calls{"DrawCircleMichener(3,0,-2,00FF00)"});
  EXPECT_EQ(shell.typedReadingNotice(), "Center Y: 'x' read as 0; Radius: '-2.7' read as -2");

  // The notes belong to that operation: the next change of the field ends them.
  shell.OnCommand(kCmdClearAll);
  EXPECT_EQ(shell.typedReadingNotice(), "");
}

TEST_F(DialogTest, CancelledDialogDrawsNothingButRepaints) {
  host.dialog = [&](int id) {
    shell.OnDialogInit(id, controls);
    host.nextPick = kGreen;
    shell.OnDialogButton(id, kCtlColorButton, &controls);
  };
  for (int command : {kCmdSetup, kCmdDrawBreLine, kCmdDrawMiCircle, kCmdFilter}) {
    const unsigned revision = shell.fieldRevision();
    shell.OnCommand(command);
    EXPECT_EQ(host.calls.back(), "Invalidate") << command;
    EXPECT_EQ(shell.fieldRevision(), revision) << command;
  }
  EXPECT_TRUE(field.Take().empty());
  EXPECT_EQ(field.gridColor, 0x000000u);  // Setup's green was never applied
}

TEST_F(DialogTest, FilterAppliesTheCheckedMaskTheThirdByDefault) {
  RunWithOk(kCmdFilter, {});
  EXPECT_EQ(controls.checks, (std::map<int, bool>{{kCtlMask2, true}}));
  EXPECT_EQ(field.Take(), Calls{"ApplyFilter(2)"});

  // The user picks the first choice: its check alone decides.
  host.dialog = [&](int id) {
    shell.OnDialogInit(id, controls);
    controls.checks = {{kCtlMask0, true}, {kCtlMask2, false}};
    shell.OnDialogOk(id, controls);
  };
  shell.OnCommand(kCmdFilter);
  EXPECT_EQ(field.Take(), Calls{"ApplyFilter(0)"});
}

TEST_F(DialogTest, SetupChangesSizeAndGridColourAndBack) {
  field.gridColor = kRed;
  shell.PaintField(surface, 742, 446);
  field.Take();

  DialogOutcome outcome = RunWithOk(kCmdSetup, {{kCtlGridSize, "21"}}, kGreen);
  EXPECT_TRUE(outcome.close);
  EXPECT_TRUE(outcome.message.empty());
  EXPECT_EQ(field.Take(), Calls{"Resize(21)"});
  EXPECT_EQ(field.gridColor, kGreen);
  shell.helpLine = HelpLine{10, 20, 30, 40};

  // Opening shows the current size; keeping it changes only the colour.
  host.dialog = [&](int id) {
    shell.OnDialogInit(id, controls);
    EXPECT_EQ(controls.texts[kCtlGridSize], "21");
    EXPECT_EQ(shell.editedGridColor, kGreen);
    host.nextPick = kRed;
    shell.OnDialogButton(id, kCtlColorButton, &controls);
    shell.OnDialogOk(id, controls);
  };
  shell.OnCommand(kCmdSetup);
  EXPECT_TRUE(field.Take().empty());
  EXPECT_EQ(field.gridColor, kRed);

  RunWithOk(kCmdSetup, {{kCtlGridSize, "61"}});
  EXPECT_EQ(field.Take(), Calls{"Resize(61)"});
  // The help line goes with its cells once the new grid is painted: to the
  // middles of the cells (-49, 48) and (-47, 46) it was over.
  EXPECT_EQ(shell.helpLine, (HelpLine{10, 20, 30, 40}));
  shell.PaintField(surface, 742, 446);
  EXPECT_EQ(shell.helpLine, (HelpLine{15, 25, 35, 45}));
}

TEST_F(DialogTest, SetupRefusesSizesThatDoNotFitAndKeepsEverything) {
  shell.PaintField(surface, 742, 446);
  field.Take();
  const unsigned revision = shell.fieldRevision();

  // 212 would give cells of one pixel (426 / 214): all grid line, nothing
  // painted would show.
  DialogOutcome outcome = RunWithOk(kCmdSetup, {{kCtlGridSize, "212"}}, kGreen);
  EXPECT_FALSE(outcome.close);
  EXPECT_NE(outcome.message.find("212 x 212"), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find("smaller than 2 pixels"), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find("largest grid size that fits is 211"), std::string::npos)
      << outcome.message;
  EXPECT_TRUE(field.Take().empty());
  EXPECT_EQ(field.size, 61);
  EXPECT_EQ(field.gridColor, 0x000000u);
  EXPECT_EQ(shell.fieldRevision(), revision);

  // Past the int range (18 nines after the cut) or negative (a pasted sign):
  // refused with what is wrong, not as a saturated size that does not fit.
  struct BadSize {
    std::string typed;
    std::string says;
  };
  const BadSize kBadSizes[] = {
      {std::string(25, '9'), "The grid size " + std::string(18, '9') + " is far too large"},
      {"99999999999", "The grid size 99999999999 is far too large"},
      {"-5", "A grid size cannot be negative (-5)"},
      {"-99999999999", "A grid size cannot be negative"},
  };
  for (const BadSize& bad : kBadSizes) {
    outcome = RunWithOk(kCmdSetup, {{kCtlGridSize, bad.typed}});
    EXPECT_FALSE(outcome.close) << bad.typed;
    EXPECT_NE(outcome.message.find(bad.says), std::string::npos) << outcome.message;
    EXPECT_EQ(outcome.message.find("2147483647"), std::string::npos) << outcome.message;
    EXPECT_EQ(outcome.message.find("does not fit"), std::string::npos) << outcome.message;
    EXPECT_TRUE(field.Take().empty()) << bad.typed;
  }

  // The largest size itself is taken.
  RunWithOk(kCmdSetup, {{kCtlGridSize, "211"}});
  EXPECT_EQ(field.Take(), Calls{"Resize(211)"});
}

TEST_F(DialogTest, SetupRefusesSizesBelowOneWithTheRangeItTakes) {
  shell.PaintField(surface, 742, 446);
  field.Take();
  const unsigned revision = shell.fieldRevision();
  // An empty box, and text without digits, read as 0.
  struct BadSize {
    std::string typed;
    std::string says;
  };
  const BadSize kBadSizes[] = {
      {"0", "A grid of 0 x 0 cells has no cell to draw on."},
      {"000", "A grid of 0 x 0 cells has no cell to draw on."},
      {"", "No grid size was typed."},
      {"  ", "No grid size was typed."},
      {"abc", "The grid size abc is not a number."},
      {"-5", "A grid size cannot be negative (-5)."},
  };
  for (const BadSize& bad : kBadSizes) {
    const DialogOutcome outcome = RunWithOk(kCmdSetup, {{kCtlGridSize, bad.typed}}, kGreen);
    EXPECT_FALSE(outcome.close) << '"' << bad.typed << '"';
    EXPECT_EQ(outcome.message, bad.says + "\nType a size from 1 to 211.");
    EXPECT_TRUE(field.Take().empty()) << '"' << bad.typed << '"';
  }
  EXPECT_EQ(field.size, 61);
  EXPECT_EQ(field.gridColor, 0x000000u);  // the picked green waits for a size that is taken
  EXPECT_EQ(shell.fieldRevision(), revision);

  // The smallest size itself is taken; a window with room for no cell
  // refuses every size.
  RunWithOk(kCmdSetup, {{kCtlGridSize, "1"}});
  EXPECT_EQ(field.Take(), Calls{"Resize(1)"});
  shell.PaintField(surface, 124, 500);  // room for N = 0 only
  const DialogOutcome outcome = RunWithOk(kCmdSetup, {{kCtlGridSize, "2"}});
  EXPECT_FALSE(outcome.close);
  EXPECT_NE(outcome.message.find("too small for any grid"), std::string::npos) << outcome.message;
}

TEST_F(DialogTest, SetupReportsCellsThatCannotBeAllocated) {
  shell.PaintField(surface, 742, 446);
  field.refuseResize = true;
  DialogOutcome outcome = RunWithOk(kCmdSetup, {{kCtlGridSize, "100"}}, kGreen);
  EXPECT_FALSE(outcome.close);
  EXPECT_NE(outcome.message.find("stays 61 x 61"), std::string::npos) << outcome.message;
  EXPECT_EQ(field.gridColor, 0x000000u);
}

}  // namespace
}  // namespace velnor
