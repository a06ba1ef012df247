// One traceable operation with its input, run as the tool or dialog that
// makes it runs it: the request that velnor-cli builds from its command line.
#pragma once

#include <vector>

#include "field/raster_field.h"
#include "polygon/polygon_input.h"
#include "shell/algorithms.h"

namespace velnor {

struct OperationRequest {
  // The row of the shell's table it runs; a polygon's vertex row, which
  // the request's last vertex closes with the row's closing.
  Algorithm algorithm = Algorithm::kBresenhamLine;
  // The numbers its entry takes (EntryInfo): x0 y0 x1 y1 for lines, cx cy r
  // for circles, x y for the fill, the mask index for the filter; empty for
  // the polygons.
  std::vector<int> numbers;
  std::vector<PolygonVertex> vertices;  // the polygons, in the order entered
  ColorRef color = 0x000000;            // the intensity line and the filter make their own
};

// The numbers an operation takes (0 for the polygons, which take vertices).
int NumberCount(Algorithm algorithm);
bool TakesVertices(Algorithm algorithm);

// The request as the shell's operations (shell/algorithms.h), in the order
// they run: one for most, one per vertex for a polygon, the last one closing
// it. Empty when the numbers or vertices do not fit the operation.
std::vector<Operation> OperationsOf(const OperationRequest& request);

// Runs them on field, as the tools and dialogs do: a polygon's outline is
// drawn edge by edge before its fill (clipped to the field's clip rectangle
// for the clipped polygon), and the flood fill takes the seed's own colour as
// its target, as the "4x Fill" tool does.
void RunRequest(RasterField& field, const OperationRequest& request);

}  // namespace velnor
