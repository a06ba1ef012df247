// What the clipped line, the scan-line fill and the polygon clipper report
// as they run, against hand-worked cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "field/raster_field.h"
#include "field_recording.h"
#include "step_trace_recorder.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;
constexpr int kLeftBit = 1, kRightBit = 2, kBelowBit = 4;

TEST(ClippedLineTraceTest, FivePassesJumpBetweenTwoEdgesAndPaintNothing) {
  RasterField field;
  field.SetClipRect(-1, 1, 1, 3);
  StepTraceRecorder trace(field);
  field.DrawClippedLine(0, 1, -4, 0, kRed);
  EXPECT_TRUE(trace.writes.empty());
  // (0, 1) is inside, so the ends are exchanged first; m = 0.25, k = 4.
  struct Pass {
    bool exchanged;
    int code0;
    ClipBoundary boundary;
    int x0, y0, newCode0;
  };
  const Pass expected[] = {
      {true, kLeftBit | kBelowBit, ClipBoundary::kLeft, -1, 0, kBelowBit},
      {false, kBelowBit, ClipBoundary::kBelow, 3, 1, kRightBit},
      {false, kRightBit, ClipBoundary::kRight, 1, 0, kBelowBit},
      {false, kBelowBit, ClipBoundary::kBelow, 5, 1, kRightBit},
      {false, kRightBit, ClipBoundary::kRight, 1, 0, kBelowBit},
  };
  ASSERT_EQ(trace.clipPasses.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i + 1);
    const ClipLinePass& p = trace.clipPasses[i];
    EXPECT_EQ(p.pass, static_cast<int>(i) + 1);
    EXPECT_EQ(p.exchanged, expected[i].exchanged);
    EXPECT_EQ(p.code0, expected[i].code0);
    EXPECT_EQ(p.code1, 0);  // the other end is (0, 1), inside
    EXPECT_EQ(p.boundary, expected[i].boundary);
    EXPECT_EQ(p.x0, expected[i].x0);
    EXPECT_EQ(p.y0, expected[i].y0);
    EXPECT_EQ(p.newCode0, expected[i].newCode0);
  }
  ASSERT_EQ(trace.clipResults.size(), 1u);
  EXPECT_EQ(trace.clipResults[0].outcome, ClipLineOutcome::kFivePasses);
}

TEST(ClippedLineTraceTest, TheExchangedPieceIsDrawnFromTheMovedEnd) {
  RasterField field;
  field.SetClipRect(-10, -10, 4, 10);
  StepTraceRecorder trace(field);
  field.DrawClippedLine(0, 0, 6, 3, kRed);
  ASSERT_EQ(trace.clipPasses.size(), 1u);
  EXPECT_TRUE(trace.clipPasses[0].exchanged);
  EXPECT_EQ(trace.clipPasses[0].boundary, ClipBoundary::kRight);
  ASSERT_EQ(trace.clipResults.size(), 1u);
  const ClipLineResult& r = trace.clipResults[0];
  EXPECT_EQ(r.outcome, ClipLineOutcome::kDrawn);
  EXPECT_EQ((std::vector<int>{r.x0, r.y0, r.x1, r.y1}), (std::vector<int>{4, 2, 0, 0}));
  // The piece's writes carry the Bresenham line's values, from (4, 2).
  EXPECT_EQ(trace.unpairedWrites, 0);
  ASSERT_EQ(trace.bresenhamLine.size(), 5u);
  EXPECT_EQ(trace.bresenhamLine[0].e, 0);
  EXPECT_EQ(trace.writes[0], (ObservedWrite{4, 2, kRed}));
}

TEST(ClippedLineTraceTest, BothEndsBeyondOneEdgeAreRejectedAtOnce) {
  RasterField field;
  field.SetClipRect(-5, -5, 5, 5);
  StepTraceRecorder trace(field);
  field.DrawClippedLine(-9, 6, 9, 8, kRed);
  EXPECT_TRUE(trace.clipPasses.empty());
  ASSERT_EQ(trace.clipResults.size(), 1u);
  EXPECT_EQ(trace.clipResults[0].outcome, ClipLineOutcome::kRejected);
}

// A square with a notch from the top: rows 2 to 4 cross the outline four times.
//   vertices 1 (0,0), 2 (6,0), 3 (6,4), 4 (4,4), 5 (3,2), 6 (2,4), 7 (0,4)
TEST(ScanFillTraceTest, ARowWithFourCrossingsFillsTwoSpans) {
  const float xs[] = {0, 0, 6, 6, 4, 3, 2, 0};
  const float ys[] = {0, 0, 0, 4, 4, 2, 4, 4};
  RasterField field;
  field.SetSpanPause(std::chrono::milliseconds(0));
  StepTraceRecorder trace(field);
  field.ScanFillPolygon(xs, ys, kRed, 7);
  EXPECT_EQ(trace.unpairedWrites, 0);
  ASSERT_EQ(trace.scanFill.size(), trace.writes.size());

  // Row 3: the side edges at 0 and 6, the notch's edges at 3.5 and 2.5,
  // truncated and sorted to 0, 2, 3, 6: spans 0..2 and 3..6.
  std::vector<ScanFillRecord> row3;
  std::vector<int> row3Cells;
  for (std::size_t i = 0; i < trace.writes.size(); ++i) {
    if (trace.scanFill[i].row != 3) continue;
    EXPECT_EQ(trace.writes[i].y, 3);
    row3.push_back(trace.scanFill[i]);
    row3Cells.push_back(trace.writes[i].x);
  }
  EXPECT_EQ(row3Cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(row3.size(), 7u);
  EXPECT_EQ(row3[0].crossings, (std::vector<int>{0, 2, 3, 6}));
  EXPECT_EQ(row3[0].spanFirst, 0);
  EXPECT_EQ(row3[0].spanLast, 2);
  EXPECT_EQ(row3[3].spanFirst, 3);
  EXPECT_EQ(row3[3].spanLast, 6);
  EXPECT_FALSE(row3[0].horizontalEdge);
  ASSERT_EQ(row3[0].activeEdges.size(), 4u);
  const float x[] = {0.0f, 6.0f, 3.5f, 2.5f};
  const float dx[] = {0.0f, 0.0f, 0.5f, -0.5f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(row3[0].activeEdges[i].x, x[i]);
    EXPECT_EQ(row3[0].activeEdges[i].dx, dx[i]);
    EXPECT_EQ(row3[0].activeEdges[i].yMax, 4);
  }

  // The rows join at 0 (vertices 1, 2: the bottom edge is a horizontal span),
  // at 2 (the notch's vertex 5) and at 4 (the top's four vertices).
  ASSERT_EQ(trace.joins.size(), 3u);
  EXPECT_EQ(trace.joins[0].row, 0);
  EXPECT_EQ(trace.joins[0].vertices, (std::vector<int>{1, 2}));
  EXPECT_EQ(trace.joins[1].row, 2);
  EXPECT_EQ(trace.joins[1].vertices, (std::vector<int>{5}));
  // Told before its two edges enter the table, which row 2's writes then show.
  EXPECT_EQ(trace.joins[1].activeEdges.size(), 2u);
  const auto row2 = std::find_if(trace.scanFill.begin(), trace.scanFill.end(),
                                 [](const ScanFillRecord& r) { return r.row == 2; });
  ASSERT_NE(row2, trace.scanFill.end());
  ASSERT_EQ(row2->activeEdges.size(), 4u);
  EXPECT_EQ(row2->activeEdges[2].x, 3.0f);
  EXPECT_EQ(row2->activeEdges[2].firstLine, 2.0f);
  EXPECT_EQ(trace.joins[2].row, 4);
  EXPECT_EQ(trace.joins[2].vertices.size(), 4u);
  EXPECT_TRUE(trace.scanFill.front().horizontalEdge);
  EXPECT_EQ(trace.scanFill.front().row, 0);
}

TEST(PolygonClipTraceTest, EachBoundaryReportsItsInputSidesAndItsPolygon) {
  RasterField field;
  field.SetClipRect(-5, -5, 5, 5);
  field.SetClipWindow();
  float inX[16] = {100, 110, 100};
  float inY[16] = {100, 100, 104};
  float outX[16] = {};
  float outY[16] = {};
  StepTraceRecorder trace(field);
  const int count = field.ClipPolygon(3, inX, inY, outX, outY);
  ASSERT_EQ(count, 4);
  ASSERT_EQ(trace.polygonClipPasses.size(), 4u);
  for (int e = 0; e < 4; ++e) EXPECT_EQ(trace.polygonClipPasses[e].edge, e);
  // Only the right boundary (x < 105) has a vertex outside, (110, 100); the
  // bottom one (y > 95) has them all inside.
  const PolygonClipRecord& right = trace.polygonClipPasses[2];
  int outside = 0;
  for (std::size_t i = 0; i < right.inSide.size(); ++i) {
    if (right.inSide[i] == VertexSide::kOutside) {
      ++outside;
      EXPECT_EQ(right.inX[i], 110.0f);
    }
  }
  EXPECT_EQ(outside, 1);
  ASSERT_EQ(right.outX.size(), 4u);
  const PolygonClipRecord& last = trace.polygonClipPasses[3];
  for (VertexSide side : last.inSide) EXPECT_EQ(side, VertexSide::kInside);
  // The last pass's polygon is the result.
  ASSERT_EQ(last.outX.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(last.outX[i], outX[i]);
    EXPECT_EQ(last.outY[i], outY[i]);
  }
}

}  // namespace
