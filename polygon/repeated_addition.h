// Repeated single-precision addition, x = x + d taken `steps` times, as the
// scan-line fill advances an edge from row to row, without doing every step.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

// Every step rounds to the nearest float (ties to even). Within a stretch of
// constant spacing u the rounded step is the same for every x, unless d is
// exactly halfway between two multiples of u; there a tie goes to the even
// multiple, which also keeps the same step once x is an even multiple. So the
// steps are taken in bulk inside each binade, one at a time only at its edges
// and at odd ties: a few per binade, and no float has more than 280 binades.
inline float AddRepeatedly(float x, float d, std::uint64_t steps) {
  while (steps > 0) {
    const float next = x + d;
    // __builtin_bit_cast: std::bit_cast is missing from some standard libraries
    // still in use (emscripten 3.1's libc++).
    if (__builtin_bit_cast(std::uint32_t, next) == __builtin_bit_cast(std::uint32_t, x)) return x;
    --steps;
    if (!std::isfinite(next) || !std::isfinite(x)) {
      x = next;  // infinities and NaN settle after one more step
      continue;
    }
    // Bounds, with one spacing of margin, of the values whose neighbourhood
    // has spacing u: a binade of one sign, or around zero, the subnormals and
    // the lowest normal binade together.
    const double ax = std::fabs(static_cast<double>(x));
    int exponentOfU;
    double low;
    double high;
    if (ax < 0x1p-125) {
      exponentOfU = -149;
      high = 0x1p-125 - 0x1p-149;
      low = -high;
    } else {
      int e;
      std::frexp(ax, &e);  // ax in [2^(e-1), 2^e)
      exponentOfU = e - 24;
      const double u = std::ldexp(1.0, exponentOfU);
      const double inner = std::ldexp(1.0, e - 1) + u;
      const double outer = std::ldexp(1.0, e) - u;
      low = x > 0 ? inner : -outer;
      high = x > 0 ? outer : -inner;
    }
    const double scaled = std::ldexp(static_cast<double>(d), -exponentOfU);  // d / u, exact
    const bool tie = scaled - std::floor(scaled) == 0.5;
    const double xd = static_cast<double>(x);
    const double nextD = static_cast<double>(next);
    const bool evenMultiple = std::fmod(std::ldexp(xd, -exponentOfU), 2.0) == 0.0;
    if ((tie && !evenMultiple) || xd < low || xd > high || nextD < low || nextD > high) {
      x = next;
      continue;
    }
    // Exact in double: multiples of u below 2^25 u.
    const auto step = static_cast<std::int64_t>(std::ldexp(nextD - xd, -exponentOfU));
    const auto room =
        static_cast<std::int64_t>(std::ldexp(step > 0 ? high - nextD : nextD - low, -exponentOfU));
    std::uint64_t bulk = static_cast<std::uint64_t>(room / (step > 0 ? step : -step));
    if (bulk > steps) bulk = steps;
    x = static_cast<float>(nextD + static_cast<double>(bulk) * (nextD - xd));
    steps -= bulk;
  }
  return x;
}
