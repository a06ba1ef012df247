// How both circles' descriptions name a point and its octant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "teaching/algorithms/step_text.h"

namespace velnor {

// "point (a, b) = (0, 3), octant 2: (cx + b, cy + a)".
inline std::string OctantText(std::int64_t a, std::int64_t b, int octant) {
  constexpr std::string_view kPlaces[] = {
      "(cx + a, cy + b)", "(cx + b, cy + a)", "(cx + b, cy - a)", "(cx + a, cy - b)",
      "(cx - a, cy - b)", "(cx - b, cy - a)", "(cx - b, cy + a)", "(cx - a, cy + b)"};
  const std::string_view place = octant >= 1 && octant <= 8 ? kPlaces[octant - 1] : "";
  return "point (a, b) = " + step_text::Point(a, b) + ", octant " + step_text::Int(octant) + ": " +
         std::string(place);
}

}  // namespace velnor
