#include "shell/quoted_text.h"

namespace velnor {

std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  std::size_t characters = 0;
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool continuation = (byte & 0xC0u) == 0x80u;
    // A character starts here: stop before it once enough are quoted.
    if (!continuation && characters++ == kMostQuotedCharacters) break;
    quoted += byte < 0x20 || byte == 0x7F ? '?' : text[at];
  }
  if (at < text.size()) quoted += "...";
  return quoted + "\"";
}

}  // namespace velnor
