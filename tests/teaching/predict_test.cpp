// Predict mode's rules, and the controller's side of it and of the
// "Algorithm" panel: which write is asked for, what counts as right, the
// score and the texts, over a real teaching model and a fake host.
#include "teaching/predict.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "field/pixel_surface.h"
#include "teaching/teaching_controller.h"
#include "teaching/view_menu.h"
#include "teaching_rig.h"

namespace velnor {
namespace {

using testing::TeachingRig;

// Checks predict mode from the bare rules up to the controller. The rule tests pass short
// hand-made lists of writes to the asking, judging and scoring functions; the controller tests run
// an operation on a real teaching model, send commands, clicks and row choices, and read the
// resulting texts back from algorithmPanel(). An operation has to be run through the rig before
// Predict can start, because the rig also tells the controller about the new field revision. From
// then on the replay position links everything: an answer or a step moves it, and the next
// question follows from it.
constexpr ColorRef kBlack = 0x000000;

// The position counts the writes already shown, while the result is the number of a write, counted
// from 1. After position 1, writes 2 and 3 are flagged as outside, so write 4 is asked for. At
// position 4 the list is used up and the result is empty; a negative position counts as the start.
TEST(PredictRulesTest, AsksForTheNextWriteThatLandsInTheGrid) {
  const std::vector<CellWrite> writes = {
      {0, 0, kBlack, true}, {40, 0, kBlack, false}, {41, 0, kBlack, false}, {1, 1, kBlack, true}};
  const struct {
    std::int64_t position;
    std::optional<std::int64_t> asked;
  } cases[] = {{0, 1}, {1, 4}, {2, 4}, {3, 4}, {4, std::nullopt}, {-5, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(NextAskedWrite(writes, c.position), c.asked) << "after " << c.position;
  }
}

// Judge takes the write's number, not its index: 2 means the second element, (1, 1).
TEST(PredictRulesTest, RightIsTheWritesOwnCellAndTheScoreCountsEachAnswer) {
  const std::vector<CellWrite> writes = {{0, 0, kBlack, true}, {1, 1, kBlack, true}};
  PredictScore score;
  // Before the first answer the score is an empty text, not "0 of 0 right".
  EXPECT_EQ(score.Text(), "");
  const PredictAnswer right = Judge(writes, 2, Cell{1, 1});
  const PredictAnswer wrong = Judge(writes, 2, Cell{1, 0});
  EXPECT_TRUE(right.right());
  EXPECT_FALSE(wrong.right());
  score.Count(right);
  score.Count(wrong);
  // Count does not look for repeats: the same answer given again raises the number asked to 3.
  score.Count(wrong);
  EXPECT_EQ(score.Text(), "1 of 3 right");
  // With an empty reason the text ends after the painted cell; the "Why:" part appears in the
  // wrong answer below, which has one.
  EXPECT_EQ(AnswerText(right, ""), "Right: write 2 painted (1, 1).");
  EXPECT_EQ(AnswerText(wrong, "e = 0 ≥ 0: step y"),
            "Wrong: you chose (1, 0); write 2 painted (1, 1). Why: e = 0 ≥ 0: step y");
}

// A host without windows: questions come back unanswered and saving does nothing. It remembers
// just whether the Algorithm panel was last shown or hidden, so that a test can see Predict open
// it.
class QuietHost final : public TeachingHost {
 public:
  bool algorithmPanel = false;
  void ShowWritesPanel(bool) override {}
  void ShowAlgorithmPanel(bool shown) override { algorithmPanel = shown; }
  void SelectWriteRows(std::span<const std::int64_t>) override {}
  std::optional<int> AskNumber(const NumberRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSavePath(const SaveRequest&) override { return std::nullopt; }
  std::string SaveImage(const PixelSurface&, const std::string&) override { return {}; }
  std::string SaveBytes(std::string_view, const std::string&) override { return {}; }
  void Warn(std::string_view) override {}
  // Must stay equal to the surface size in PredictRig::Paint, from which Click's pixel arithmetic
  // is worked out.
  AreaSize FieldAreaSize() const override { return {742, 446}; }
  TextHook* FieldTextHook() override { return nullptr; }
  void TeachingChanged() override {}
};

// A 21 x 21 field painted at 742 x 446: 18-pixel cells.
struct PredictRig {
  // The constructor body runs after the member initializers below, so the rig is complete when the
  // field is drawn.
  PredictRig() { Paint(); }
  void Paint() {
    PixelSurface surface(742, 446);
    rig.teaching.field().DrawField(surface, 742, 446);
  }
  // Both halves are needed: the field makes the record, and the controller hears of it through a
  // revision number that is new for each operation.
  void Run(const Operation& operation) {
    rig.teaching.field().Run(operation);
    controller.OnFieldInvalidated(++revision);
  }
  // A click in the middle of cell (x, y).
  void Click(int x, int y) { controller.OnPredictClick(18 * (x + 11) + 29, 18 * (11 - y) + 29); }
  // 21 cells a side run from -10 to 10, and Click's constants belong to this size. Cell (0, 0) is
  // clicked at pixel (227, 227) and (0, 1) at (227, 209), since y grows upward while pixel rows
  // grow downward.
  TeachingRig rig{21};
  QuietHost host;
  // Initialized from the two members above, so it has to be declared after them.
  TeachingController controller{rig.teaching, host};
  unsigned revision = 0;
};

TEST(PredictControllerTest, StartsAPausedReplayJudgesClicksAndEndsWithIt) {
  PredictRig r;
  EXPECT_FALSE(r.controller.ItemState(kCmdPredict).enabled);  // nothing to replay yet
  r.Run({Algorithm::kBresenhamLine, Line{0, 0, 6, 3}, kBlack});
  r.controller.OnCommand(kCmdPredict);
  EXPECT_EQ(r.controller.ItemState(kCmdPredict), (ViewItemState{true, true}));
  EXPECT_TRUE(r.controller.predicting());
  EXPECT_TRUE(r.rig.teaching.replaying());
  EXPECT_FALSE(r.rig.teaching.playing());
  // Position 0 means that no write is shown yet, which is why write 1 is the one asked for.
  EXPECT_EQ(r.rig.teaching.replayPosition(), 0);
  EXPECT_TRUE(r.host.algorithmPanel);
  EXPECT_EQ(r.controller.algorithmPanel().predict, "Click the cell you expect write 1 to paint.");

  r.Click(0, 0);
  r.Click(1, 0);  // write 2 is (1, 1): e starts at 0, so y steps at once
  // A wrong answer moves the replay on just as a right one does: two clicks, two writes shown.
  EXPECT_EQ(r.rig.teaching.replayPosition(), 2);
  const AlgorithmPanelTexts texts = r.controller.algorithmPanel();
  EXPECT_EQ(texts.score, "1 of 2 right");
  EXPECT_EQ(texts.predict,
            "Wrong: you chose (1, 0); write 2 painted (1, 1). Why: e = 0 ≥ 0: step y; e becomes 0 "
            "- 2·major + 2·minor = -6\nClick the cell you expect write 3 to paint.");

  // Inspect takes the clicks over; a new replay starts without Predict.
  r.controller.OnCommand(kCmdInspectCells);
  EXPECT_FALSE(r.controller.predicting());
  r.controller.OnCommand(kCmdInspectCells);
  r.controller.OnCommand(kCmdToEnd);
  r.controller.OnCommand(kCmdPredict);
  EXPECT_EQ(r.controller.predictScore().asked(), 0);  // a new round,
  EXPECT_EQ(r.rig.teaching.replayPosition(), 0);      // from the start: nothing was left
  r.controller.OnCommand(kCmdEndReplay);
  EXPECT_FALSE(r.controller.predicting());
  EXPECT_FALSE(r.controller.ItemState(kCmdPredict).checked);
  r.controller.OnCommand(kCmdReplayLast);
  EXPECT_FALSE(r.controller.predicting());
}

// The line makes seven writes but the grid ends at x = 10, so three can be asked for. After the
// third answer the round is over, although four writes lie behind it in the list.
TEST(PredictControllerTest, WritesOutsideTheGridAreNotAskedFor) {
  PredictRig r;
  r.Run({Algorithm::kBresenhamLine, Line{8, 0, 14, 0}, kBlack});  // x 11 .. 14 fall outside
  r.controller.OnCommand(kCmdPredict);
  r.Click(8, 0);
  r.Click(9, 0);
  r.Click(10, 0);
  EXPECT_EQ(r.controller.algorithmPanel().score, "3 of 3 right");
  // The verdict on the third click stands before this sentence, hence the test of the ending
  // alone.
  EXPECT_TRUE(r.controller.algorithmPanel().predict.ends_with("Every write is shown."));
  r.Click(10, 0);  // no write is left to ask for
  EXPECT_EQ(r.controller.predictScore().asked(), 3);
}

TEST(PredictControllerTest, MovesWithoutAnAnswerAndMissesOfTheGridAreToldNotCounted) {
  PredictRig r;
  r.Run({Algorithm::kBresenhamLine, Line{0, 0, 6, 3}, kBlack});
  r.controller.OnCommand(kCmdPredict);
  // Fetches the panel's texts afresh at each call, so it reflects the last command or click.
  const auto predictText = [&r] { return r.controller.algorithmPanel().predict; };

  r.controller.OnCommand(kCmdStepForward);  // the Right key
  EXPECT_EQ(predictText(),
            "Write 1 was shown without an answer: it is not counted.\n"
            "Click the cell you expect write 2 to paint.");
  r.Click(1, 1);
  EXPECT_TRUE(predictText().starts_with("Right: write 2 painted (1, 1)."));
  // The old "Right: ..." must not stay beside a write nobody answered.
  r.controller.OnCommand(kCmdStepForward);
  // Two unanswered steps in a row are told as one range, not just the latest write.
  r.controller.OnCommand(kCmdStepForward);
  EXPECT_EQ(predictText(),
            "Writes 3 to 4 were shown without an answer: they are not counted.\n"
            "Click the cell you expect write 5 to paint.");
  r.controller.OnCommand(kCmdToStart);
  EXPECT_EQ(predictText(),
            "Back to the start: every write is asked again; the score stays.\n"
            "Click the cell you expect write 1 to paint.");

  r.controller.OnPredictClick(5, 5);  // the margin left of and above the grid
  EXPECT_EQ(predictText(),
            std::string(kClickOutsideGridText) + "\nClick the cell you expect write 1 to paint.");
  // The click on (1, 1) is the one answer here; the three steps, the jump back and the miss leave
  // the score alone.
  EXPECT_EQ(r.controller.predictScore().asked(), 1);
  EXPECT_EQ(r.rig.teaching.replayPosition(), 0);
}

// During a replay the described write is the one at the replay position; with the replay ended it
// is the row chosen in the list of writes.
TEST(AlgorithmPanelTextsTest, TheReplaysWriteOrTheSelectedOneIsDescribed) {
  PredictRig r;
  EXPECT_EQ(r.controller.algorithmPanel().notice, "No operation recorded yet.");
  r.Run({Algorithm::kBresenhamLine, Line{0, 0, 6, 3}, kBlack});
  EXPECT_FALSE(r.controller.algorithmPanel().notice.empty());  // what to do for a step

  r.controller.OnCommand(kCmdReplayLast);
  r.controller.OnPositionChosen(3);
  AlgorithmPanelTexts texts = r.controller.algorithmPanel();
  EXPECT_EQ(texts.title, "Bresenham line");
  EXPECT_EQ(texts.steps.size(), 4u);
  // Step numbers are indexes from 0 into texts.steps. Write 3 keeps y and lights one step; write 2
  // below also lights step 2, the one that moves y.
  EXPECT_EQ(texts.litSteps, (std::vector<int>{3}));
  EXPECT_EQ(texts.write, "Write 3 of 7 at (2, 1)");
  EXPECT_EQ(texts.decision, "e = -6 < 0: keep y; e becomes -6 + 2·minor = 0");

  r.controller.OnCommand(kCmdEndReplay);
  r.controller.OnWriteRowChosen(2);
  texts = r.controller.algorithmPanel();
  EXPECT_EQ(texts.write, "Write 2 of 7 at (1, 1)");
  EXPECT_EQ(texts.litSteps, (std::vector<int>{2, 3}));

  // A polygon names the part a write belongs to; a clipped line lists its passes.
  r.Run({Algorithm::kClipRect, Corners{-10, -10, 4, 10}, 0});
  r.Run({Algorithm::kClippedLine, Line{0, 0, 6, 3}, kBlack});
  r.controller.OnCommand(kCmdReplayLast);
  texts = r.controller.algorithmPanel();
  EXPECT_EQ(texts.title, "Clipped line: Bresenham line");
  ASSERT_EQ(texts.context.size(), 2u);
  // The piece runs backwards because the inside end (0, 0) was exchanged with (6, 3), which then
  // moved to the right edge x = 4, where y = 3·4 / 6 = 2.
  EXPECT_EQ(texts.context[1],
            "both ends inside: draw the piece (4, 2) to (0, 0) with the Bresenham line");
}

}  // namespace
}  // namespace velnor
