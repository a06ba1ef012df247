#include <algorithm>

#include "field/field_geometry.h"
#include "shell/shell_model.h"

namespace velnor {

// Capped at what the field will try to hold.
int LargestFittingSize(int clientWidth, int clientHeight) {
  const long long largest = field_geometry::LargestFittingSize(clientWidth, clientHeight);
  return static_cast<int>(std::min<long long>(largest, RasterField::kMaxSize));
}

}  // namespace velnor
