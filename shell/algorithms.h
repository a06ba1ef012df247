// The field's drawing operations in one table: for each, its quick-draw
// tool, the name its record carries, the siblings it can be compared with and
// how it runs from its input. The tool bindings, the recording field, the
// record and the comparison all read this table, so that a new operation is
// one new row.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "field/raster_field.h"

class PolygonInput;

namespace velnor {

// One row of the table each. A polygon has two: a vertex that grows it and
// the vertex that closes and fills it.
enum class Algorithm {
  kNone,  // no operation: the empty record input
  kDdaLine,
  kBresenhamLine,
  kIntensityLine,
  kBresenhamCircle,
  kMichenerCircle,
  kClippedLine,
  kFill4,
  kFilledPolygonVertex,
  kFilledPolygonClosing,
  kClippedPolygonVertex,
  kClippedPolygonClosing,
  kFilter3x3,
  kClipRect,
};

// The inputs, in cell coordinates.
struct Line {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  friend bool operator==(const Line&, const Line&) = default;
};

struct Circle {
  int cx = 0;
  int cy = 0;
  int r = 0;
  friend bool operator==(const Circle&, const Circle&) = default;
};

// Where a fill starts and the colour it repaints; kNoCell: the seed's own.
struct Seed {
  int x = 0;
  int y = 0;
  ColorRef target = kNoCell;
  friend bool operator==(const Seed&, const Seed&) = default;
};

struct Vertex {
  int x = 0;
  int y = 0;
  friend bool operator==(const Vertex&, const Vertex&) = default;
};

// The averaging filter's mask: 0, 1 or 2; any other number filters nothing.
struct Mask {
  int index = 0;
  friend bool operator==(const Mask&, const Mask&) = default;
};

// Two opposite corners of the clip rectangle, in either order.
struct Corners {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  friend bool operator==(const Corners&, const Corners&) = default;
};

using OperationInput = std::variant<std::monostate, Line, Circle, Seed, Vertex, Mask, Corners>;

// One drawing operation as the field runs it. An input of another kind than
// the algorithm's row names runs nothing.
struct Operation {
  Algorithm algorithm = Algorithm::kNone;
  OperationInput input;
  ColorRef color = 0;  // 0 where the row takes no colour
  friend bool operator==(const Operation&, const Operation&) = default;
};

// What a run leaves for the record of the last operation.
enum class Recording {
  kWrites,  // every cell it changes is a write the observer sees
  // As kWrites, and its writes follow from its input alone, not from the
  // cells, the grid's size, the clip rectangle or the polygons: the same
  // input always makes the same writes, so they can be listed again on a
  // field of no cells.
  kWritesFromInput,
  kWithoutWrites,    // it changes cells without writes (the filter): nothing to replay
  kKeepsLastRecord,  // no cell changes, so the last record stays true (the clip rectangle)
};

struct AlgorithmInfo {
  Algorithm algorithm;
  // What the user reads in the record and the comparison, e.g. "DDA Line".
  std::string_view name;
  int tool;  // the quick-draw tool bound to it (shell/commands.h); 0 for none
  // The algorithms that can run the same input, the usual pairing first;
  // kNone pads.
  std::array<Algorithm, 2> siblings;
  bool takesColor;
  Recording recording;
  // The input of the tool's stroke from the press cell to the release cell;
  // nullptr without a tool.
  OperationInput (*fromStroke)(int x0, int y0, int x1, int y1);
  // False when the operation could not get the memory it needed (the fill,
  // the filter); the field is then as it was before.
  bool (*run)(RasterField& field, PolygonInput& polygons, const Operation& operation);
};

// The row of algorithm.
const AlgorithmInfo& InfoOf(Algorithm algorithm);
// Every row, in the order of Algorithm.
std::span<const AlgorithmInfo> AllAlgorithms();

// The record name of algorithm; empty for kNone.
std::string_view AlgorithmName(Algorithm algorithm);

// The operation tool runs for a stroke from (x0, y0) to (x1, y1) in color;
// none when tool is bound to no operation.
std::optional<Operation> ToolOperation(int tool, int x0, int y0, int x1, int y1, ColorRef color);

// Runs operation on field and its polygon lists, as its row says. False when
// it could not get the memory it needed, with the field as it was.
bool RunOperation(RasterField& field, PolygonInput& polygons, const Operation& operation);

}  // namespace velnor
