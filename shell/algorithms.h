// The field's drawing operations in one table: for each, its quick-draw
// tool, the name its record carries, the siblings it can be compared with,
// how it is entered and how it runs from its input, and what it reads and
// paints. The tools, the shell, the recording field, the record, the
// comparison and the command line all read this table; the teaching
// features add their own row for each traced operation, keyed by the same
// Algorithm (teaching/algorithm_teaching.h). A new operation is one new
// enumerator and one new row here (and its teaching row).
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "field/raster_field.h"

class PolygonInput;

namespace velnor {

// One row of the table each. A polygon has two: a vertex that grows it and
// the vertex that closes and fills it.
// The order is the table's, and the command line lists its operations in it.
enum class Algorithm {
  kNone,  // no operation: the empty record input
  kDdaLine,
  kBresenhamLine,
  kIntensityLine,
  kBresenhamCircle,
  kMichenerCircle,
  kClippedLine,
  kFilledPolygonVertex,
  kFilledPolygonClosing,
  kClippedPolygonVertex,
  kClippedPolygonClosing,
  kFill4,
  kFilter3x3,
  kClipRect,
  kCount,  // no operation: the number of the ones above, which the table holds a row each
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

// How an operation is entered: by a tool's stroke from the press cell to the
// release cell, by the right button, or by numbers typed in a dialog or on
// the command line. Each way makes one kind of OperationInput.
enum class Entry {
  kNone,
  kStroke,         // a Line from the press cell to the release cell
  kCircle,         // a Circle: the press cell its centre, the stroke's length its radius
  kSeed,           // a Seed at the press cell, repainting the seed's own colour
  kVertex,         // a Vertex where the button comes up, added to a polygon
  kClosingVertex,  // the Vertex under the help line's end that closes a polygon (right button)
  kMask,           // a Mask, chosen in a dialog
  kCorners,        // the Corners of a rectangle, from the press cell to the release cell
  kCount,          // no entry: the number of the ones above
};

struct EntryInfo {
  Entry entry;
  // The numbers it is typed as, as the command line names them, e.g.
  // "X0 Y0 X1 Y1"; a polygon's vertices are "X,Y X,Y ...".
  std::string_view numberNames;
  int numbers;  // how many numbers; 0 for the vertices
  // The input of a stroke from (x0, y0) to (x1, y1); nullptr where no stroke enters it.
  OperationInput (*fromStroke)(int x0, int y0, int x1, int y1);
  // The input of exactly `numbers` numbers; nullptr for the vertices.
  OperationInput (*fromNumbers)(std::span<const int> numbers);
};

const EntryInfo& EntryOf(Entry entry);

// The two vertex lists of the polygon tools.
enum class PolygonList { kFilled, kClipped };

struct AlgorithmInfo {
  Algorithm algorithm = Algorithm::kNone;
  // What the user reads in the record and the comparison, e.g. "DDA Line".
  std::string_view name{};
  // The quick-draw tool bound to it: the command of its menu item
  // (shell/commands.h); 0 for none.
  int tool = 0;
  // The algorithms that can run the same input, the usual pairing first.
  std::span<const Algorithm> siblings{};
  Entry entry = Entry::kNone;
  bool takesColor = false;  // false: the colour of a tool or dialog plays no part
  bool paintsGreyLevels = false;
  Recording recording = Recording::kWrites;
  // What it reads besides the cells and its input: the clip rectangle, and
  // the polygon list it adds a vertex to or closes.
  bool readsClipRect = false;
  std::optional<PolygonList> polygon{};
  // A polygon's vertex row: the row that closes the polygon; kNone otherwise.
  Algorithm closing = Algorithm::kNone;
  // False when the operation could not get the memory it needed (the fill,
  // the filter); the field is then as it was before.
  bool (*run)(RasterField& field, PolygonInput& polygons, const Operation& operation) = nullptr;
};

// The row of algorithm.
const AlgorithmInfo& InfoOf(Algorithm algorithm);
// Every row, in the order of Algorithm.
std::span<const AlgorithmInfo> AllAlgorithms();
// The row bound to the quick-draw tool; nullptr when tool is none.
const AlgorithmInfo* ToolAlgorithm(int tool);
// The row that adds a vertex to list.
Algorithm PolygonVertexAlgorithm(PolygonList list);

// The record name of algorithm; empty for kNone.
std::string_view AlgorithmName(Algorithm algorithm);

// The operation tool runs for a stroke from (x0, y0) to (x1, y1) in color;
// none when tool is bound to no operation.
std::optional<Operation> ToolOperation(int tool, int x0, int y0, int x1, int y1, ColorRef color);

// Runs operation on field and its polygon lists, as its row says. False when
// it could not get the memory it needed, with the field as it was.
bool RunOperation(RasterField& field, PolygonInput& polygons, const Operation& operation);

}  // namespace velnor
