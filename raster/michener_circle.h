// DrawCircleMichener's working values, reported at each of the eight writes
// of an octant point (ReportStep, field/step_trace.h).
#pragma once

#include <cstdint>

struct MichenerCircleStep {
  std::int64_t a = 0;
  std::int64_t b = 0;
  int octant = 0;
  std::int64_t d = 0;  // the decision value when the point is plotted
  bool final = false;  // the diagonal point plotted after the loop
};
