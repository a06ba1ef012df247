/*
 * Turns typed text into an int without ever failing: one scan yields the value, whether a digit
 * was seen and whether the range was passed, and each of the three public readers returns one of
 * these. The note for the user is built on top: it cuts the text to the field's buffer first and
 * reads only what is kept. Nothing is stored between calls.
 */
#include "shell/decimal_text.h"

#include <climits>
#include <string>

namespace velnor {

std::string_view CutToBuffer(std::string_view text, int bufferSize) {
  if (bufferSize < 1) return {};
  // One place goes to the terminator, so a size of 9 keeps 8 characters; substr clamps the count,
  // and a shorter text comes back whole.
  return text.substr(0, static_cast<std::size_t>(bufferSize - 1));
}

namespace {

struct DecimalReading {
  int value = 0;
  bool outOfRange = false;
  bool digits = false;  // at least one digit was read
};

// The blanks of C's isspace in the "C" locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

DecimalReading Read(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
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
    // Checked after every digit, so value never gets far past int and the long long cannot
    // overflow: 2147483648 stops here at its tenth digit, while -2147483648 passes.
    if (value > INT_MAX) return {INT_MAX, true, true};
    if (value < INT_MIN) return {INT_MIN, true, true};
  }
  return {static_cast<int>(value), false, i > firstDigit};
}

}  // namespace

int ReadDecimal(std::string_view text) { return Read(text).value; }

bool HoldsDecimal(std::string_view text) { return Read(text).digits; }

bool DecimalOutOfRange(std::string_view text) { return Read(text).outOfRange; }

namespace {

// An optional sign and at least one digit, with nothing but blanks around.
bool IsPlainWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i == text.size();
}

}  // namespace

std::string ReadingNote(std::string_view label, std::string_view typed, int bufferSize) {
  const std::string_view kept = CutToBuffer(typed, bufferSize);
  const bool cut = kept.size() < typed.size();
  // A cut text gets its note even when it is a plain number, since some of what was typed is lost.
  if (!cut && IsPlainWholeNumber(typed)) return {};
  const std::string value = std::to_string(ReadDecimal(kept));
  const bool blank = typed.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
  std::string note(label);
  if (blank) return note + ": empty, read as " + value;
  note += ": '" + std::string(typed) + "' read as " + value;
  if (cut) note += " (only its first " + std::to_string(kept.size()) + " characters count)";
  return note;
}

}  // namespace velnor
