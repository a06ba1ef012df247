/*
 * Turns a request into the shell operations that carry it out and runs them in order on a field.
 * The table row of the request's algorithm decides the path: a row with a closing algorithm reads
 * the vertices, other rows read the numbers. A request that does not fit gives an empty list, so
 * the run loop executes nothing.
 */
#include "teaching/traced_operation.h"

namespace velnor {

int NumberCount(Algorithm algorithm) { return EntryOf(InfoOf(algorithm).entry).numbers; }

bool TakesVertices(Algorithm algorithm) { return InfoOf(algorithm).closing != Algorithm::kNone; }

std::vector<Operation> OperationsOf(const OperationRequest& request) {
  const AlgorithmInfo& info = InfoOf(request.algorithm);
  const auto colorOf = [&request](Algorithm algorithm) {
    return InfoOf(algorithm).takesColor ? request.color : ColorRef{0};
  };
  if (TakesVertices(request.algorithm)) {
    const std::vector<PolygonVertex>& vertices = request.vertices;
    if (vertices.empty() || vertices.size() > static_cast<std::size_t>(kMaxPolygonVertices)) {
      return {};
    }
    std::vector<Operation> operations;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      // With three vertices, i = 0 and i = 1 get the vertex row and i = 2 the closing row; a
      // single vertex gets the closing row at once.
      const Algorithm algorithm = i + 1 == vertices.size() ? info.closing : info.algorithm;
      operations.push_back({algorithm, Vertex{vertices[i].x, vertices[i].y}, colorOf(algorithm)});
    }
    return operations;
  }
  const EntryInfo& entry = EntryOf(info.entry);
  // Checked before the conversion, so that fromNumbers gets exactly as many numbers as its entry
  // declares.
  if (entry.fromNumbers == nullptr || static_cast<int>(request.numbers.size()) != entry.numbers) {
    return {};
  }
  return {{info.algorithm, entry.fromNumbers(request.numbers), colorOf(info.algorithm)}};
}

void RunRequest(RasterField& field, const OperationRequest& request) {
  PolygonInput polygons(field);
  for (const Operation& operation : OperationsOf(request)) {
    RunOperation(field, polygons, operation);
  }
}

}  // namespace velnor
