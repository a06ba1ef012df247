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

std::vector<Operation> OperationsOf(const OperationRequest& request) {
  const std::vector<int>& n = request.numbers;
  const ColorRef color = request.color;
  if (TakesVertices(request.operation)) {
    const std::vector<PolygonVertex>& vertices = request.vertices;
    if (vertices.empty() || vertices.size() > static_cast<std::size_t>(kMaxPolygonVertices)) {
      return {};
    }
    const bool clipped = request.operation == TracedOperation::kClippedPolygon;
    std::vector<Operation> operations;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const bool closing = i + 1 == vertices.size();
      const Algorithm algorithm =
          clipped ? (closing ? Algorithm::kClippedPolygonClosing : Algorithm::kClippedPolygonVertex)
                  : (closing ? Algorithm::kFilledPolygonClosing : Algorithm::kFilledPolygonVertex);
      operations.push_back({algorithm, Vertex{vertices[i].x, vertices[i].y}, color});
    }
    return operations;
  }
  if (static_cast<int>(n.size()) != NumberCount(request.operation)) return {};
  switch (request.operation) {
    case TracedOperation::kDdaLine:
      return {{Algorithm::kDdaLine, Line{n[0], n[1], n[2], n[3]}, color}};
    case TracedOperation::kBresenhamLine:
      return {{Algorithm::kBresenhamLine, Line{n[0], n[1], n[2], n[3]}, color}};
    case TracedOperation::kIntensityLine:
      return {{Algorithm::kIntensityLine, Line{n[0], n[1], n[2], n[3]}, 0}};
    case TracedOperation::kClippedLine:
      return {{Algorithm::kClippedLine, Line{n[0], n[1], n[2], n[3]}, color}};
    case TracedOperation::kBresenhamCircle:
      return {{Algorithm::kBresenhamCircle, Circle{n[0], n[1], n[2]}, color}};
    case TracedOperation::kMichenerCircle:
      return {{Algorithm::kMichenerCircle, Circle{n[0], n[1], n[2]}, color}};
    case TracedOperation::kFloodFill:
      return {{Algorithm::kFill4, Seed{n[0], n[1], kNoCell}, color}};
    case TracedOperation::kFilter:
      return {{Algorithm::kFilter3x3, Mask{n[0]}, 0}};
    case TracedOperation::kFilledPolygon:
    case TracedOperation::kClippedPolygon:
      break;
  }
  return {};
}

void RunRequest(RasterField& field, const OperationRequest& request) {
  PolygonInput polygons(field);
  for (const Operation& operation : OperationsOf(request)) {
    RunOperation(field, polygons, operation);
  }
}

}  // namespace velnor
