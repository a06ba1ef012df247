// The portable shortest-text search (used where the standard library has no
// floating-point to_chars, as in the browser build) must give exactly the
// text to_chars gives, so that a value reads the same in every program.
#include "teaching/shortest_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace velnor {
namespace {

// Takes std::to_chars without a format or precision as the reference and compares
// PortableShortestText with it, first on chosen values and then on random bit patterns. Both tests
// cover double and float, because the shortest text that reads back depends on the type: 0.1f is
// "0.1" as a float but needs many more digits as a double.
template <class Real>
std::string ToChars(Real value) {
  char buffer[48];
  // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

TEST(ShortestTextTest, PortableSearchMatchesToCharsOnTheValuesThatMatter) {
  // Zero must keep its sign ("-0"), and 5e-324 is the smallest subnormal. Around 0.001 the fixed
  // and scientific forms tie in length ("0.001", "1e-03"), and to_chars then takes the fixed one.
  const double doubles[] = {0.0,
                            -0.0,
                            0.5,
                            -2.5,
                            1.0 / 3.0,
                            0.1,
                            100.0,
                            1e16,
                            1.5e16,
                            1e-5,
                            1.25e-4,
                            0.001,
                            123456,
                            1234567.5,
                            1e21,
                            -1e-7,
                            2e300,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            -1e100,
                            9.5,
                            10.5,
                            1e15,
                            123e-20};
  for (double value : doubles) EXPECT_EQ(PortableShortestText(value), ToChars(value)) << value;
  const float floats[] = {0.0f, 0.5f, -1.0f / 3.0f, 0.1f, 1e10f, 3.4e38f, 1e-45f, 100.25f, 1e-5f};
  for (float value : floats) EXPECT_EQ(PortableShortestText(value), ToChars(value)) << value;
  EXPECT_EQ(PortableShortestText(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(PortableShortestText(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(ShortestTextTest, PortableSearchMatchesToCharsOnRandomBitPatterns) {
  // The fixed seed gives the same sequence in each run, so a failure can be repeated.
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // A NaN double also skips the float made from the same bits.
    if (std::isnan(value)) continue;
    ASSERT_EQ(PortableShortestText(value), ToChars(value)) << "bits 0x" << std::hex << bits;
    float single;
    const auto low = static_cast<std::uint32_t>(bits);
    std::memcpy(&single, &low, sizeof single);
    if (std::isnan(single)) continue;
    ASSERT_EQ(PortableShortestText(single), ToChars(single)) << "bits 0x" << std::hex << low;
  }
}

}  // namespace
}  // namespace velnor
