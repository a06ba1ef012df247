// The last record's working values, found by running its operation again
// traced: hand-worked values, the inputs a record ran with (a clip rectangle
// changed since, a polygon's earlier vertices), a run that does not match,
// and the CSV with the operation's columns.
#include "teaching/record_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "polygon/clipped_line.h"
#include "shell/field_operations.h"
#include "teaching/algorithms/scan_fill.h"
#include "teaching/traced_operation.h"
#include "teaching_rig.h"

namespace velnor {
namespace {

using testing::TeachingRig;

constexpr ColorRef kBlack = 0x000000;

// A rig whose tracer notes the inputs after every operation, as the
// controller does at each invalidation.
struct TraceRig {
  TeachingRig rig;
  RecordTracer tracer{rig.teaching.liveField(), rig.teaching.polygons()};
  unsigned revision = 0;
  TraceRig() { tracer.NoteInputs(); }
  void Run(const Operation& operation) {
    rig.teaching.field().Run(operation);
    ++revision;
    tracer.NoteInputs();
  }
  const RecordTrace& Trace() { return tracer.TraceOf(*rig.teaching.lastRecord(), revision); }
  std::vector<std::string> Values(std::int64_t number) {
    const RecordTrace& trace = Trace();
    return TraceValues(trace.algorithm, trace.WriteAt(*rig.teaching.lastRecord(), number));
  }
};

TEST(RecordTraceTest, BresenhamLineValuesAreTheHandWorkedOnes) {
  TraceRig r;
  r.Run({Algorithm::kBresenhamLine, Line{0, 0, 6, 3}, kBlack});
  ASSERT_EQ(r.Trace().status, TraceStatus::kTraced);
  ASSERT_EQ(r.Trace().writes(), 7);
  // e starts at 2·3 - 6 = 0, so the first pass already steps y; then the
  // passes alternate between -6 (stepped) and 0 (kept).
  const std::vector<std::vector<std::string>> expected = {
      {"0", "0"}, {"-6", "1"}, {"0", "0"}, {"-6", "1"}, {"0", "0"}, {"-6", "1"}, {"0", "0"}};
  for (std::int64_t k = 1; k <= 7; ++k) EXPECT_EQ(r.Values(k), expected[k - 1]) << "write " << k;
  EXPECT_EQ(DescribeStep(r.Trace().WriteAt(*r.rig.teaching.lastRecord(), 3)),
            "e = -6 < 0: keep y; e becomes -6 + 2·minor = 0");
}

TEST(RecordTraceTest, DdaAndCircleValuesFollowTheirRunningValues) {
  TraceRig r;
  r.Run({Algorithm::kDdaLine, Line{0, 0, -6, 0}, kBlack});
  ASSERT_EQ(r.Trace().status, TraceStatus::kTraced);
  // Toward smaller x the running x starts half a cell back: -0.5, -1.5, ...
  EXPECT_EQ(r.Values(2), (std::vector<std::string>{"-0.5", "0"}));
  EXPECT_EQ(r.Values(8), (std::vector<std::string>{"-6.5", "0"}));

  r.Run({Algorithm::kBresenhamCircle, Circle{0, 0, 5}, kBlack});
  ASSERT_EQ(r.Trace().status, TraceStatus::kTraced);
  // Octant point (0, 5): Δ = 2 - 2r = -8, δ = 2Δ + 2y - 1 = -7 ≤ 0: H; then
  // (1, 5): Δ = -8 + 2x + 1 = -5, δ = -1: H again.
  EXPECT_EQ(r.Values(1), (std::vector<std::string>{"0", "5", "1", "-8", "H"}));
  EXPECT_EQ(r.Values(8)[2], "8");
  EXPECT_EQ(r.Values(9), (std::vector<std::string>{"1", "5", "1", "-5", "H"}));
}

TEST(RecordTraceTest, ClippedLineKeepsTheRectangleItRanWithAfterTheRectangleChanged) {
  TraceRig r;
  r.Run({Algorithm::kClipRect, Corners{-10, -10, 4, 10}, 0});
  r.Run({Algorithm::kClippedLine, Line{0, 0, 6, 3}, kBlack});
  // A new rectangle keeps the record, but not the rectangle it ran with.
  r.Run({Algorithm::kClipRect, Corners{-1, -1, 1, 1}, 0});
  const RecordTrace& trace = r.Trace();
  ASSERT_EQ(trace.status, TraceStatus::kTraced);
  EXPECT_EQ(trace.inputs.clip, (ClipRectangle{-10, 10, 4, -10}));
  // The ends are exchanged and the far one moved onto the right edge.
  const std::vector<const ClipLinePass*> passes = trace.context.All<ClipLinePass>();
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_TRUE(passes[0]->exchanged);
  EXPECT_EQ(r.Values(1)[1], "(4,2) (0,0)");
}

TEST(RecordTraceTest, PolygonClosingRunsWithTheVerticesEnteredBeforeIt) {
  TraceRig r;
  for (const Vertex v : {Vertex{0, 0}, Vertex{4, 0}, Vertex{4, 3}}) {
    r.Run({Algorithm::kFilledPolygonVertex, v, kBlack});
  }
  // A vertex's record is its edge from the vertex before it.
  ASSERT_EQ(r.Trace().status, TraceStatus::kTraced);
  EXPECT_EQ(r.Trace().writes(), 4);
  EXPECT_EQ(r.Values(1)[0], "outline");
  r.Run({Algorithm::kFilledPolygonClosing, Vertex{0, 3}, kBlack});
  const RecordTrace& trace = r.Trace();
  ASSERT_EQ(trace.status, TraceStatus::kTraced);
  // The edge from the last vertex (five cells) and the closing edge (four)
  // first, then the fill: row 0 is the bottom edge alone.
  EXPECT_EQ(r.Values(1)[0], "outline");
  const StepState lastState = trace.StateOf(trace.writes());
  const auto* last = lastState.As<ScanFillRow>();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->row, 3);
  const StepState row1State = trace.StateOf(9 + 5 + 1);
  const auto* row1 = row1State.As<ScanFillRow>();
  ASSERT_NE(row1, nullptr);
  EXPECT_EQ(row1->row, 1);
  EXPECT_EQ(row1->crossings, (std::vector<int>{0, 4}));

  // A closing on an empty list is its one vertex.
  r.Run({Algorithm::kFilledPolygonClosing, Vertex{2, 2}, kBlack});
  EXPECT_EQ(r.Trace().status, TraceStatus::kTraced);
}

TEST(RecordTraceTest, ARunThatDoesNotMakeTheRecordsWritesShowsNoValues) {
  TraceRig r;
  r.Run({Algorithm::kClipRect, Corners{-5, -5, 5, 5}, 0});
  r.Run({Algorithm::kClippedLine, Line{-9, 2, 8, 2}, kBlack});
  const RecordTrace wrong = TraceRecord(*r.rig.teaching.lastRecord(), {RecordInputs{}});
  EXPECT_EQ(wrong.status, TraceStatus::kDiffers);
  EXPECT_EQ(wrong.writes(), 0);
  EXPECT_FALSE(TraceStatusText(wrong.status).empty());

  // The clip rectangle writes no cell: nothing to trace.
  r.Run({Algorithm::kFilter3x3, Mask{0}, 0});
  EXPECT_EQ(r.Trace().status, TraceStatus::kNotTraced);
}

TEST(RecordTraceTest, CsvHasTheOperationsColumnsAsTheCommandLineToolWritesThem) {
  TraceRig r;
  r.Run({Algorithm::kFill4, Seed{0, 0, kNoCell}, 0x0000FF});
  const std::string csv = TracedWritesCsv(*r.rig.teaching.lastRecord(), r.Trace());

  // The same operation through the command-line tool's path.
  RasterField field;
  field.Resize(21);
  std::string expected = TraceCsvHeader(Algorithm::kFill4);
  {
    StepTraceCollector collector(
        field, [&](const TracedWrite& w) { expected += TraceCsvLine(Algorithm::kFill4, w); });
    RunRequest(field, {Algorithm::kFill4, {0, 0}, {}, 0x0000FF});
  }
  // After the line that names the operation.
  const std::string source = WritesCsvSource(*r.rig.teaching.lastRecord());
  EXPECT_EQ(csv, source + expected);
  EXPECT_EQ(csv.substr(source.size(), csv.find('\n', source.size()) - source.size()),
            "number,x,y,colour,inside,depth,direction");
  EXPECT_NE(csv.find("\n1,0,0,#FF0000,inside,1,seed\n"), std::string::npos);
}

}  // namespace
}  // namespace velnor
