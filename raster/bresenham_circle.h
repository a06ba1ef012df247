// DrawCircleBresenham's working values, reported at each of the eight writes
// of an octant point (ReportStep, field/step_trace.h).
#pragma once

#include <cstdint>

// The moves of the Bresenham circle; kNone after the final diagonal point.
enum class CircleMove : char { kNone = 0, kHorizontal = 'H', kDiagonal = 'D', kVertical = 'V' };

struct BresenhamCircleStep {
  std::int64_t a = 0;  // the octant point handed to the octant plotter
  std::int64_t b = 0;
  int octant = 0;                       // 1 .. 8, the position in the plotting order
  std::int64_t delta = 0;               // Δ when the point is plotted
  CircleMove move = CircleMove::kNone;  // the move chosen after this point
  // δ (Δ < 0) or δ′ (Δ > 0) that chose the move; 0 when Δ = 0 or after the last point.
  std::int64_t decision = 0;
};
