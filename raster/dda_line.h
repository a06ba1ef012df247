// DrawLineDDA's working values, reported at each write (ReportStep,
// field/step_trace.h): the running point whose floors gave the cell. The
// start cell (and the only cell of a line of no length) is (x0, y0) itself.
#pragma once

#include <cstdint>

struct DdaLineStep {
  std::int64_t pass = 0;  // 0 for the start cell, then 1 .. steps + 1
  double xRun = 0;
  double yRun = 0;
  double xInc = 0;
  double yInc = 0;
};
