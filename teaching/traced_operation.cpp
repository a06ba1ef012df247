/*
 * Turns a request's typed numbers or vertices into shell operations and runs them in order on a
 * field. OperationsOf does the checking: input that does not fit gives an empty list, and
 * RunRequest then runs no operation. The table behind TracedInfoOf decides both how many numbers
 * are wanted and whether vertices are taken instead.
 */
#include "teaching/traced_operation.h"

#include <optional>
#include <string_view>

namespace velnor {

namespace {

// The typed numbers as the input of the operation that takes that many:
// a line, a circle, a fill's seed (repainting the seed's own colour) or a
// filter's mask.
std::optional<OperationInput> InputOfNumbers(const std::vector<int>& n) {
  switch (n.size()) {
    case 4:
      return Line{n[0], n[1], n[2], n[3]};
    case 3:
      return Circle{n[0], n[1], n[2]};
    case 2:
      return Seed{n[0], n[1], kNoCell};
    case 1:
      return Mask{n[0]};
    default:
      return std::nullopt;
  }
}

}  // namespace

// Counts the words in the table's argument names, so "cx cy r" gives 3; repeated spaces add
// nothing.
int NumberCount(TracedOperation operation) {
  if (TakesVertices(operation)) return 0;
  const std::string_view names = TracedInfoOf(operation).arguments;
  int count = 0;
  bool inWord = false;
  for (char c : names) {
    if (c != ' ' && !inWord) ++count;
    inWord = c != ' ';
  }
  return count;
}

bool TakesVertices(TracedOperation operation) {
  return TracedInfoOf(operation).closes != Algorithm::kNone;
}

std::vector<Operation> OperationsOf(const OperationRequest& request) {
  const TracedOperationInfo& info = TracedInfoOf(request.operation);
  const auto colorOf = [&request](Algorithm algorithm) {
    return InfoOf(algorithm).takesColor ? request.color : ColorRef{0};
  };
  if (TakesVertices(request.operation)) {
    const std::vector<PolygonVertex>& vertices = request.vertices;
    if (vertices.empty() || vertices.size() > static_cast<std::size_t>(kMaxPolygonVertices)) {
      return {};
    }
    std::vector<Operation> operations;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      // Of three vertices the first two use info.runs and the third info.closes; a single vertex
      // only closes.
      const Algorithm algorithm = i + 1 == vertices.size() ? info.closes : info.runs;
      operations.push_back({algorithm, Vertex{vertices[i].x, vertices[i].y}, colorOf(algorithm)});
    }
    return operations;
  }
  // InputOfNumbers goes by the count alone, so without this check three numbers given for a line
  // would become a circle.
  if (static_cast<int>(request.numbers.size()) != NumberCount(request.operation)) return {};
  const std::optional<OperationInput> input = InputOfNumbers(request.numbers);
  if (!input) return {};
  return {{info.runs, *input, colorOf(info.runs)}};
}

void RunRequest(RasterField& field, const OperationRequest& request) {
  // One PolygonInput serves the whole request, so that each vertex can join those before it.
  PolygonInput polygons(field);
  for (const Operation& operation : OperationsOf(request)) {
    RunOperation(field, polygons, operation);
  }
}

}  // namespace velnor
