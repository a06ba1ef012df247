#include <algorithm>

#include "field/field_geometry.h"
#include "shell/shell_model.h"

namespace velnor {

// Cells of one pixel are all grid line: a grid that shows nothing it paints
// is no use, so the bound is the cells that show. Capped at what the field
// will try to hold.
int LargestFittingSize(int clientWidth, int clientHeight) {
  const long long largest = field_geometry::LargestShownSize(clientWidth, clientHeight);
  return static_cast<int>(std::min<long long>(largest, RasterField::kMaxSize));
}

}  // namespace velnor
