/*
 * Turns the cell writes of a recorded operation into CSV text, in a plain and a traced form. Both
 * start with the same source row, which gives the operation's name, input, colour and grid size,
 * and go on with a header and one line per write, numbered from 1 in record order. The plain form
 * builds its header and lines here, while the traced one takes them from the trace helpers.
 */
#include <string>
#include <variant>

#include "teaching/record_trace.h"
#include "teaching/teaching.h"

namespace velnor {

namespace {

std::string Point(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The operation's input in words; in quotes, as it holds commas.
std::string InputText(const Operation& operation) {
  // Both kinds of vertex arrive as the same input type, so only the table's entry can tell the
  // closing one apart.
  const bool closing = InfoOf(operation.algorithm).entry == Entry::kClosingVertex;
  const OperationInput& input = operation.input;
  if (const auto* line = std::get_if<Line>(&input)) {
    return "from " + Point(line->x0, line->y0) + " to " + Point(line->x1, line->y1);
  }
  if (const auto* circle = std::get_if<Circle>(&input)) {
    return "centre " + Point(circle->cx, circle->cy) + ", radius " + std::to_string(circle->r);
  }
  if (const auto* seed = std::get_if<Seed>(&input)) return "seed " + Point(seed->x, seed->y);
  if (const auto* vertex = std::get_if<Vertex>(&input)) {
    return std::string(closing ? "closing vertex " : "vertex ") + Point(vertex->x, vertex->y);
  }
  if (const auto* mask = std::get_if<Mask>(&input)) return "mask " + std::to_string(mask->index);
  if (const auto* corners = std::get_if<Corners>(&input)) {
    return "corners " + Point(corners->x0, corners->y0) + " and " + Point(corners->x1, corners->y1);
  }
  return {};
}

}  // namespace

// A line on a 21 x 21 grid gives: # name,"from (0, 0) to (5, 2)",colour,21 x 21 grid, and then the
// newline. The last comma opens the fifth field, which stays empty; the commas inside the quotes
// separate nothing.
std::string WritesCsvSource(const OperationRecord& record) {
  const Operation& operation = record.operation();
  const std::string size = std::to_string(record.size());
  const std::string colour =
      InfoOf(operation.algorithm).takesColor ? HexColor(operation.color) : "grey levels";
  // Five fields, as many as the table has columns, so that readers that want
  // a rectangle of cells take it as a row too.
  return "# " + std::string(record.name()) + ",\"" + InputText(operation) + "\"," + colour + ',' +
         size + " x " + size + " grid,\n";
}

std::string WritesCsv(const OperationRecord& record) {
  std::string csv = WritesCsvSource(record) + "number,x,y,colour,inside\n";
  std::int64_t number = 0;
  for (const CellWrite& w : record.writes()) {
    csv += std::to_string(++number) + ',' + std::to_string(w.x) + ',' + std::to_string(w.y) + ',' +
           HexColor(w.color) + ',' + (w.inside ? "inside" : "outside") + '\n';
  }
  return csv;
}

std::string TracedWritesCsv(const OperationRecord& record, const RecordTrace& trace) {
  const Algorithm algorithm = record.operation().algorithm;
  std::string csv = WritesCsvSource(record) + TraceCsvHeader(algorithm);
  const bool traced = trace.status == TraceStatus::kTraced;
  const auto count = static_cast<std::int64_t>(record.writes().size());
  for (std::int64_t number = 1; number <= count; ++number) {
    TracedWrite write = trace.WriteAt(record, number);
    // Unless the trace succeeded, each write keeps its line but carries a default state instead of
    // the algorithm's values.
    if (!traced) write.state = {};
    csv += TraceCsvLine(algorithm, write);
  }
  return csv;
}

}  // namespace velnor
