#include "shell/shell_model.h"

namespace velnor {

void Shell::ApplyTool(int x0, int y0, int x1, int y1, ColorRef color, int tool) {
  if (const auto operation = ToolOperation(tool, x0, y0, x1, y1, color)) field_.Run(*operation);
}

}  // namespace velnor
