#include <climits>
#include <cmath>

#include "shell/commands.h"
#include "shell/shell_model.h"

namespace velnor {
namespace {

// The integer part of the distance between two cells. Doubles keep the sum
// of squares from overflowing when the cells lie far apart; for cells of any
// field it is exact, so the result is the largest r with r * r <= the sum.
int CircleRadius(int x0, int y0, int x1, int y1) {
  const double dx = static_cast<double>(x1) - x0;
  const double dy = static_cast<double>(y1) - y0;
  const double root = std::sqrt(dx * dx + dy * dy);
  return root >= INT_MAX ? INT_MAX : static_cast<int>(root);
}

}  // namespace

void Shell::ApplyTool(int x0, int y0, int x1, int y1, ColorRef color, int tool) {
  switch (tool) {
    case kToolDdaLine:
      field_.DrawLineDDA(x0, y0, x1, y1, color);
      break;
    case kToolBreLine:
      field_.DrawLineBresenham(x0, y0, x1, y1, color);
      break;
    case kToolIntensityLine:
      field_.DrawLineIntensity(x0, y0, x1, y1);
      break;
    case kToolBreCircle:
      field_.DrawCircleBresenham(x0, y0, CircleRadius(x0, y0, x1, y1), color);
      break;
    case kToolMiCircle:
      field_.DrawCircleMichener(x0, y0, CircleRadius(x0, y0, x1, y1), color);
      break;
    // A polygon vertex is where the button comes up; the press cell plays no part.
    case kToolFilledPolygon:
      field_.AddFilledPolygonVertex(x1, y1, color, 0);
      break;
    case kToolClippedPolygon:
      field_.AddClippedPolygonVertex(x1, y1, color, 0);
      break;
    case kToolClippedLine:
      field_.DrawClippedLine(x0, y0, x1, y1, color);
      break;
    // The fill starts at the press cell and repaints the seed's own colour.
    case kToolFill:
      field_.FloodFill4(x0, y0, color, kNoCell);
      break;
    case kToolClipRect:
      field_.SetClipRect(x0, y0, x1, y1);
      break;
    default:
      break;  // no binding
  }
}

}  // namespace velnor
