// The Bresenham line's teaching piece, which the clipped line and the
// polygons' outlines share: their writes are a Bresenham line's.
#pragma once

#include <string>
#include <vector>

#include "raster/bresenham_line.h"
#include "teaching/step_state.h"

namespace velnor {

// The kind of a Bresenham line's writes.
extern const StepKind kBresenhamLineKind;

// The line's columns e and minorStep for one write: empty for a write that
// is no Bresenham line's (step nullptr).
void AppendBresenhamLineValues(std::vector<std::string>& values, const BresenhamLineStep* step);

}  // namespace velnor
