// The small pieces of text every algorithm's values are written with, so
// that a number or a point reads the same in every column and description.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velnor::step_text {

inline std::string Int(std::int64_t value) { return std::to_string(value); }

// "(x, y)", as the descriptions write points.
inline std::string Point(std::int64_t x, std::int64_t y) {
  return "(" + Int(x) + ", " + Int(y) + ")";
}

// Points inside CSV values: no space, so that a list reads as one token each.
inline std::string CompactPoint(std::int64_t x, std::int64_t y) {
  return "(" + Int(x) + "," + Int(y) + ")";
}

// The values with a blank between them.
inline std::string Joined(std::span<const int> values) {
  std::string text;
  for (int v : values) {
    if (!text.empty()) text += ' ';
    text += Int(v);
  }
  return text;
}

// The axis a line steps now and then: y unless y is the major axis.
inline std::string_view MinorAxis(bool swapped) { return swapped ? "x" : "y"; }

}  // namespace velnor::step_text
