// The set-up shared by the Bresenham and the intensity line: step signs,
// major and minor lengths, and which axis is the major one.
#pragma once

#include <cstdint>

struct LineSetup {
  int sx = 0;  // step sign along x: +1, -1 or 0
  int sy = 0;
  // 64-bit lengths: end points may lie anywhere in the int range, and their
  // differences (up to 2^32 - 1) do not fit an int.
  std::int64_t major = 0;
  std::int64_t minor = 0;
  bool swapped = false;  // y is the major axis (|dx| < |dy|, strictly)
};

constexpr int StepSign(std::int64_t d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); }

constexpr LineSetup MakeLineSetup(int x0, int y0, int x1, int y1) {
  const std::int64_t dx = std::int64_t{x1} - x0;
  const std::int64_t dy = std::int64_t{y1} - y0;
  LineSetup line;
  line.sx = StepSign(dx);
  line.sy = StepSign(dy);
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  line.swapped = adx < ady;
  line.major = line.swapped ? ady : adx;
  line.minor = line.swapped ? adx : ady;
  return line;
}
