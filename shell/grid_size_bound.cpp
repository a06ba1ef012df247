#include <algorithm>

#include "shell/shell_model.h"

namespace velnor {

// The view divides the shorter usable extent by N + 2 (one cell of margin on
// each side): height less 20 in a wide area, width less 120 otherwise. The
// cells stay at least one pixel while N + 2 does not exceed that extent.
int LargestFittingSize(int clientWidth, int clientHeight) {
  const long long extent = clientHeight < static_cast<long long>(clientWidth) - 100
                               ? static_cast<long long>(clientHeight) - 20
                               : static_cast<long long>(clientWidth) - 120;
  if (extent < 2) return -1;
  return static_cast<int>(std::min<long long>(extent - 2, RasterField::kMaxSize));
}

}  // namespace velnor
