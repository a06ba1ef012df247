// A few helpers that write JSON text, enough for the tables the page reads
// once at start (menus, dialog templates) and for the texts of each paint.
#pragma once

#include <string>
#include <string_view>

namespace velnor::web {

// text as a JSON string literal, quotes included; UTF-8 passes through.
inline std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

inline std::string JsonBool(bool value) { return value ? "true" : "false"; }

// A JSON array of strings.
template <typename Strings>
std::string JsonStrings(const Strings& texts) {
  std::string out = "[";
  for (const auto& text : texts) {
    if (out.size() > 1) out += ',';
    out += JsonString(text);
  }
  return out + "]";
}

}  // namespace velnor::web
