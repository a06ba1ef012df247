// A piece of the user's own input quoted in a message. Whatever a file or a
// command line holds, the message stays one readable line: a value of
// megabytes would freeze a message box and flood a terminal, and a control
// character could garble either.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velnor {

// The most characters of a value a message quotes.
inline constexpr std::size_t kMostQuotedCharacters = 40;

// text in double quotes: at most kMostQuotedCharacters characters, cut
// between two UTF-8 characters and followed by "..." when cut, with every
// control character shown as '?'.
std::string QuotedText(std::string_view text);

}  // namespace velnor
