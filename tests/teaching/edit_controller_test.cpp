// The edit controller over a real field, teaching model and shell: the Edit
// items' states and texts, what undo and redo do to the rest of the program,
// and the word the user gets when the history is lost.
#include "teaching/edit_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "shell/commands.h"
#include "shell/undoable_field.h"
#include "shell_fakes.h"
#include "teaching/edit_menu.h"

namespace velnor {
namespace {

constexpr ColorRef kRed = 0x0000FF;
// At x = 0 the exact line is at y = -2 + 6 * 5 / 13, about 0.31, so it paints the cell (0, 0) that
// a test below looks at.
const Operation kDdaLine{Algorithm::kDdaLine, Line{-6, -2, 7, 3}, kRed};

class FakeEditHost final : public EditHost {
 public:
  std::vector<std::string> warnings;
  int changes = 0;

  // The view is copied into a string, since the text it points at may not last beyond the call.
  void Warn(std::string_view message) override { warnings.emplace_back(message); }
  void EditChanged() override { ++changes; }
};

// Members are built in declaration order and several are made from those above them, so the order
// matters: core needs field, teaching needs core, and undoable needs both teaching's field and
// core.
struct EditRig {
  explicit EditRig(std::size_t limit = kUndoMemoryLimit) : undoable(teaching.field(), core, limit) {
    // Resizes the raster field directly, not through undoable, so the history starts empty. Cells
    // then run from -10 to 10 on both axes.
    field.Resize(21);
    field.SetSpanPause(std::chrono::milliseconds(0));
  }

  RasterField field;
  CoreField core{field};
  Teaching teaching{core};
  UndoableField undoable;
  testing::FakeHost shellHost;
  Shell shell{undoable, shellHost};
  FakeEditHost host;
  EditController edit{undoable, shell, &teaching, host};
};

TEST(EditController, ItemsNameTheChangeTheyWouldTakeBackOrMakeAgain) {
  EditRig rig;
  EXPECT_FALSE(rig.edit.ItemState(kCmdUndo).enabled);
  EXPECT_EQ(rig.edit.ItemState(kCmdUndo).text, "&Undo");
  EXPECT_FALSE(rig.edit.ItemState(kCmdRedo).enabled);
  EXPECT_EQ(rig.edit.ItemState(kCmdRedo).text, "&Redo");

  rig.undoable.Run(kDdaLine);
  rig.undoable.Clear();
  EXPECT_TRUE(rig.edit.ItemState(kCmdUndo).enabled);
  // Only the latest change is named: the clear hides the line's name until it is itself undone.
  EXPECT_EQ(rig.edit.ItemState(kCmdUndo).text, "&Undo Clear all");

  ASSERT_TRUE(rig.edit.OnCommand(kCmdUndo));
  EXPECT_EQ(rig.edit.ItemState(kCmdUndo).text,
            "&Undo " + std::string(AlgorithmName(Algorithm::kDdaLine)));
  EXPECT_EQ(rig.edit.ItemState(kCmdRedo).text, "&Redo Clear all");
  EXPECT_EQ(rig.field.GetCell(0, 0), kRed);
  EXPECT_GT(rig.host.changes, 0);

  EXPECT_FALSE(rig.edit.OnCommand(kCmdSetup));  // not an Edit command
}

TEST(EditController, UndoEndsAReplayAndAComparisonAndDropsTheRecord) {
  EditRig rig;
  rig.undoable.Run(kDdaLine);
  rig.undoable.Run({Algorithm::kBresenhamLine, Line{-6, 2, 7, -3}, kRed});
  rig.teaching.StartReplay();
  ASSERT_TRUE(rig.teaching.replaying());
  rig.shell.helpLine = HelpLine{10, 20, 30, 40};
  const unsigned revision = rig.shell.fieldRevision();
  // Empties the host's list of calls, so that the check after the undo sees only what the undo
  // caused.
  rig.shellHost.Take();

  ASSERT_TRUE(rig.edit.OnCommand(kCmdUndo));
  EXPECT_FALSE(rig.teaching.replaying());
  EXPECT_EQ(rig.teaching.lastRecord(), nullptr);
  EXPECT_EQ(rig.shell.helpLine, HelpLine{});
  EXPECT_NE(rig.shell.fieldRevision(), revision);
  EXPECT_EQ(rig.shellHost.Take(), std::vector<std::string>{"Invalidate"});

  // A comparison ends the same way on redo.
  rig.undoable.Run({Algorithm::kDdaLine, Line{-3, 0, 3, 4}, kRed});
  ASSERT_TRUE(rig.teaching.StartComparison(Algorithm::kBresenhamLine));
  ASSERT_TRUE(rig.edit.OnCommand(kCmdUndo));
  // Redo brings the line back but is expected to leave no record of it, so there is nothing to
  // replay or compare.
  ASSERT_TRUE(rig.edit.OnCommand(kCmdRedo));
  EXPECT_EQ(rig.teaching.comparison(), nullptr);
  EXPECT_EQ(rig.teaching.lastRecord(), nullptr);
}

TEST(EditController, ADisabledItemDoesNothingWhateverSentIt) {
  EditRig rig;
  rig.shell.helpLine = HelpLine{10, 20, 30, 40};
  // True says that the command is an Edit one, not that anything happened: both histories are
  // empty here.
  EXPECT_TRUE(rig.edit.OnCommand(kCmdRedo));
  EXPECT_TRUE(rig.edit.OnCommand(kCmdUndo));
  EXPECT_EQ(rig.shell.helpLine, (HelpLine{10, 20, 30, 40}));
  EXPECT_TRUE(rig.shellHost.Take().empty());
}

TEST(EditController, ALostHistoryIsToldOnce) {
  EditRig rig(StateBytes(25));  // a 21 x 21 step fits, a 41 x 41 one does not
  rig.undoable.Run(kDdaLine);
  rig.edit.OnFieldInvalidated();
  EXPECT_TRUE(rig.host.warnings.empty());

  rig.field.Resize(41);
  // This step needs more than the limit, so the history is lost, the earlier 21 x 21 step
  // included. The line run after it is too large as well, but must add no second warning.
  rig.undoable.Run(kDdaLine);
  rig.edit.OnFieldInvalidated();
  rig.undoable.Run({Algorithm::kDdaLine, Line{0, 0, 9, 9}, kRed});
  rig.edit.OnFieldInvalidated();
  EXPECT_EQ(rig.host.warnings, std::vector<std::string>{std::string(kHistoryLostNotice)});
  EXPECT_FALSE(rig.edit.ItemState(kCmdUndo).enabled);
  EXPECT_EQ(rig.field.GetCell(9, 9), kRed);  // the changes ran all the same
}

}  // namespace
}  // namespace velnor
