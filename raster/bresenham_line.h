// DrawLineBresenham's working values, reported at each write (ReportStep,
// field/step_trace.h).
#pragma once

#include <cstdint>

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
