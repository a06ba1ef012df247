#include "shell/algorithms.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "polygon/polygon_input.h"
#include "shell/commands.h"

namespace velnor {
namespace {

using A = Algorithm;

// The integer part of the distance between two cells. Doubles keep the sum
// of squares from overflowing when the cells lie far apart; for cells of any
// field it is exact, so the result is the largest r with r * r <= the sum.
int CircleRadius(int x0, int y0, int x1, int y1) {
  const double dx = static_cast<double>(x1) - x0;
  const double dy = static_cast<double>(y1) - y0;
  const double root = std::sqrt(dx * dx + dy * dy);
  return root >= INT_MAX ? INT_MAX : static_cast<int>(root);
}

// --- How operations are entered ------------------------------------------------

OperationInput LineOfStroke(int x0, int y0, int x1, int y1) { return Line{x0, y0, x1, y1}; }
OperationInput CircleOfStroke(int x0, int y0, int x1, int y1) {
  return Circle{x0, y0, CircleRadius(x0, y0, x1, y1)};
}
// A polygon vertex is where the button comes up; the press cell plays no part.
OperationInput VertexOfStroke(int, int, int x1, int y1) { return Vertex{x1, y1}; }
// The fill starts at the press cell and repaints the seed's own colour.
OperationInput SeedOfStroke(int x0, int y0, int, int) { return Seed{x0, y0, kNoCell}; }
OperationInput CornersOfStroke(int x0, int y0, int x1, int y1) { return Corners{x0, y0, x1, y1}; }

OperationInput LineOfNumbers(std::span<const int> n) { return Line{n[0], n[1], n[2], n[3]}; }
OperationInput CircleOfNumbers(std::span<const int> n) { return Circle{n[0], n[1], n[2]}; }
// Typed, the fill repaints the seed's own colour too, as its tool does.
OperationInput SeedOfNumbers(std::span<const int> n) { return Seed{n[0], n[1], kNoCell}; }
OperationInput MaskOfNumbers(std::span<const int> n) { return Mask{n[0]}; }
OperationInput CornersOfNumbers(std::span<const int> n) { return Corners{n[0], n[1], n[2], n[3]}; }

constexpr std::string_view kVertexNames = "X,Y X,Y ...";

constexpr EntryInfo kEntries[] = {
    {Entry::kNone, "", 0, nullptr, nullptr},
    {Entry::kStroke, "X0 Y0 X1 Y1", 4, LineOfStroke, LineOfNumbers},
    {Entry::kCircle, "CX CY R", 3, CircleOfStroke, CircleOfNumbers},
    {Entry::kSeed, "X Y", 2, SeedOfStroke, SeedOfNumbers},
    {Entry::kVertex, kVertexNames, 0, VertexOfStroke, nullptr},
    // Closing is the right button's, not a stroke's.
    {Entry::kClosingVertex, kVertexNames, 0, nullptr, nullptr},
    {Entry::kMask, "MASK", 1, nullptr, MaskOfNumbers},
    {Entry::kCorners, "X0 Y0 X1 Y1", 4, CornersOfStroke, CornersOfNumbers},
};

constexpr bool EntriesInEnumOrder() {
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    if (static_cast<std::size_t>(kEntries[i].entry) != i) return false;
  }
  return std::size(kEntries) == static_cast<std::size_t>(Entry::kCount);
}
static_assert(EntriesInEnumOrder(), "one row per Entry, in the order of the enum");

// --- Runs ----------------------------------------------------------------------

// Unpacks the input of the kind a row takes; any other kind runs nothing.
// A draw that needs memory of its own answers whether it got it.
template <class Input, auto draw>
bool RunWith(RasterField& field, PolygonInput& polygons, const Operation& operation) {
  const Input* input = std::get_if<Input>(&operation.input);
  if (input == nullptr) return true;
  if constexpr (std::is_same_v<decltype(draw(field, polygons, *input, operation.color)), bool>) {
    return draw(field, polygons, *input, operation.color);
  } else {
    draw(field, polygons, *input, operation.color);
    return true;
  }
}

bool NoRun(RasterField&, PolygonInput&, const Operation&) { return true; }

void DdaLine(RasterField& field, PolygonInput&, const Line& l, ColorRef color) {
  field.DrawLineDDA(l.x0, l.y0, l.x1, l.y1, color);
}
void BresenhamLine(RasterField& field, PolygonInput&, const Line& l, ColorRef color) {
  field.DrawLineBresenham(l.x0, l.y0, l.x1, l.y1, color);
}
void IntensityLine(RasterField& field, PolygonInput&, const Line& l, ColorRef) {
  field.DrawLineIntensity(l.x0, l.y0, l.x1, l.y1);
}
void BresenhamCircle(RasterField& field, PolygonInput&, const Circle& c, ColorRef color) {
  field.DrawCircleBresenham(c.cx, c.cy, c.r, color);
}
void MichenerCircle(RasterField& field, PolygonInput&, const Circle& c, ColorRef color) {
  field.DrawCircleMichener(c.cx, c.cy, c.r, color);
}
void ClippedLine(RasterField& field, PolygonInput&, const Line& l, ColorRef color) {
  field.DrawClippedLine(l.x0, l.y0, l.x1, l.y1, color);
}
bool Fill4(RasterField& field, PolygonInput&, const Seed& s, ColorRef color) {
  return field.TryFloodFill4(s.x, s.y, color, s.target);
}
template <int close>
void FilledPolygon(RasterField&, PolygonInput& polygons, const Vertex& v, ColorRef color) {
  polygons.AddFilledPolygonVertex(v.x, v.y, color, close);
}
template <int close>
void ClippedPolygon(RasterField&, PolygonInput& polygons, const Vertex& v, ColorRef color) {
  polygons.AddClippedPolygonVertex(v.x, v.y, color, close);
}
bool Filter3x3(RasterField& field, PolygonInput&, const Mask& m, ColorRef) {
  return field.TryApplyFilter(m.index);
}
void ClipRect(RasterField& field, PolygonInput&, const Corners& c, ColorRef) {
  field.SetClipRect(c.x0, c.y0, c.x1, c.y1);
}

// --- The table ---------------------------------------------------------------

constexpr Algorithm kDdaSiblings[] = {A::kBresenhamLine};
constexpr Algorithm kBresenhamLineSiblings[] = {A::kDdaLine, A::kIntensityLine};
constexpr Algorithm kIntensitySiblings[] = {A::kBresenhamLine, A::kDdaLine};
constexpr Algorithm kBresenhamCircleSiblings[] = {A::kMichenerCircle};
constexpr Algorithm kMichenerCircleSiblings[] = {A::kBresenhamCircle};

constexpr AlgorithmInfo kAlgorithms[] = {
    {.algorithm = A::kNone, .recording = Recording::kKeepsLastRecord, .run = NoRun},
    {.algorithm = A::kDdaLine,
     .name = "DDA Line",
     .tool = kToolDdaLine,
     .siblings = kDdaSiblings,
     .entry = Entry::kStroke,
     .takesColor = true,
     .recording = Recording::kWritesFromInput,
     .run = RunWith<Line, DdaLine>},
    {.algorithm = A::kBresenhamLine,
     .name = "BRE Line",
     .tool = kToolBreLine,
     .siblings = kBresenhamLineSiblings,
     .entry = Entry::kStroke,
     .takesColor = true,
     .recording = Recording::kWritesFromInput,
     .run = RunWith<Line, BresenhamLine>},
    {.algorithm = A::kIntensityLine,
     .name = "Modified BRE Line",
     .tool = kToolIntensityLine,
     .siblings = kIntensitySiblings,
     .entry = Entry::kStroke,
     .paintsGreyLevels = true,
     .recording = Recording::kWritesFromInput,
     .run = RunWith<Line, IntensityLine>},
    {.algorithm = A::kBresenhamCircle,
     .name = "BRE Circle",
     .tool = kToolBreCircle,
     .siblings = kBresenhamCircleSiblings,
     .entry = Entry::kCircle,
     .takesColor = true,
     .recording = Recording::kWritesFromInput,
     .run = RunWith<Circle, BresenhamCircle>},
    {.algorithm = A::kMichenerCircle,
     .name = "MI Circle",
     .tool = kToolMiCircle,
     .siblings = kMichenerCircleSiblings,
     .entry = Entry::kCircle,
     .takesColor = true,
     .recording = Recording::kWritesFromInput,
     .run = RunWith<Circle, MichenerCircle>},
    // No sibling runs the same clipping, so there is nothing to compare.
    {.algorithm = A::kClippedLine,
     .name = "Clipped line",
     .tool = kToolClippedLine,
     .entry = Entry::kStroke,
     .takesColor = true,
     .readsClipRect = true,
     .run = RunWith<Line, ClippedLine>},
    {.algorithm = A::kFilledPolygonVertex,
     .name = "Filled polygon vertex",
     .tool = kToolFilledPolygon,
     .entry = Entry::kVertex,
     .takesColor = true,
     .polygon = PolygonList::kFilled,
     .closing = A::kFilledPolygonClosing,
     .run = RunWith<Vertex, FilledPolygon<0>>},
    {.algorithm = A::kFilledPolygonClosing,
     .name = "Filled polygon closing",
     .entry = Entry::kClosingVertex,
     .takesColor = true,
     .polygon = PolygonList::kFilled,
     .run = RunWith<Vertex, FilledPolygon<1>>},
    // The clipped polygon's outline is drawn whole; its fill is clipped.
    {.algorithm = A::kClippedPolygonVertex,
     .name = "Clipped polygon vertex",
     .tool = kToolClippedPolygon,
     .entry = Entry::kVertex,
     .takesColor = true,
     .readsClipRect = true,
     .polygon = PolygonList::kClipped,
     .closing = A::kClippedPolygonClosing,
     .run = RunWith<Vertex, ClippedPolygon<0>>},
    {.algorithm = A::kClippedPolygonClosing,
     .name = "Clipped polygon closing",
     .entry = Entry::kClosingVertex,
     .takesColor = true,
     .readsClipRect = true,
     .polygon = PolygonList::kClipped,
     .run = RunWith<Vertex, ClippedPolygon<1>>},
    {.algorithm = A::kFill4,
     .name = "4x Fill",
     .tool = kToolFill,
     .entry = Entry::kSeed,
     .takesColor = true,
     .run = RunWith<Seed, Fill4>},
    {.algorithm = A::kFilter3x3,
     .name = "3x3 filter",
     .entry = Entry::kMask,
     .recording = Recording::kWithoutWrites,
     .run = RunWith<Mask, Filter3x3>},
    {.algorithm = A::kClipRect,
     .name = "ClipRect",
     .tool = kToolClipRect,
     .entry = Entry::kCorners,
     .recording = Recording::kKeepsLastRecord,
     .run = RunWith<Corners, ClipRect>},
};

// InfoOf indexes the table by the enum: every row must sit at its own number.
constexpr bool RowsInEnumOrder() {
  for (std::size_t i = 0; i < std::size(kAlgorithms); ++i) {
    if (static_cast<std::size_t>(kAlgorithms[i].algorithm) != i) return false;
  }
  return std::size(kAlgorithms) == static_cast<std::size_t>(A::kCount);
}
static_assert(RowsInEnumOrder(), "one row per Algorithm, in the order of the enum");

// Every row is entered; a tool's row is entered by a stroke; a polygon's
// vertex row names the row that closes the same list; no row is its own
// sibling. (Whether each row runs is its run's test: an instantiated
// template's address is no constant to compare under the sanitizers.)
constexpr bool RowsComplete() {
  for (const AlgorithmInfo& row : kAlgorithms) {
    if (row.algorithm != A::kNone && (row.name.empty() || row.entry == Entry::kNone)) return false;
    const EntryInfo& entry = kEntries[static_cast<std::size_t>(row.entry)];
    if (row.tool != 0 && entry.fromStroke == nullptr) return false;
    if ((row.entry == Entry::kVertex) != (row.closing != A::kNone)) return false;
    if (row.closing != A::kNone) {
      const AlgorithmInfo& closing = kAlgorithms[static_cast<std::size_t>(row.closing)];
      if (closing.entry != Entry::kClosingVertex || closing.polygon != row.polygon) return false;
    }
    for (const Algorithm sibling : row.siblings) {
      if (sibling == row.algorithm || sibling == A::kNone) return false;
    }
  }
  return true;
}
static_assert(RowsComplete(), "every row is entered and names its closing and siblings");

constexpr std::size_t CountTools() {
  std::size_t tools = 0;
  for (const AlgorithmInfo& row : kAlgorithms) tools += row.tool != 0 ? 1 : 0;
  return tools;
}

// The tools as their rows make them: a tool asks for the colour its
// operation takes, and a polygon's tool starts a line of its own.
constexpr std::array<ToolInfo, CountTools()> kTools = [] {
  std::array<ToolInfo, CountTools()> tools{};
  std::size_t next = 0;
  for (const AlgorithmInfo& row : kAlgorithms) {
    if (row.tool == 0) continue;
    tools[next++] = {row.tool, row.takesColor, row.entry == Entry::kVertex};
  }
  return tools;
}();

// A tool runs one operation.
constexpr bool ToolsBoundOnce() {
  for (const ToolInfo& tool : kTools) {
    int rows = 0;
    for (const AlgorithmInfo& row : kAlgorithms) rows += row.tool == tool.command ? 1 : 0;
    if (rows != 1) return false;
  }
  return true;
}
static_assert(ToolsBoundOnce(), "every tool bound to exactly one row");

}  // namespace

const EntryInfo& EntryOf(Entry entry) {
  const auto index = static_cast<std::size_t>(entry);
  return index < std::size(kEntries) ? kEntries[index] : kEntries[0];
}

const AlgorithmInfo& InfoOf(Algorithm algorithm) {
  const auto index = static_cast<std::size_t>(algorithm);
  return index < std::size(kAlgorithms) ? kAlgorithms[index] : kAlgorithms[0];
}

std::span<const AlgorithmInfo> AllAlgorithms() { return kAlgorithms; }

const AlgorithmInfo* ToolAlgorithm(int tool) {
  if (tool == 0) return nullptr;
  for (const AlgorithmInfo& row : kAlgorithms) {
    if (row.tool == tool) return &row;
  }
  return nullptr;
}

Algorithm PolygonVertexAlgorithm(PolygonList list) {
  for (const AlgorithmInfo& row : kAlgorithms) {
    if (row.entry == Entry::kVertex && row.polygon == list) return row.algorithm;
  }
  return A::kNone;
}

std::string_view AlgorithmName(Algorithm algorithm) { return InfoOf(algorithm).name; }

std::optional<Operation> ToolOperation(int tool, int x0, int y0, int x1, int y1, ColorRef color) {
  const AlgorithmInfo* row = ToolAlgorithm(tool);
  if (row == nullptr) return std::nullopt;
  return Operation{row->algorithm, EntryOf(row->entry).fromStroke(x0, y0, x1, y1),
                   row->takesColor ? color : 0};
}

bool RunOperation(RasterField& field, PolygonInput& polygons, const Operation& operation) {
  return InfoOf(operation.algorithm).run(field, polygons, operation);
}

std::span<const ToolInfo> Tools() { return kTools; }

const ToolInfo* FindTool(int command) {
  for (const ToolInfo& tool : kTools) {
    if (tool.command == command) return &tool;
  }
  return nullptr;
}

bool IsPolygonTool(int tool) {
  const AlgorithmInfo* row = ToolAlgorithm(tool);
  return row != nullptr && row->polygon.has_value();
}

}  // namespace velnor
