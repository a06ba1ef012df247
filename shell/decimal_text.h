// How the dialogs read the numbers typed into their fields.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// The text a field hands over through a buffer of bufferSize characters,
// terminator included: at most bufferSize - 1 characters, the rest cut off.
std::string_view CutToBuffer(std::string_view text, int bufferSize);

// The decimal reading of typed text: leading blanks skipped, an optional
// sign, then the digits up to the first other character. Text without
// digits reads as 0; a number beyond the range of int reads as INT_MAX or
// INT_MIN, where a plain atoi would overflow.
int ReadDecimal(std::string_view text);

// Whether text holds a number by that rule at all (at least one digit after
// the blanks and the sign), as "0" does and "", "abc" and "-" do not.
bool HoldsDecimal(std::string_view text);

// Whether the number ReadDecimal finds in text lies beyond the range of int,
// so that its reading is a saturated stand-in rather than what was typed.
bool DecimalOutOfRange(std::string_view text);

// How a field was read, when its text was not a plain whole number (an
// optional sign and digits, blanks around them allowed, nothing cut off):
// "Start X: 'abc' read as 0", "Radius: empty, read as 0", "End Y: '123456789'
// read as 12345678 (only its first 8 characters count)". Empty for a plain
// number, which reads as typed.
std::string ReadingNote(std::string_view label, std::string_view typed, int bufferSize);

}  // namespace velnor
