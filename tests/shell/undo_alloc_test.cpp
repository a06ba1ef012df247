// The undo history when memory runs out: the change still runs, the history
// goes, and the user can be told; undo itself refuses and changes nothing.
// Large blocks (a field's state) are made to fail on demand.
#include <gtest/gtest.h>

#include <chrono>

#include "failing_allocator.h"
#include "field/raster_field.h"
#include "shell/core_field.h"
#include "shell/undoable_field.h"

namespace velnor {
namespace {

// A 21 x 21 field's cells take 1764 bytes; nothing else here asks for 1000.
constexpr std::size_t kStateSized = 1000;

class ShortOfMemory {
 public:
  ShortOfMemory() : failing_({.fromBytes = kStateSized}) {}

 private:
  FailingAllocator failing_;
};

struct Rig {
  Rig() { field.Resize(21); }
  RasterField field;
  CoreField core{field};
  UndoableField undoable{core, core};
};

const Operation kLine{Algorithm::kDdaLine, Line{-5, 0, 5, 0}, 0x0000FF};
const Operation kOtherLine{Algorithm::kDdaLine, Line{0, -5, 0, 5}, 0x00FF00};

TEST(UndoWithoutMemory, TheChangeRunsAndTheHistoryGoes) {
  Rig rig;
  rig.undoable.Run(kLine);
  ASSERT_TRUE(rig.undoable.history().CanUndo());
  {
    ShortOfMemory shortage;
    rig.undoable.Run(kOtherLine);
  }
  EXPECT_EQ(rig.field.GetCell(0, 3), 0x00FF00u);
  EXPECT_FALSE(rig.undoable.history().CanUndo());
  EXPECT_TRUE(rig.undoable.TakeHistoryLost());
  EXPECT_EQ(rig.undoable.Undo(), StepOutcome::kNothingToDo);
  EXPECT_EQ(rig.field.GetCell(0, 3), 0x00FF00u);

  // Memory back: steps are kept again.
  rig.undoable.Clear();
  EXPECT_EQ(rig.undoable.Undo(), StepOutcome::kDone);
  EXPECT_EQ(rig.field.GetCell(0, 3), 0x00FF00u);
}

TEST(UndoWithoutMemory, UndoAndRedoRefuseAndChangeNothing) {
  Rig rig;
  rig.undoable.Run(kLine);
  rig.undoable.Run(kOtherLine);
  ASSERT_EQ(rig.undoable.Undo(), StepOutcome::kDone);
  {
    ShortOfMemory shortage;
    EXPECT_EQ(rig.undoable.Undo(), StepOutcome::kNoMemory);
    EXPECT_EQ(rig.undoable.Redo(), StepOutcome::kNoMemory);
  }
  EXPECT_EQ(rig.field.GetCell(0, 0), 0x0000FFu);
  EXPECT_EQ(rig.field.GetCell(0, 3), kEmptyCell);
  EXPECT_EQ(rig.undoable.Undo(), StepOutcome::kDone);
  EXPECT_EQ(rig.field.GetCell(0, 0), kEmptyCell);
}

TEST(UndoWithoutMemory, UndoOfASizeThatCannotBeRebuiltKeepsTheField) {
  Rig rig;
  rig.undoable.Resize(5);  // 100 bytes of cells: the next Resize back needs 1764
  rig.undoable.Run({Algorithm::kDdaLine, Line{-2, 0, 2, 0}, 0x0000FF});
  ASSERT_EQ(rig.undoable.Undo(), StepOutcome::kDone);
  {
    ShortOfMemory shortage;
    // The present 5 x 5 state is small enough to keep; the 21 x 21 cells
    // cannot be allocated.
    EXPECT_EQ(rig.undoable.Undo(), StepOutcome::kNoMemory);
  }
  EXPECT_EQ(rig.field.size, 5);
  EXPECT_EQ(rig.undoable.history().undoSteps(), 1u);
  EXPECT_EQ(rig.undoable.Undo(), StepOutcome::kDone);
  EXPECT_EQ(rig.field.size, 21);
}

}  // namespace
}  // namespace velnor
