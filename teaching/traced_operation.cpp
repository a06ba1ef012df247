#include "teaching/traced_operation.h"

namespace velnor {

int NumberCount(TracedOperation operation) {
  switch (operation) {
    case TracedOperation::kDdaLine:
    case TracedOperation::kBresenhamLine:
    case TracedOperation::kIntensityLine:
    case TracedOperation::kClippedLine:
      return 4;
    case TracedOperation::kBresenhamCircle:
    case TracedOperation::kMichenerCircle:
      return 3;
    case TracedOperation::kFloodFill:
      return 2;
    case TracedOperation::kFilter:
      return 1;
    case TracedOperation::kFilledPolygon:
    case TracedOperation::kClippedPolygon:
      break;
  }
  return 0;
}

bool TakesVertices(TracedOperation operation) {
  return operation == TracedOperation::kFilledPolygon ||
         operation == TracedOperation::kClippedPolygon;
}

void RunOperation(RasterField& field, const OperationRequest& request) {
  const std::vector<int>& n = request.numbers;
  if (static_cast<int>(n.size()) != NumberCount(request.operation)) return;
  const ColorRef color = request.color;
  switch (request.operation) {
    case TracedOperation::kDdaLine:
      field.DrawLineDDA(n[0], n[1], n[2], n[3], color);
      return;
    case TracedOperation::kBresenhamLine:
      field.DrawLineBresenham(n[0], n[1], n[2], n[3], color);
      return;
    case TracedOperation::kIntensityLine:
      field.DrawLineIntensity(n[0], n[1], n[2], n[3]);
      return;
    case TracedOperation::kClippedLine:
      field.DrawClippedLine(n[0], n[1], n[2], n[3], color);
      return;
    case TracedOperation::kBresenhamCircle:
      field.DrawCircleBresenham(n[0], n[1], n[2], color);
      return;
    case TracedOperation::kMichenerCircle:
      field.DrawCircleMichener(n[0], n[1], n[2], color);
      return;
    case TracedOperation::kFloodFill:
      field.FloodFill4(n[0], n[1], color, kNoCell);
      return;
    case TracedOperation::kFilter:
      field.ApplyFilter(n[0]);
      return;
    case TracedOperation::kFilledPolygon:
    case TracedOperation::kClippedPolygon:
      break;
  }
  const std::vector<PolygonVertex>& vertices = request.vertices;
  if (vertices.empty() || vertices.size() > static_cast<std::size_t>(kMaxPolygonVertices)) return;
  PolygonInput polygons(field);
  const bool clipped = request.operation == TracedOperation::kClippedPolygon;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const int close = i + 1 == vertices.size() ? 1 : 0;
    if (clipped) {
      polygons.AddClippedPolygonVertex(vertices[i].x, vertices[i].y, color, close);
    } else {
      polygons.AddFilledPolygonVertex(vertices[i].x, vertices[i].y, color, close);
    }
  }
}

}  // namespace velnor
