// FloodFill4's working values, reported at each write (ReportStep,
// field/step_trace.h).
#pragma once

#include <cstdint>

// The direction of the step that reached a cell of the flood fill.
enum class FloodDirection : std::uint8_t { kSeed, kRight, kLeft, kUp, kDown };

struct FloodFillStep {
  std::int64_t depth = 0;  // invocations active, the painting one included (1 at the seed)
  FloodDirection direction = FloodDirection::kSeed;
};
