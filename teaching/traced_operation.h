// One traceable operation with its input, run as the tool or dialog that
// makes it runs it: the request that velnor-cli builds from its command line.
#pragma once

#include <vector>

#include "field/raster_field.h"
#include "polygon/polygon_input.h"
#include "teaching/step_trace.h"

namespace velnor {

struct OperationRequest {
  TracedOperation operation = TracedOperation::kBresenhamLine;
  // x0 y0 x1 y1 for lines, cx cy r for circles, x y for the fill, the mask
  // index for the filter; empty for the polygons.
  std::vector<int> numbers;
  std::vector<PolygonVertex> vertices;  // the polygons, in the order entered
  ColorRef color = 0x000000;            // the intensity line and the filter make their own
};

// The numbers an operation takes (0 for the polygons, which take vertices).
int NumberCount(TracedOperation operation);
bool TakesVertices(TracedOperation operation);

// Runs the request on field. A polygon is entered vertex by vertex with its
// tool and closed on its last vertex, so its outline is drawn before the fill
// (clipped to the field's clip rectangle for the clipped polygon); the flood
// fill takes the seed's own colour as its target, as the "4x Fill" tool does.
// A request whose numbers or vertices do not fit the operation does nothing.
void RunOperation(RasterField& field, const OperationRequest& request);

}  // namespace velnor
