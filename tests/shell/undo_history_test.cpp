// Undo and redo over a real field: every step gives back the exact state
// (size, cells, grid colour, clip rectangle, polygon lists), the bound drops
// the oldest steps, and a new change forgets what could be redone.
#include "shell/undo_history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "polygon/polygon_input.h"
#include "shell/commands.h"
#include "shell/core_field.h"
#include "shell/shell_model.h"
#include "shell/undoable_field.h"
#include "shell_fakes.h"

namespace velnor {
namespace {

bool SameState(const FieldState& a, const FieldState& b) {
  const auto sameVertices = [](const std::vector<PolygonVertex>& p,
                               const std::vector<PolygonVertex>& q) {
    if (p.size() != q.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (p[i].x != q[i].x || p[i].y != q[i].y) return false;
    }
    return true;
  };
  return a.size == b.size && a.gridColor == b.gridColor && a.clipLeft == b.clipLeft &&
         a.clipTop == b.clipTop && a.clipRight == b.clipRight && a.clipBottom == b.clipBottom &&
         a.cells == b.cells && sameVertices(a.filledPolygon, b.filledPolygon) &&
         sameVertices(a.clippedPolygon, b.clippedPolygon);
}

// A field with undo over the CoreField itself, as a front-end without the
// teaching features would wire it.
struct UndoRig {
  explicit UndoRig(std::size_t limit = kUndoMemoryLimit, int size = 21)
      : undoable(core, core, limit) {
    field.Resize(size);
    field.SetSpanPause(std::chrono::milliseconds(0));
  }
  FieldState State() const { return CaptureFieldState(core); }

  RasterField field;
  CoreField core{field};
  UndoableField undoable;
};

Operation DdaLine(int x0, int y0, int x1, int y1, ColorRef color = 0x0000FF) {
  return {Algorithm::kDdaLine, Line{x0, y0, x1, y1}, color};
}

// --- A random sequence against a timeline of states -----------------------------

class RandomSequence {
 public:
  explicit RandomSequence(unsigned seed) : random_(seed) { log_ << "seed " << seed << ":"; }

  enum class Action { kUndo, kRedo, kChange };

  // One user action: a change through the undoable field, or undo, or redo.
  Action Step(UndoRig& rig, StepOutcome& outcome) {
    const int kind = Pick(0, 9);
    if (kind == 0) {
      Say("undo");
      outcome = rig.undoable.Undo();
      return Action::kUndo;
    }
    if (kind == 1) {
      Say("redo");
      outcome = rig.undoable.Redo();
      return Action::kRedo;
    }
    Change(rig.undoable);
    return Action::kChange;
  }

  std::string Reproducer() const { return log_.str(); }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  void Change(FieldOperations& field) {
    const int half = field.Size() / 2 + 3;  // reaches past the edges too
    const auto coordinate = [&] { return Pick(-half, half); };
    const ColorRef color = static_cast<ColorRef>(Pick(0, 0xFFFFFF));
    switch (Pick(0, 11)) {
      case 0:
        Run(field, {Algorithm::kBresenhamLine,
                    Line{coordinate(), coordinate(), coordinate(), coordinate()}, color});
        break;
      case 1:
        Run(field, {Algorithm::kIntensityLine,
                    Line{coordinate(), coordinate(), coordinate(), coordinate()}, 0});
        break;
      case 2:
        Run(field,
            {Algorithm::kMichenerCircle, Circle{coordinate(), coordinate(), Pick(0, 12)}, color});
        break;
      case 3:
        Run(field, {Algorithm::kFill4, Seed{coordinate(), coordinate(), kNoCell}, color});
        break;
      case 4:
        Run(field, {Algorithm::kClipRect,
                    Corners{coordinate(), coordinate(), coordinate(), coordinate()}, 0});
        break;
      case 5:
      case 6:
        Run(field, {Pick(0, 1) ? Algorithm::kFilledPolygonVertex : Algorithm::kClippedPolygonVertex,
                    Vertex{coordinate(), coordinate()}, color});
        break;
      case 7:
        Run(field,
            {Pick(0, 1) ? Algorithm::kFilledPolygonClosing : Algorithm::kClippedPolygonClosing,
             Vertex{coordinate(), coordinate()}, color});
        break;
      case 8:
        Run(field, {Algorithm::kFilter3x3, Mask{Pick(0, 2)}, 0});
        break;
      case 9:
        Say("Clear");
        field.Clear();
        break;
      case 10: {
        // Setup: a size (sometimes the same) and a colour, one step.
        const int n = Pick(0, 3) == 0 ? field.Size() : Pick(0, 31);
        Say("Setup " + std::to_string(n) + " " + std::to_string(color));
        field.BeginChange(kSetupChangeName);
        if (n != field.Size()) field.Resize(n);
        field.SetGridColor(color);
        field.EndChange();
        break;
      }
      default:
        Say("Resize");
        field.Resize(Pick(0, 31));
        break;
    }
  }

  void Run(FieldOperations& field, const Operation& operation) {
    Say(std::string(AlgorithmName(operation.algorithm)));
    field.Run(operation);
  }
  void Say(const std::string& what) { log_ << " " << what << ";"; }

  std::mt19937 random_;
  std::ostringstream log_;
};

TEST(UndoHistory, RandomSequencesRestoreEveryStateExactly) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    UndoRig rig;
    RandomSequence sequence(seed);
    // What undo and redo must walk through: the states after each change,
    // the present one at position.
    std::vector<FieldState> timeline{rig.State()};
    std::size_t position = 0;
    for (int step = 0; step < 250; ++step) {
      const std::size_t undoBefore = rig.undoable.history().undoSteps();
      StepOutcome outcome = StepOutcome::kNothingToDo;
      const RandomSequence::Action action = sequence.Step(rig, outcome);
      const std::size_t undoAfter = rig.undoable.history().undoSteps();
      const std::size_t redoAfter = rig.undoable.history().redoSteps();
      ASSERT_NE(outcome, StepOutcome::kNoMemory) << sequence.Reproducer();
      if (action == RandomSequence::Action::kUndo && outcome == StepOutcome::kDone) {
        --position;
      } else if (action == RandomSequence::Action::kRedo && outcome == StepOutcome::kDone) {
        ++position;
      } else if (action == RandomSequence::Action::kChange && undoAfter != undoBefore) {
        // A change that made a step: what lay ahead is gone.
        timeline.resize(position + 1);
        timeline.push_back(rig.State());
        ++position;
      }
      ASSERT_EQ(undoAfter, position) << sequence.Reproducer();
      ASSERT_EQ(redoAfter, timeline.size() - 1 - position) << sequence.Reproducer();
      ASSERT_TRUE(SameState(rig.State(), timeline[position])) << sequence.Reproducer();
    }
    // All the way back, then forward again.
    while (rig.undoable.Undo() == StepOutcome::kDone) --position;
    ASSERT_EQ(position, 0u) << sequence.Reproducer();
    ASSERT_TRUE(SameState(rig.State(), timeline[0])) << sequence.Reproducer();
    while (rig.undoable.Redo() == StepOutcome::kDone) ++position;
    ASSERT_EQ(position, timeline.size() - 1) << sequence.Reproducer();
    ASSERT_TRUE(SameState(rig.State(), timeline.back())) << sequence.Reproducer();
  }
}

// --- The rules one by one -----------------------------------------------------------

TEST(UndoHistory, TheBoundDropsTheOldestSteps) {
  // Room for three steps of a 21 x 21 field, labels included.
  const std::size_t limit = 3 * (StateBytes(21) + 256);
  UndoRig rig(limit);
  std::vector<FieldState> states{rig.State()};
  for (int i = 0; i < 5; ++i) {
    rig.undoable.Run(DdaLine(-10, i, 10, i));
    states.push_back(rig.State());
  }
  EXPECT_EQ(rig.undoable.history().undoSteps(), 3u);
  EXPECT_LE(rig.undoable.history().bytes(), limit);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(rig.undoable.Undo(), StepOutcome::kDone);
  EXPECT_TRUE(SameState(rig.State(), states[2]));  // the first two lines are for good
  EXPECT_EQ(rig.undoable.Undo(), StepOutcome::kNothingToDo);
  EXPECT_TRUE(SameState(rig.State(), states[2]));
  // The way forward stays within the bound as well.
  while (rig.undoable.Redo() == StepOutcome::kDone) {
  }
  EXPECT_TRUE(SameState(rig.State(), states[5]));
}

TEST(UndoHistory, ANewChangeForgetsRedoAndANoOpKeepsIt) {
  UndoRig rig;
  rig.undoable.Run(DdaLine(-5, 0, 5, 0));
  rig.undoable.Run(DdaLine(0, -5, 0, 5));
  ASSERT_EQ(rig.undoable.Undo(), StepOutcome::kDone);
  ASSERT_TRUE(rig.undoable.history().CanRedo());

  // A line wholly outside the grid and a clip rectangle equal to none change
  // nothing: no step, and redo stays.
  rig.undoable.Run(DdaLine(40, 40, 50, 45));
  rig.undoable.Run({Algorithm::kClipRect, Corners{0, 0, 0, 0}, 0});
  EXPECT_EQ(rig.undoable.history().undoSteps(), 1u);
  EXPECT_TRUE(rig.undoable.history().CanRedo());

  rig.undoable.Run({Algorithm::kClipRect, Corners{-3, -3, 3, 3}, 0});
  EXPECT_FALSE(rig.undoable.history().CanRedo());
  EXPECT_EQ(rig.undoable.Redo(), StepOutcome::kNothingToDo);
  EXPECT_EQ(rig.undoable.history().UndoLabel(), AlgorithmName(Algorithm::kClipRect));
}

TEST(UndoHistory, SetupIsOneStepOfSizeAndGridColour) {
  UndoRig rig;
  testing::FakeHost host;
  Shell shell(rig.undoable, host);
  testing::RecordingSurface surface;
  shell.PaintField(surface, 750, 480);  // the bound of Setup's size
  rig.undoable.Run(DdaLine(-5, 0, 5, 0));
  const FieldState drawn = rig.State();

  testing::FakeControls controls;
  shell.OnDialogInit(kDlgSetup, controls);
  shell.editedGridColor = 0x00FF00;
  controls.texts[kCtlGridSize] = "31";
  ASSERT_TRUE(shell.OnDialogOk(kDlgSetup, controls).close);
  ASSERT_EQ(rig.field.size, 31);
  ASSERT_EQ(rig.field.gridColor, 0x00FF00u);
  EXPECT_EQ(rig.undoable.history().UndoLabel(), "Setup");

  ASSERT_EQ(rig.undoable.Undo(), StepOutcome::kDone);
  EXPECT_TRUE(SameState(rig.State(), drawn));  // the old size, its line and the black grid
  EXPECT_EQ(rig.undoable.history().UndoLabel(), AlgorithmName(Algorithm::kDdaLine));
}

TEST(UndoHistory, UndoingAVertexTakesItOutOfItsPolygon) {
  UndoRig rig;
  rig.undoable.Run({Algorithm::kFilledPolygonVertex, Vertex{-5, -5}, 0x0000FF});
  rig.undoable.Run({Algorithm::kFilledPolygonVertex, Vertex{5, -5}, 0x0000FF});
  rig.undoable.Run({Algorithm::kFilledPolygonVertex, Vertex{8, 8}, 0x0000FF});
  ASSERT_EQ(rig.undoable.Undo(), StepOutcome::kDone);
  EXPECT_EQ(rig.core.polygons().filledPolygonCount(), 2);
  EXPECT_EQ(rig.field.GetCell(7, 7), kEmptyCell);  // the edge to (8, 8) is gone

  // The polygon goes on from (5, -5) and closes over the vertices it has.
  rig.undoable.Run({Algorithm::kFilledPolygonClosing, Vertex{0, 5}, 0x0000FF});
  RasterField expected;
  expected.Resize(21);
  expected.SetSpanPause(std::chrono::milliseconds(0));
  PolygonInput polygons(expected);
  polygons.AddFilledPolygonVertex(-5, -5, 0x0000FF, 0);
  polygons.AddFilledPolygonVertex(5, -5, 0x0000FF, 0);
  polygons.AddFilledPolygonVertex(0, 5, 0x0000FF, 1);
  CoreField expectedCore(expected);
  EXPECT_TRUE(SameState(rig.State(), CaptureFieldState(expectedCore)));

  // Undoing the closing brings the open polygon back.
  ASSERT_EQ(rig.undoable.Undo(), StepOutcome::kDone);
  EXPECT_EQ(rig.core.polygons().filledPolygonCount(), 2);
}

TEST(UndoHistory, AStateLargerThanTheBoundDropsTheHistoryAndTheChangeStillRuns) {
  UndoRig rig(StateBytes(25));  // a 21 x 21 field fits, a 41 x 41 one does not
  rig.undoable.Run(DdaLine(-5, 0, 5, 0));
  ASSERT_TRUE(rig.undoable.history().CanUndo());
  EXPECT_FALSE(rig.undoable.TakeHistoryLost());

  rig.undoable.Resize(41);  // kept: the state before it is the small one
  rig.undoable.Run(DdaLine(-5, 3, 5, 3));
  EXPECT_EQ(rig.field.GetCell(0, 3), 0x0000FFu);  // drawn all the same
  EXPECT_FALSE(rig.undoable.history().CanUndo());
  EXPECT_TRUE(rig.undoable.TakeHistoryLost());
  EXPECT_FALSE(rig.undoable.TakeHistoryLost());  // told once
  rig.undoable.Run(DdaLine(-5, 4, 5, 4));
  EXPECT_FALSE(rig.undoable.TakeHistoryLost());  // nothing more was lost

  // Small again: steps are kept, and the next shortage is told again.
  rig.undoable.Resize(21);
  rig.undoable.Run(DdaLine(-5, 0, 5, 0));
  EXPECT_TRUE(rig.undoable.history().CanUndo());
  rig.undoable.Resize(41);
  rig.undoable.Run(DdaLine(-5, 3, 5, 3));
  EXPECT_TRUE(rig.undoable.TakeHistoryLost());
}

}  // namespace
}  // namespace velnor
