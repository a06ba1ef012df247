// DrawLineIntensity's working values, reported at each write (ReportStep,
// field/step_trace.h); the scale is 400 x major.
#pragma once

#include <cstdint>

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
