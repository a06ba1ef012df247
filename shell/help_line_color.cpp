#include "shell/shell_model.h"

namespace velnor {

// Each channel is pushed round the colour wheel by its own amount so that
// the help line stays visible over cells painted in the colour it is drawn
// for. The modulus is 255, not 256, so no channel reaches 255.
ColorRef HelpLineColor(ColorRef color) {
  const ColorRef red = ((color & 0xFFu) + 280) % 255;
  const ColorRef green = (((color >> 8) & 0xFFu) + 100) % 255;
  const ColorRef blue = (((color >> 16) & 0xFFu) + 180) % 255;
  return red + green * 256 + blue * 65536;
}

}  // namespace velnor
