/*
 * Turns a finished stroke into the operation bound to its tool and runs it on the field, telling
 * the user if that fails; a tool bound to nothing does nothing.
 */
#include <string>

#include "shell/shell_model.h"

namespace velnor {

void Shell::ApplyTool(int x0, int y0, int x1, int y1, ColorRef color, int tool) {
  if (const auto operation = ToolOperation(tool, x0, y0, x1, y1, color)) RunAndTell(*operation);
}

void Shell::RunAndTell(const Operation& operation) {
  if (field_.Run(operation)) return;
  host_.ShowNotice("There is not enough memory for " +
                   std::string(AlgorithmName(operation.algorithm)) +
                   ": it was not done, and the field is as it was before it.");
}

}  // namespace velnor
