#include "teaching/shortest_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>
#include <version>

namespace velnor {
namespace {

// Lays out significant digits d1 d2 ... dn times 10^exponent (the exponent
// of d1) as to_chars would: the shorter of fixed and scientific notation.
// A whole number in fixed notation is written with its exact digits rather
// than the shortest ones padded with zeros: the same length, and to_chars
// takes the text closest to the value.
std::string Layout(bool negative, double magnitude, const std::string& digits, int exponent) {
  const int n = static_cast<int>(digits.size());
  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific += "." + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += power;

  std::string fixed;
  if (exponent >= n - 1) {
    std::vector<char> whole(static_cast<std::size_t>(exponent) + 8);
    std::snprintf(whole.data(), whole.size(), "%.0f", magnitude);
    fixed = whole.data();
  } else if (exponent >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  const std::string& shorter = fixed.size() <= scientific.size() ? fixed : scientific;
  return negative ? "-" + shorter : shorter;
}

// Tries 1, 2, ... significant digits until the text reads back as value.
template <class Real>
std::string SearchShortest(Real value, int maxDigits) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const bool negative = std::signbit(value);
  if (value == 0) return negative ? "-0" : "0";
  const double magnitude = std::fabs(static_cast<double>(value));
  char text[40];
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, magnitude);
    const bool readsBack = sizeof(Real) == sizeof(float)
                               ? std::strtof(text, nullptr) == std::fabs(static_cast<float>(value))
                               : std::strtod(text, nullptr) == magnitude;
    if (readsBack) break;
  }
  // text is "d.ddde±XX": the digits without the point, and the exponent.
  const std::string_view all(text);
  const std::size_t e = all.find('e');
  std::string significant;
  for (char c : all.substr(0, e)) {
    if (c != '.') significant += c;
  }
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
  const int exponent = std::atoi(text + e + 1);
  return Layout(negative, magnitude, significant, exponent);
}

template <class Real>
std::string ToCharsText(Real value, int maxDigits) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  (void)maxDigits;
  char buffer[48];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#else
  return SearchShortest(value, maxDigits);
#endif
}

}  // namespace

std::string ShortestText(double value) { return ToCharsText(value, 17); }
std::string ShortestText(float value) { return ToCharsText(value, 9); }
std::string PortableShortestText(double value) { return SearchShortest(value, 17); }
std::string PortableShortestText(float value) { return SearchShortest(value, 9); }

}  // namespace velnor
