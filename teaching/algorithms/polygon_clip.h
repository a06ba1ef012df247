// The polygon clipper's teaching piece, for the clipped polygon: each pass
// of the clipper, one per boundary of the window, as a step of the context.
#pragma once

#include <string>
#include <vector>

#include "polygon/polygon_clip.h"
#include "teaching/step_state.h"

namespace velnor {

struct FieldLayout;  // teaching/structure_overlays.h
struct Overlay;      // teaching/teaching_controller.h

// A polygon clipping pass with its own copies of the arrays it points at.
struct PolygonClipStep {
  int edge = 0;
  std::vector<float> inX, inY;
  std::vector<VertexSide> inSide;
  std::vector<float> outX, outY;
};

extern const StepKind kPolygonClipKind;

// The clipping column: every pass, its input with each vertex's side and the
// polygon it made, in cell coordinates.
std::string PolygonClipText(const TraceContext& context);
// The polygon after each boundary, in the boundary's colour.
void AppendClipPolygonOverlays(std::vector<Overlay>& overlays, const TraceContext& context,
                               FieldLayout layout);

}  // namespace velnor
