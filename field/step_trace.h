// The algorithms' own working values, reported as they run: an optional
// observer set beside the write observer. Each report that explains a write
// comes just before that write's SetCell, so a receiver that also watches the
// writes pairs the two by order; the other reports (a clipping pass, edges
// joining the fill, a polygon clipping pass, a filtered cell) explain steps
// that write nothing.
//
// The values carry the names the algorithms' descriptions give them. With no
// observer set, every operation runs its untraced loop, chosen once per call.
#pragma once

#include <cstdint>
#include <span>

using ColorRef = std::uint32_t;  // 0x00BBGGRR, as in raster_field.h

// DrawLineBresenham, at each write.
struct BresenhamLineStep {
  std::int64_t pass = 0;   // 0 for the start cell, then 1 .. major
  std::int64_t e = 0;      // the error term when the cell is painted: its start
                           // value for the start cell, else after the pass's update
  bool minorStep = false;  // this pass stepped the minor axis (false for the start cell)
  // The line's set-up, fixed for the whole line.
  std::int64_t major = 0;
  std::int64_t minor = 0;
  bool swapped = false;  // y is the major axis
};

// DrawLineDDA, at each write: the running point whose floors gave the cell.
// The start cell (and the only cell of a line of no length) is (x0, y0) itself.
struct DdaLineStep {
  std::int64_t pass = 0;  // 0 for the start cell, then 1 .. steps + 1
  double xRun = 0;
  double yRun = 0;
  double xInc = 0;
  double yInc = 0;
};

// DrawLineIntensity, at each write; the scale is 400 x major.
struct IntensityLineStep {
  std::int64_t pass = 0;
  std::int64_t e = 0;
  int level = 0;  // the grey level painted, 0 .. 200
  bool minorStep = false;
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t threshold = 0;  // 400 major - 400 minor
  bool swapped = false;
};

// The moves of the Bresenham circle; kNone after the final diagonal point.
enum class CircleMove : char { kNone = 0, kHorizontal = 'H', kDiagonal = 'D', kVertical = 'V' };

// DrawCircleBresenham, at each of the eight writes of an octant point.
struct BresenhamCircleStep {
  std::int64_t a = 0;  // the octant point handed to the octant plotter
  std::int64_t b = 0;
  int octant = 0;                       // 1 .. 8, the position in the plotting order
  std::int64_t delta = 0;               // Δ when the point is plotted
  CircleMove move = CircleMove::kNone;  // the move chosen after this point
  // δ (Δ < 0) or δ′ (Δ > 0) that chose the move; 0 when Δ = 0 or after the last point.
  std::int64_t decision = 0;
};

// DrawCircleMichener, at each of the eight writes of an octant point.
struct MichenerCircleStep {
  std::int64_t a = 0;
  std::int64_t b = 0;
  int octant = 0;
  std::int64_t d = 0;  // the decision value when the point is plotted
  bool final = false;  // the diagonal point plotted after the loop
};

// Outcode bits of the clipped line: left 1, right 2, below 4, above 8.
enum class ClipBoundary : std::uint8_t { kLeft, kRight, kBelow, kAbove };

// DrawClippedLine, one pass of the clipping loop that moved an end point.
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

// DrawClippedLine's outcome, reported once, before the piece is drawn.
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

// One entry of the scan-line fill's active edge table.
struct ActiveEdge {
  float x = 0;          // edgeX, on the current row
  float dx = 0;         // edgeDx, 1 / slope
  int yMax = 0;         // edgeYMax, the last row it is crossed on
  float firstLine = 0;  // edgeFirstLine: above 0 once it counts on its rows
};

// ScanFillPolygon, at each write of a span.
struct ScanFillStep {
  int row = 0;
  int spanFirst = 0;  // the span being filled, both ends included
  int spanLast = 0;
  bool horizontalEdge = false;              // the span is a horizontal edge, not a crossing pair
  std::span<const ActiveEdge> activeEdges;  // in table order, as they stand
  std::span<const int> crossings;           // the row's sorted crossings (none for an edge)
};

// ScanFillPolygon: vertices of the sorted vertex table joining at an event row.
struct ScanFillJoin {
  int row = 0;
  std::span<const int> vertices;            // vertex numbers (1 .. n) handed over, in sorted order
  std::span<const ActiveEdge> activeEdges;  // the table after the join
};

// A vertex's side of a clipping boundary: what the transition index reads.
enum class VertexSide : std::uint8_t { kOutside = 0, kOn = 1, kInside = 2 };

// ClipPolygon, one pass per boundary of the window.
struct PolygonClipPass {
  int edge = 0;  // 0 left, 1 top, 2 right, 3 bottom for the rectangle window
  std::span<const float> inX;
  std::span<const float> inY;
  std::span<const VertexSide> inSide;  // each input vertex against this boundary
  std::span<const float> outX;         // the polygon after this boundary
  std::span<const float> outY;
};

// The direction of the step that reached a cell of the flood fill.
enum class FloodDirection : std::uint8_t { kSeed, kRight, kLeft, kUp, kDown };

// FloodFill4, at each write.
struct FloodFillStep {
  std::int64_t depth = 0;  // invocations active, the painting one included (1 at the seed)
  FloodDirection direction = FloodDirection::kSeed;
};

// ApplyFilter, for one computed cell (and for an inspected one).
struct FilterCellStep {
  int x = 0;  // the cell, in cell coordinates
  int y = 0;
  int maskIndex = 0;
  ColorRef neighbourhood[9] = {};  // entry a * 3 + b: a columns, b rows from the first
  std::span<const int> mask;       // the nine weights, in the same order
  int divisor = 0;
  int sumRed = 0;
  int sumGreen = 0;
  int sumBlue = 0;
  ColorRef result = 0;
};

class StepTraceObserver {
 public:
  virtual ~StepTraceObserver() = default;
  // Just before the write they explain.
  virtual void OnBresenhamLineStep(const BresenhamLineStep&) {}
  virtual void OnDdaLineStep(const DdaLineStep&) {}
  virtual void OnIntensityLineStep(const IntensityLineStep&) {}
  virtual void OnBresenhamCircleStep(const BresenhamCircleStep&) {}
  virtual void OnMichenerCircleStep(const MichenerCircleStep&) {}
  virtual void OnScanFillStep(const ScanFillStep&) {}
  virtual void OnFloodFillStep(const FloodFillStep&) {}
  // Steps that write nothing.
  virtual void OnClipLinePass(const ClipLinePass&) {}
  virtual void OnClipLineResult(const ClipLineResult&) {}
  virtual void OnScanFillJoin(const ScanFillJoin&) {}
  virtual void OnPolygonClipPass(const PolygonClipPass&) {}
  virtual void OnFilterCell(const FilterCellStep&) {}
};
