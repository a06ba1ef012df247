#include "shell/algorithms.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "polygon/polygon_input.h"
#include "shell/commands.h"

namespace velnor {
namespace {

using A = Algorithm;
constexpr std::array<Algorithm, 2> kNoSiblings{A::kNone, A::kNone};

// The integer part of the distance between two cells. Doubles keep the sum
// of squares from overflowing when the cells lie far apart; for cells of any
// field it is exact, so the result is the largest r with r * r <= the sum.
int CircleRadius(int x0, int y0, int x1, int y1) {
  const double dx = static_cast<double>(x1) - x0;
  const double dy = static_cast<double>(y1) - y0;
  const double root = std::sqrt(dx * dx + dy * dy);
  return root >= INT_MAX ? INT_MAX : static_cast<int>(root);
}

// --- Inputs of the tools' strokes --------------------------------------------

OperationInput LineOfStroke(int x0, int y0, int x1, int y1) { return Line{x0, y0, x1, y1}; }
OperationInput CircleOfStroke(int x0, int y0, int x1, int y1) {
  return Circle{x0, y0, CircleRadius(x0, y0, x1, y1)};
}
// A polygon vertex is where the button comes up; the press cell plays no part.
OperationInput VertexOfStroke(int, int, int x1, int y1) { return Vertex{x1, y1}; }
// The fill starts at the press cell and repaints the seed's own colour.
OperationInput SeedOfStroke(int x0, int y0, int, int) { return Seed{x0, y0, kNoCell}; }
OperationInput CornersOfStroke(int x0, int y0, int x1, int y1) { return Corners{x0, y0, x1, y1}; }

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

constexpr AlgorithmInfo kAlgorithms[] = {
    {A::kNone, "", 0, kNoSiblings, false, Recording::kKeepsLastRecord, nullptr, NoRun},
    {A::kDdaLine,
     "DDA Line",
     kToolDdaLine,
     {A::kBresenhamLine, A::kNone},
     true,
     Recording::kWritesFromInput,
     LineOfStroke,
     RunWith<Line, DdaLine>},
    {A::kBresenhamLine,
     "BRE Line",
     kToolBreLine,
     {A::kDdaLine, A::kIntensityLine},
     true,
     Recording::kWritesFromInput,
     LineOfStroke,
     RunWith<Line, BresenhamLine>},
    {A::kIntensityLine,
     "Modified BRE Line",
     kToolIntensityLine,
     {A::kBresenhamLine, A::kDdaLine},
     false,
     Recording::kWritesFromInput,
     LineOfStroke,
     RunWith<Line, IntensityLine>},
    {A::kBresenhamCircle,
     "BRE Circle",
     kToolBreCircle,
     {A::kMichenerCircle, A::kNone},
     true,
     Recording::kWritesFromInput,
     CircleOfStroke,
     RunWith<Circle, BresenhamCircle>},
    {A::kMichenerCircle,
     "MI Circle",
     kToolMiCircle,
     {A::kBresenhamCircle, A::kNone},
     true,
     Recording::kWritesFromInput,
     CircleOfStroke,
     RunWith<Circle, MichenerCircle>},
    // No sibling runs the same clipping, so there is nothing to compare.
    {A::kClippedLine, "Clipped line", kToolClippedLine, kNoSiblings, true, Recording::kWrites,
     LineOfStroke, RunWith<Line, ClippedLine>},
    {A::kFill4, "4x Fill", kToolFill, kNoSiblings, true, Recording::kWrites, SeedOfStroke,
     RunWith<Seed, Fill4>},
    {A::kFilledPolygonVertex, "Filled polygon vertex", kToolFilledPolygon, kNoSiblings, true,
     Recording::kWrites, VertexOfStroke, RunWith<Vertex, FilledPolygon<0>>},
    // Closing is the right button's, not a stroke's.
    {A::kFilledPolygonClosing, "Filled polygon closing", 0, kNoSiblings, true, Recording::kWrites,
     nullptr, RunWith<Vertex, FilledPolygon<1>>},
    {A::kClippedPolygonVertex, "Clipped polygon vertex", kToolClippedPolygon, kNoSiblings, true,
     Recording::kWrites, VertexOfStroke, RunWith<Vertex, ClippedPolygon<0>>},
    {A::kClippedPolygonClosing, "Clipped polygon closing", 0, kNoSiblings, true, Recording::kWrites,
     nullptr, RunWith<Vertex, ClippedPolygon<1>>},
    {A::kFilter3x3, "3x3 filter", 0, kNoSiblings, false, Recording::kWithoutWrites, nullptr,
     RunWith<Mask, Filter3x3>},
    {A::kClipRect, "ClipRect", kToolClipRect, kNoSiblings, false, Recording::kKeepsLastRecord,
     CornersOfStroke, RunWith<Corners, ClipRect>},
};

// InfoOf indexes the table by the enum: every row must sit at its own number.
constexpr bool RowsInEnumOrder() {
  for (std::size_t i = 0; i < std::size(kAlgorithms); ++i) {
    if (static_cast<std::size_t>(kAlgorithms[i].algorithm) != i) return false;
  }
  return std::size(kAlgorithms) == static_cast<std::size_t>(A::kClipRect) + 1;
}
static_assert(RowsInEnumOrder(), "one row per Algorithm, in the order of the enum");

// A tool runs one operation, and a row that has a tool makes its input from a stroke.
constexpr bool ToolsBoundOnce() {
  for (const ToolInfo& tool : kTools) {
    int rows = 0;
    for (const AlgorithmInfo& row : kAlgorithms) rows += row.tool == tool.command ? 1 : 0;
    if (rows != 1) return false;
  }
  for (const AlgorithmInfo& row : kAlgorithms) {
    if ((row.tool != 0) != (row.fromStroke != nullptr)) return false;
  }
  return true;
}
static_assert(ToolsBoundOnce(), "every tool bound to exactly one row");

}  // namespace

const AlgorithmInfo& InfoOf(Algorithm algorithm) {
  const auto index = static_cast<std::size_t>(algorithm);
  return index < std::size(kAlgorithms) ? kAlgorithms[index] : kAlgorithms[0];
}

std::span<const AlgorithmInfo> AllAlgorithms() { return kAlgorithms; }

std::string_view AlgorithmName(Algorithm algorithm) { return InfoOf(algorithm).name; }

std::optional<Operation> ToolOperation(int tool, int x0, int y0, int x1, int y1, ColorRef color) {
  for (const AlgorithmInfo& row : kAlgorithms) {
    if (row.tool != 0 && row.tool == tool) {
      return Operation{row.algorithm, row.fromStroke(x0, y0, x1, y1), row.takesColor ? color : 0};
    }
  }
  return std::nullopt;
}

bool RunOperation(RasterField& field, PolygonInput& polygons, const Operation& operation) {
  return InfoOf(operation.algorithm).run(field, polygons, operation);
}

}  // namespace velnor
