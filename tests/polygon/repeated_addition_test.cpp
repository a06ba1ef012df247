#include "polygon/repeated_addition.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

namespace {

float AddOneByOne(float x, float d, std::uint64_t steps) {
  for (std::uint64_t i = 0; i < steps; ++i) x = x + d;
  return x;
}

// Bit for bit, NaN included; the sign of a zero is the one freedom (it
// changes no later sum or truncation).
void ExpectSameFloat(float got, float want) {
  if (got == 0 && want == 0) return;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
      << got << " vs " << want;
}

TEST(AddRepeatedlyTest, MatchesStepByStepAddition) {
  struct Case {
    float x, d;
    std::uint64_t steps;
  };
  const Case cases[] = {
      {0, 0.1f, 100000},           // through many binades from zero
      {-1000, 0.37f, 300000},      // across zero
      {8388608.0f, 0.5f, 1000},    // ties: even x stays put
      {8388609.0f, 0.5f, 1000},    // ties: odd x moves once, then stays
      {8388609.0f, 1.5f, 5000},    // ties with a step of two
      {4194304.5f, 0.75f, 70000},  // ties from the binade below
      {0, 1e-45f, 20000},          // subnormal steps
      {-1e-38f, 3e-44f, 1000000},  // subnormals across zero
      {1e30f, -1e23f, 20000},      // large values
      {3e38f, 1e37f, 100},         // up to infinity
      {5, std::numeric_limits<float>::quiet_NaN(), 10},
      {std::numeric_limits<float>::infinity(), -1, 10},
      {12.25f, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " + " << c.d << " x " << c.steps);
    ExpectSameFloat(AddRepeatedly(c.x, c.d, c.steps), AddOneByOne(c.x, c.d, c.steps));
  }
  std::mt19937 engine(7);
  std::uniform_real_distribution<float> magnitude(-40, 40);
  std::uniform_int_distribution<int> stepCount(0, 20000);
  for (int k = 0; k < 2000; ++k) {
    const float x = std::ldexp(magnitude(engine), static_cast<int>(magnitude(engine)) / 2);
    const float d = std::ldexp(magnitude(engine), static_cast<int>(magnitude(engine)));
    const auto steps = static_cast<std::uint64_t>(stepCount(engine));
    SCOPED_TRACE(testing::Message() << x << " + " << d << " x " << steps);
    ExpectSameFloat(AddRepeatedly(x, d, steps), AddOneByOne(x, d, steps));
  }
}

}  // namespace
