// Positions worked out in 64 bits, brought back to what an int holds: a
// client size near the ends of the int range or a cell far outside the grid
// must not overflow on the way to a surface or a pixel box.
#pragma once

#include <algorithm>
#include <climits>

constexpr int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
