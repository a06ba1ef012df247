// Conversion of a float or double to int toward zero (2.7 gives 2, -2.7 gives
// -2), the truncation every polygon operation uses.
#pragma once

#include <limits>

// A plain static_cast is undefined for NaN, the infinities and anything past
// the int range. Those values saturate instead, so that a vertex far outside
// the field still gives a row or column beyond every grid, and NaN gives 0.
constexpr int TruncateTowardZero(double value) {
  if (value != value) return 0;
  // Every double strictly between these two bounds truncates into the int range.
  if (value >= 2147483648.0) return std::numeric_limits<int>::max();
  if (value <= -2147483649.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Floats convert to double exactly, so this is the same truncation.
constexpr int TruncateTowardZero(float value) {
  return TruncateTowardZero(static_cast<double>(value));
}
