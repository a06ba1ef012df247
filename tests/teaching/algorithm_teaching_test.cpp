// The teaching rows against the shell's table and against what their
// operations report: every operation that writes has a row, every row fills
// its own columns exactly and lights steps it has, and every report the
// core makes is read by a kind of step.
#include "teaching/algorithm_teaching.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "raster/bresenham_line.h"
#include "region/flood_fill.h"
#include "teaching/record_trace.h"
#include "teaching/traced_operation.h"

namespace velnor {
namespace {

TEST(AlgorithmTeachingTest, EveryOperationThatWritesHasOneRowAndTheRestNone) {
  for (const AlgorithmInfo& info : AllAlgorithms()) {
    SCOPED_TRACE(std::string(info.name));
    const AlgorithmTeaching* row = TeachingOf(info.algorithm);
    const bool writes =
        info.algorithm != Algorithm::kNone && info.recording != Recording::kKeepsLastRecord;
    ASSERT_EQ(row != nullptr, writes);
    if (row == nullptr) continue;
    // A polygon's closing is traced as its polygon; every other row as itself.
    const Algorithm own = info.entry == Entry::kClosingVertex
                              ? PolygonVertexAlgorithm(*info.polygon)
                              : info.algorithm;
    EXPECT_EQ(row->algorithm, own);
  }
  // The command line lists them in the table's order, each name once.
  std::set<std::string_view> names;
  Algorithm previous = Algorithm::kNone;
  for (const AlgorithmTeaching* row : TracedAlgorithms()) {
    EXPECT_LT(static_cast<int>(previous), static_cast<int>(row->algorithm));
    previous = row->algorithm;
    EXPECT_TRUE(names.insert(row->commandName).second) << row->commandName;
    EXPECT_EQ(TracedAlgorithmNamed(row->commandName), row);
  }
  EXPECT_EQ(TracedAlgorithmNamed("no-such-operation"), nullptr);
}

TEST(AlgorithmTeachingTest, EveryRowHasColumnsAndStepsAndEveryKindIsFoundByItsReport) {
  for (const AlgorithmTeaching* row : TracedAlgorithms()) {
    SCOPED_TRACE(std::string(row->commandName));
    EXPECT_FALSE(row->title.empty());
    EXPECT_FALSE(row->columns.empty());
    ASSERT_NE(row->values, nullptr);
    bool explainsWrites = false;
    for (const StepKind* kind : row->kinds) {
      ASSERT_NE(kind->reports, nullptr);
      ASSERT_NE(kind->collect, nullptr);
      // One kind for each report, whichever rows share it.
      EXPECT_EQ(KindReporting(*kind->reports), kind);
      if (kind->steps.empty()) continue;
      explainsWrites = true;
      EXPECT_FALSE(kind->title.empty());
      EXPECT_NE(kind->lit, nullptr);
      EXPECT_NE(kind->describe, nullptr);
    }
    EXPECT_TRUE(explainsWrites);
  }
}

// One run of each traced operation that passes each of its kinds of step.
std::vector<OperationRequest> SampleRequests() {
  return {
      {Algorithm::kDdaLine, {-3, -1, 5, 2}, {}, 0x0000FF},
      {Algorithm::kBresenhamLine, {-3, -1, 5, 2}, {}, 0x0000FF},
      {Algorithm::kIntensityLine, {-3, -1, 5, 2}, {}, 0},
      {Algorithm::kBresenhamCircle, {0, 0, 5}, {}, 0x0000FF},
      {Algorithm::kMichenerCircle, {0, 0, 5}, {}, 0x0000FF},
      // From inside to beyond the right edge: one pass, then the piece.
      {Algorithm::kClippedLine, {0, 0, 9, 3}, {}, 0x0000FF},
      {Algorithm::kFilledPolygonVertex, {}, {{-4, -3}, {5, -2}, {1, 4}}, 0x0000FF},
      {Algorithm::kClippedPolygonVertex, {}, {{-6, -3}, {7, -2}, {1, 6}}, 0x0000FF},
      {Algorithm::kFill4, {0, 0}, {}, 0x0000FF},
      {Algorithm::kFilter3x3, {1}, {}, 0},
  };
}

TEST(AlgorithmTeachingTest, EveryWriteFillsItsRowsColumnsAndLightsStepsItHas) {
  const std::vector<OperationRequest> requests = SampleRequests();
  ASSERT_EQ(requests.size(), TracedAlgorithms().size());
  for (const OperationRequest& request : requests) {
    const AlgorithmTeaching* row = TeachingOf(request.algorithm);
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(std::string(row->commandName));
    RasterField field(13);
    field.SetSpanPause(std::chrono::milliseconds(0));
    field.SetClipRect(-4, 4, 4, -4);
    field.DrawLineBresenham(-6, 1, 6, 1, 0x00FF00);  // something for the filter to smooth
    std::int64_t writes = 0;
    std::int64_t described = 0;
    {
      StepTraceCollector collector(field, [&](const TracedWrite& write) {
        ++writes;
        EXPECT_EQ(row->values(write).size(), row->columns.size()) << "write " << write.number;
        if (write.state.empty()) return;
        const AlgorithmSteps steps = StepsOf(write.state);
        EXPECT_FALSE(steps.steps.empty()) << "write " << write.number;
        for (const int lit : LitSteps(write.state)) {
          EXPECT_GE(lit, 0);
          EXPECT_LT(lit, static_cast<int>(steps.steps.size())) << "write " << write.number;
        }
        described += DescribeStep(write).empty() ? 0 : 1;
      });
      RunRequest(field, request);
    }
    EXPECT_GT(writes, 0);
    EXPECT_EQ(described, writes);  // every write of a traced operation has its step told
    // A write without values leaves every column empty, not short.
    const std::vector<std::string> none = TraceValues(request.algorithm, TracedWrite{});
    EXPECT_EQ(none, std::vector<std::string>(row->columns.size()));
  }
}

TEST(AlgorithmTeachingTest, AReportNoKindReadsLeavesItsWriteWithoutValues) {
  struct Unknown {
    int value = 0;
  };
  RasterField field(5);
  std::vector<TracedWrite> writes;
  {
    StepTraceCollector collector(field, [&](const TracedWrite& w) { writes.push_back(w); });
    EXPECT_EQ(KindReporting(stepTypeOf<Unknown>), nullptr);
    ReportStep(collector, Unknown{7});
    field.SetCell(0, 0, 0x0000FF);
    ReportStep(collector, BresenhamLineStep{});
    field.SetCell(1, 0, 0x0000FF);
  }
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_TRUE(writes[0].state.empty());
  EXPECT_NE(writes[1].state.As<BresenhamLineStep>(), nullptr);
}

// The values of a state outlive the state they were copied from, in place
// or on the heap (a polygon clipping pass is too large for the room).
TEST(StepStateTest, CopiesAndMovesKeepTheirOwnValues) {
  const StepKind* fill = KindReporting(stepTypeOf<FloodFillStep>);
  ASSERT_NE(fill, nullptr);
  struct Large {
    std::vector<int> numbers;
    char padding[120] = {};
  };
  StepKind largeKind;
  largeKind.value = StepValueOpsOf<Large>();
  static_assert(!kHeldInPlace<Large>);

  StepState small(*fill, FloodFillStep{3, FloodDirection::kUp});
  StepState large(largeKind, Large{{1, 2, 3}});
  StepState copies[] = {small, large};
  small = StepState(*fill, FloodFillStep{4, FloodDirection::kLeft});
  large = StepState();
  ASSERT_NE(copies[0].As<FloodFillStep>(), nullptr);
  EXPECT_EQ(copies[0].As<FloodFillStep>()->depth, 3);
  EXPECT_EQ(copies[0].As<Large>(), nullptr);  // not what it holds
  ASSERT_NE(copies[1].As<Large>(), nullptr);
  EXPECT_EQ(copies[1].As<Large>()->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(large.empty());

  StepState moved(std::move(copies[1]));
  EXPECT_EQ(moved.As<Large>()->numbers, (std::vector<int>{1, 2, 3}));
  copies[0] = moved;  // a value of another kind replaces the one held
  EXPECT_EQ(copies[0].As<FloodFillStep>(), nullptr);
  EXPECT_EQ(copies[0].As<Large>()->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(small.As<FloodFillStep>()->direction, FloodDirection::kLeft);
}

// A trace keeps a flood fill's steps by themselves; should a value of
// another kind follow them, each write still answers its own.
TEST(StepStateTest, ACompactTraceTakesAValueOfAnotherKind) {
  const StepKind* fill = KindReporting(stepTypeOf<FloodFillStep>);
  const StepKind* line = KindReporting(stepTypeOf<BresenhamLineStep>);
  ASSERT_TRUE(fill != nullptr && fill->compact && line != nullptr);
  RecordTrace trace;
  for (int depth = 1; depth <= 3; ++depth) {
    trace.Add(StepState(*fill, FloodFillStep{depth, FloodDirection::kRight}));
  }
  EXPECT_EQ(trace.StateOf(2).As<FloodFillStep>()->depth, 2);
  BresenhamLineStep step;
  step.e = -6;
  trace.Add(StepState(*line, step));
  trace.Add(StepState());
  ASSERT_EQ(trace.writes(), 5);
  for (int number = 1; number <= 3; ++number) {
    ASSERT_NE(trace.StateOf(number).As<FloodFillStep>(), nullptr) << number;
    EXPECT_EQ(trace.StateOf(number).As<FloodFillStep>()->depth, number);
  }
  ASSERT_NE(trace.StateOf(4).As<BresenhamLineStep>(), nullptr);
  EXPECT_EQ(trace.StateOf(4).As<BresenhamLineStep>()->e, -6);
  EXPECT_TRUE(trace.StateOf(5).empty());
  EXPECT_TRUE(trace.StateOf(6).empty());
}

}  // namespace
}  // namespace velnor
