#include "shell/decimal_text.h"

#include <climits>

namespace velnor {

std::string_view CutToBuffer(std::string_view text, int bufferSize) {
  if (bufferSize < 1) return {};
  return text.substr(0, static_cast<std::size_t>(bufferSize - 1));
}

namespace {

struct DecimalReading {
  int value = 0;
  bool outOfRange = false;
  bool digits = false;  // at least one digit was read
};

DecimalReading Read(std::string_view text) {
  std::size_t i = 0;
  // The blanks of C's isspace in the "C" locale.
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulate toward the sign's side so that INT_MIN itself is reachable.
  long long value = 0;
  const std::size_t firstDigit = i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    value = value * 10 + (negative ? -digit : digit);
    if (value > INT_MAX) return {INT_MAX, true, true};
    if (value < INT_MIN) return {INT_MIN, true, true};
  }
  return {static_cast<int>(value), false, i > firstDigit};
}

}  // namespace

int ReadDecimal(std::string_view text) { return Read(text).value; }

bool HoldsDecimal(std::string_view text) { return Read(text).digits; }

bool DecimalOutOfRange(std::string_view text) { return Read(text).outOfRange; }

}  // namespace velnor
