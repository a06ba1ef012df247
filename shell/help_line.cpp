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

void StrokeHelpLine(DrawSurface& surface, const HelpLineStroke& stroke) {
  const SurfaceObject pen = surface.CreatePen(stroke.color, stroke.width);
  surface.MoveTo(stroke.x0, stroke.y0);
  const SurfaceObject previous = surface.SelectObject(pen);
  surface.LineTo(stroke.x1, stroke.y1);
  surface.SelectObject(previous);
  surface.DeleteObject(pen);
}

}  // namespace velnor
