// DrawClippedLine's working values (ReportStep, field/step_trace.h): each
// pass of the clipping loop that moved an end point, then the outcome. Both
// explain steps that write nothing; the piece's writes are a Bresenham
// line's, with its own reports.
#pragma once

#include <cstdint>

// Outcode bits of the clipped line: left 1, right 2, below 4, above 8.
enum class ClipBoundary : std::uint8_t { kLeft, kRight, kBelow, kAbove };

// One pass of the clipping loop that moved an end point.
struct ClipLinePass {
  int pass = 0;            // 1 .. 5
  bool exchanged = false;  // the ends were exchanged first: (x0, y0) was inside
  int code0 = 0;           // outcode of the end being moved, before the move
  int code1 = 0;           // outcode of the other end
  ClipBoundary boundary = ClipBoundary::kLeft;
  int x0 = 0;  // the moved end point
  int y0 = 0;
  int newCode0 = 0;  // its outcode after the move
};

// The outcome, reported once, before the piece is drawn.
enum class ClipLineOutcome : std::uint8_t {
  kDrawn,       // both ends inside: the piece follows as a Bresenham line
  kRejected,    // both ends beyond one edge
  kFivePasses,  // the fifth move ended the clipping
};
struct ClipLineResult {
  ClipLineOutcome outcome = ClipLineOutcome::kDrawn;
  int passes = 0;  // passes that moved an end point
  int code0 = 0;
  int code1 = 0;
  int x0 = 0;  // the piece (kDrawn) or the ends as they were left
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};
