#include "teaching/step_trace.h"

#include <charconv>
#include <string>
#include <utility>

#include "teaching/cell_storage.h"
#include "teaching/shortest_text.h"

namespace velnor {

namespace {

constexpr std::string_view kLineColumns[] = {"e", "minorStep"};
constexpr std::string_view kDdaColumns[] = {"xRun", "yRun"};
constexpr std::string_view kIntensityColumns[] = {"e", "level"};
constexpr std::string_view kBresenhamCircleColumns[] = {"a", "b", "octant", "Delta", "move"};
constexpr std::string_view kMichenerCircleColumns[] = {"a", "b", "octant", "d"};
constexpr std::string_view kClippedLineColumns[] = {"passes", "piece", "e", "minorStep"};
constexpr std::string_view kFilledPolygonColumns[] = {"part",        "e",    "minorStep", "row",
                                                      "activeEdges", "span", "crossings", "joined"};
constexpr std::string_view kClippedPolygonColumns[] = {
    "part", "e", "minorStep", "clipping", "row", "activeEdges", "span", "crossings", "joined"};
constexpr std::string_view kFloodFillColumns[] = {"depth", "direction"};
constexpr std::string_view kFilterColumns[] = {"mask",     "neighbourhood", "sumRed",
                                               "sumGreen", "sumBlue",       "divisor"};

using A = Algorithm;
constexpr std::string_view kLineArguments = "X0 Y0 X1 Y1";
constexpr std::string_view kCircleArguments = "CX CY R";
constexpr std::string_view kVertexArguments = "X,Y X,Y ...";

constexpr TracedOperationInfo kOperations[] = {
    {TracedOperation::kDdaLine, "dda-line", "DDA line", kDdaColumns, A::kDdaLine, A::kNone,
     kLineArguments},
    {TracedOperation::kBresenhamLine, "bresenham-line", "Bresenham line", kLineColumns,
     A::kBresenhamLine, A::kNone, kLineArguments},
    {TracedOperation::kIntensityLine, "intensity-line", "Intensity line", kIntensityColumns,
     A::kIntensityLine, A::kNone, kLineArguments},
    {TracedOperation::kBresenhamCircle, "bresenham-circle", "Bresenham circle",
     kBresenhamCircleColumns, A::kBresenhamCircle, A::kNone, kCircleArguments},
    {TracedOperation::kMichenerCircle, "michener-circle", "Michener circle", kMichenerCircleColumns,
     A::kMichenerCircle, A::kNone, kCircleArguments},
    {TracedOperation::kClippedLine, "clipped-line", "Clipped line", kClippedLineColumns,
     A::kClippedLine, A::kNone, kLineArguments},
    {TracedOperation::kFilledPolygon, "filled-polygon", "Filled polygon", kFilledPolygonColumns,
     A::kFilledPolygonVertex, A::kFilledPolygonClosing, kVertexArguments},
    {TracedOperation::kClippedPolygon, "clipped-polygon", "Clipped polygon", kClippedPolygonColumns,
     A::kClippedPolygonVertex, A::kClippedPolygonClosing, kVertexArguments},
    {TracedOperation::kFloodFill, "flood-fill", "4x fill", kFloodFillColumns, A::kFill4, A::kNone,
     "X Y"},
    {TracedOperation::kFilter, "filter", "3x3 filter", kFilterColumns, A::kFilter3x3, A::kNone,
     "MASK"},
};

std::string Int(std::int64_t value) { return std::to_string(value); }

std::string Point(std::int64_t x, std::int64_t y) { return "(" + Int(x) + ", " + Int(y) + ")"; }

// Points inside CSV values: no space, so that a list reads as one token each.
std::string CompactPoint(std::int64_t x, std::int64_t y) {
  return "(" + Int(x) + "," + Int(y) + ")";
}

std::string Joined(std::span<const int> values) {
  std::string text;
  for (int v : values) {
    if (!text.empty()) text += ' ';
    text += Int(v);
  }
  return text;
}

std::string ActiveEdgesText(std::span<const ActiveEdge> edges) {
  std::string text;
  for (const ActiveEdge& edge : edges) {
    if (!text.empty()) text += ' ';
    text += "(" + ShortestText(edge.x) + "," + ShortestText(edge.dx) + "," + Int(edge.yMax) + ")";
  }
  return text;
}

std::string_view SideName(VertexSide side) {
  switch (side) {
    case VertexSide::kOutside:
      return "out";
    case VertexSide::kOn:
      return "on";
    case VertexSide::kInside:
      break;
  }
  return "in";
}

// The rectangle window's boundaries in the order the clipper takes them.
std::string_view WindowEdgeName(int edge) {
  constexpr std::string_view kNames[] = {"left", "top", "right", "bottom"};
  return edge >= 0 && edge < 4 ? kNames[edge] : "edge";
}

// The clipper works on coordinates shifted by kClipOffset; the trace shows
// them as cell coordinates again.
std::string ClipVertex(float x, float y) {
  constexpr auto kOffset = static_cast<float>(kClipOffset);
  return "(" + ShortestText(x - kOffset) + "," + ShortestText(y - kOffset) + ")";
}

std::string PolygonClipText(const std::vector<PolygonClipStep>& passes) {
  std::string text;
  for (const PolygonClipStep& pass : passes) {
    if (!text.empty()) text += "; ";
    text += std::string(WindowEdgeName(pass.edge)) + ":";
    for (std::size_t i = 0; i < pass.inX.size(); ++i) {
      text +=
          " " + ClipVertex(pass.inX[i], pass.inY[i]) + " " + std::string(SideName(pass.inSide[i]));
    }
    text += " ->";
    for (std::size_t i = 0; i < pass.outX.size(); ++i)
      text += " " + ClipVertex(pass.outX[i], pass.outY[i]);
  }
  return text;
}

std::string ClipPassesText(const TraceContext& context) {
  std::string text;
  for (const ClipLinePass& pass : context.clipPasses) {
    if (!text.empty()) text += "; ";
    if (pass.exchanged) text += "swap ";
    text += OutcodeText(pass.code0) + " " + OutcodeText(pass.code1) + " " +
            std::string(BoundaryName(pass.boundary)) + " " + CompactPoint(pass.x0, pass.y0);
  }
  return text;
}

std::string PieceText(const TraceContext& context) {
  if (!context.clipResult || context.clipResult->outcome != ClipLineOutcome::kDrawn) return {};
  const ClipLineResult& r = *context.clipResult;
  return CompactPoint(r.x0, r.y0) + " " + CompactPoint(r.x1, r.y1);
}

std::string SpanText(const ScanFillRow& row) {
  return std::string(row.horizontalEdge ? "edge " : "") + Int(row.spanFirst) + ".." +
         Int(row.spanLast);
}

// The fill's columns: row, activeEdges, span, crossings, joined.
void AppendFillValues(std::vector<std::string>& values, const ScanFillRow* row) {
  if (row == nullptr) {
    values.insert(values.end(), 5, std::string());
    return;
  }
  values.push_back(Int(row->row));
  values.push_back(ActiveEdgesText(row->activeEdges));
  values.push_back(SpanText(*row));
  values.push_back(Joined(row->crossings));
  values.push_back(Joined(row->joined));
}

void AppendLineValues(std::vector<std::string>& values, const BresenhamLineStep* step) {
  values.push_back(step != nullptr ? Int(step->e) : std::string());
  values.push_back(step != nullptr ? std::string(step->minorStep ? "1" : "0") : std::string());
}

std::string CsvField(const std::string& value) {
  if (value.find_first_of(",\"\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string_view MinorAxis(bool swapped) { return swapped ? "x" : "y"; }

std::string DescribeBresenhamLine(const BresenhamLineStep& s) {
  if (s.pass == 0) {
    return "start cell; e = 2·minor - major = 2·" + Int(s.minor) + " - " + Int(s.major) + " = " +
           Int(s.e);
  }
  const std::int64_t tested = s.e - 2 * s.minor + (s.minorStep ? 2 * s.major : 0);
  const std::string axis(MinorAxis(s.swapped));
  if (s.minorStep) {
    return "e = " + Int(tested) + " ≥ 0: step " + axis + "; e becomes " + Int(tested) +
           " - 2·major + 2·minor = " + Int(s.e);
  }
  return "e = " + Int(tested) + " < 0: keep " + axis + "; e becomes " + Int(tested) +
         " + 2·minor = " + Int(s.e);
}

std::string DescribeIntensityLine(const IntensityLineStep& s) {
  if (s.major == 0) return "a single cell, at the lightest level 200";
  if (s.pass == 0) {
    return "start cell; e = 200·major = " + Int(s.e) +
           "; level = (200·minor / major) / 2 = " + Int(s.level);
  }
  const std::int64_t tested = s.e - 400 * s.minor + (s.minorStep ? 400 * s.major : 0);
  const std::string axis(MinorAxis(s.swapped));
  std::string text = "e = " + Int(tested);
  if (s.minorStep) {
    text += " ≥ threshold " + Int(s.threshold) + ": step " + axis + "; e becomes " + Int(tested) +
            " - 400·major + 400·minor = " + Int(s.e);
  } else {
    text += " < threshold " + Int(s.threshold) + ": keep " + axis + "; e becomes " + Int(tested) +
            " + 400·minor = " + Int(s.e);
  }
  return text + "; level = (e / major) / 2 = " + Int(s.level);
}

std::string DescribeDdaLine(const DdaLineStep& s, const CellWrite& w) {
  if (s.pass == 0) return "start cell " + Point(w.x, w.y);
  return "x = " + ShortestText(s.xRun) + ", y = " + ShortestText(s.yRun) + ": floors give " +
         Point(w.x, w.y) + "; then x += " + ShortestText(s.xInc) + ", y += " + ShortestText(s.yInc);
}

std::string OctantText(std::int64_t a, std::int64_t b, int octant) {
  constexpr std::string_view kPlaces[] = {
      "(cx + a, cy + b)", "(cx + b, cy + a)", "(cx + b, cy - a)", "(cx + a, cy - b)",
      "(cx - a, cy - b)", "(cx - b, cy - a)", "(cx - b, cy + a)", "(cx - a, cy + b)"};
  const std::string_view place = octant >= 1 && octant <= 8 ? kPlaces[octant - 1] : "";
  return "point (a, b) = " + Point(a, b) + ", octant " + Int(octant) + ": " + std::string(place);
}

std::string DescribeBresenhamCircle(const BresenhamCircleStep& s) {
  std::string text = OctantText(s.a, s.b, s.octant) + "; ";
  const std::string delta = "Δ = " + Int(s.delta);
  if (s.move == CircleMove::kNone) return text + "the diagonal point, after the loop; " + delta;
  const std::string move(1, static_cast<char>(s.move));
  if (s.delta < 0) {
    return text + delta + " < 0, δ = 2Δ + 2y - 1 = " + Int(s.decision) +
           (s.decision <= 0 ? " ≤ 0" : " > 0") + ": move " + move + " next";
  }
  if (s.delta > 0) {
    return text + delta + " > 0, δ′ = 2Δ - 2x - 1 = " + Int(s.decision) +
           (s.decision <= 0 ? " ≤ 0" : " > 0") + ": move " + move + " next";
  }
  return text + delta + ": move D next";
}

std::string DescribeMichenerCircle(const MichenerCircleStep& s) {
  std::string text = OctantText(s.a, s.b, s.octant) + "; ";
  if (s.final) return text + "the diagonal point, after the loop; d = " + Int(s.d);
  if (s.d < 0) {
    return text + "d = " + Int(s.d) +
           " < 0: keep y; d becomes d + 4x + 6 = " + Int(s.d + 4 * s.a + 6);
  }
  return text + "d = " + Int(s.d) +
         " ≥ 0: y - 1; d becomes d + 4(x - y) + 10 = " + Int(s.d + 4 * (s.a - s.b) + 10);
}

std::string DescribeScanFill(const ScanFillRow& row) {
  const std::string span = Int(row.spanFirst) + ".." + Int(row.spanLast);
  if (row.horizontalEdge) return "row " + Int(row.row) + ": a horizontal edge fills " + span;
  return "row " + Int(row.row) + ": edges cross at " + Joined(row.crossings) + "; fill the span " +
         span;
}

std::string DescribeFloodFill(const FloodFillStep& s, const CellWrite& w) {
  const std::string depth = "; depth " + Int(s.depth);
  switch (s.direction) {
    case FloodDirection::kSeed:
      return "the seed cell" + depth;
    case FloodDirection::kRight:
      return "a step right from " + Point(std::int64_t{w.x} - 1, w.y) + depth;
    case FloodDirection::kLeft:
      return "a step left from " + Point(std::int64_t{w.x} + 1, w.y) + depth;
    case FloodDirection::kUp:
      return "a step up from " + Point(w.x, std::int64_t{w.y} - 1) + depth;
    case FloodDirection::kDown:
      break;
  }
  return "the loop step down from " + Point(w.x, std::int64_t{w.y} + 1) +
         ", in the same invocation" + depth;
}

std::string DescribeFilter(const FilterCellStep& s) {
  const auto channel = [&](std::string_view name, int sum) {
    return std::string(name) + " " + Int(sum) + " / " + Int(s.divisor) + " = " +
           Int(sum / s.divisor);
  };
  return "mask " + Int(s.maskIndex) + ": " + channel("red", s.sumRed) + ", " +
         channel("green", s.sumGreen) + ", " + channel("blue", s.sumBlue);
}

constexpr std::string_view kBresenhamLineSteps[] = {
    "major = the longer of |dx| and |dy|, minor = the shorter; sx, sy: the step signs",
    "e = 2·minor - major; paint the start cell",
    "if e ≥ 0: step the minor axis, e = e - 2·major",
    "step the major axis, e = e + 2·minor; paint the cell",
};
constexpr std::string_view kDdaLineSteps[] = {
    "steps = max(|dx|, |dy|); paint the start cell",
    "xInc = dx / steps, yInc = dy / steps; start half a cell along the direction of travel",
    "paint (floor(x), floor(y))",
    "x = x + xInc, y = y + yInc",
};
constexpr std::string_view kIntensityLineSteps[] = {
    "e = 200·major, threshold = 400·major - 400·minor; paint the start cell at level "
    "(200·minor / major) / 2, 100 times the slope",
    "if e ≥ threshold: step the minor axis, e = e - 400·major",
    "step the major axis, e = e + 400·minor",
    "level = (e / major) / 2: 200 times the part of the cell's middle that lies behind the "
    "exact line, on the side the line steps away from (below a rising line), 100 where the line "
    "meets the centre; paint the cell in that grey",
};
constexpr std::string_view kBresenhamCircleSteps[] = {
    "x = 0, y = r, Δ = 2 - 2r",
    "plot (x, y) in all eight octants",
    "Δ < 0: δ = 2Δ + 2y - 1; δ ≤ 0 moves H, else D",
    "Δ > 0: δ′ = 2Δ - 2x - 1; δ′ ≤ 0 moves D, else V",
    "Δ = 0: move D",
    "H: x + 1; D: x + 1, y - 1; V: y - 1; then update Δ; go on while x < y",
    "after the loop, if x = y: plot the diagonal point",
};
constexpr std::string_view kMichenerCircleSteps[] = {
    "x = 0, y = r, d = 3 - 2r",     "plot (x, y) in all eight octants",
    "d < 0: d = d + 4x + 6",        "d ≥ 0: d = d + 4(x - y) + 10, y = y - 1",
    "x = x + 1; go on while x < y", "after the loop, if x = y: plot the diagonal point",
};
constexpr std::string_view kScanFillSteps[] = {
    "sort the vertices by row: the sorted vertex table",
    "at a vertex row, its edges join the active edge table; a horizontal edge is filled at once",
    "cross every active edge with the row, truncate, sort the crossings",
    "fill from crossing 1 to 2, 3 to 4, ...",
    "advance every edge by 1/slope; drop the edges whose last row is done",
};
constexpr std::string_view kFloodFillSteps[] = {
    "if the cell does not hold the region's colour, return",
    "paint the cell",
    "fill from the right neighbour",
    "fill from the left neighbour",
    "fill from the neighbour above",
    "step down to the neighbour below and repeat",
};
constexpr std::string_view kFilterSteps[] = {
    "for every cell with a full 3 x 3 neighbourhood in the grid",
    "weigh the nine cells with the mask; sum red, green and blue apart",
    "divide each sum by the divisor; the outer ring stays empty",
};

}  // namespace

AlgorithmSteps StepsOf(const StepState& state) {
  struct Steps {
    AlgorithmSteps operator()(std::monostate) const { return {}; }
    AlgorithmSteps operator()(const BresenhamLineStep&) const {
      return {"Bresenham line", kBresenhamLineSteps};
    }
    AlgorithmSteps operator()(const DdaLineStep&) const { return {"DDA line", kDdaLineSteps}; }
    AlgorithmSteps operator()(const IntensityLineStep&) const {
      return {"Intensity line", kIntensityLineSteps};
    }
    AlgorithmSteps operator()(const BresenhamCircleStep&) const {
      return {"Bresenham circle", kBresenhamCircleSteps};
    }
    AlgorithmSteps operator()(const MichenerCircleStep&) const {
      return {"Michener circle", kMichenerCircleSteps};
    }
    AlgorithmSteps operator()(const ScanFillRow&) const {
      return {"Scan-line fill", kScanFillSteps};
    }
    AlgorithmSteps operator()(const FloodFillStep&) const { return {"4x fill", kFloodFillSteps}; }
    AlgorithmSteps operator()(const FilterCellStep&) const { return {"3x3 filter", kFilterSteps}; }
  };
  return std::visit(Steps{}, state);
}

std::vector<int> LitSteps(const StepState& state) {
  struct Lit {
    std::vector<int> operator()(std::monostate) const { return {}; }
    std::vector<int> operator()(const BresenhamLineStep& s) const {
      if (s.pass == 0) return {1};
      return s.minorStep ? std::vector<int>{2, 3} : std::vector<int>{3};
    }
    std::vector<int> operator()(const DdaLineStep& s) const {
      return s.pass == 0 ? std::vector<int>{0} : std::vector<int>{2};
    }
    std::vector<int> operator()(const IntensityLineStep& s) const {
      if (s.pass == 0) return {0};
      return s.minorStep ? std::vector<int>{1, 2, 3} : std::vector<int>{2, 3};
    }
    std::vector<int> operator()(const BresenhamCircleStep& s) const {
      if (s.move == CircleMove::kNone) return {6};
      return {1, s.delta < 0 ? 2 : (s.delta > 0 ? 3 : 4)};
    }
    std::vector<int> operator()(const MichenerCircleStep& s) const {
      if (s.final) return {5};
      return {1, s.d < 0 ? 2 : 3};
    }
    std::vector<int> operator()(const ScanFillRow& s) const {
      return s.horizontalEdge ? std::vector<int>{1} : std::vector<int>{2, 3};
    }
    std::vector<int> operator()(const FloodFillStep& s) const {
      switch (s.direction) {
        case FloodDirection::kSeed:
          return {0, 1};
        case FloodDirection::kRight:
          return {2, 1};
        case FloodDirection::kLeft:
          return {3, 1};
        case FloodDirection::kUp:
          return {4, 1};
        case FloodDirection::kDown:
          break;
      }
      return {5, 1};
    }
    std::vector<int> operator()(const FilterCellStep&) const { return {1, 2}; }
  };
  return std::visit(Lit{}, state);
}

std::span<const TracedOperationInfo> TracedOperations() { return kOperations; }

const TracedOperationInfo& TracedInfoOf(TracedOperation operation) {
  for (const TracedOperationInfo& info : kOperations) {
    if (info.operation == operation) return info;
  }
  return kOperations[0];
}

std::optional<TracedOperation> TracedOperationNamed(std::string_view name) {
  for (const TracedOperationInfo& info : kOperations) {
    if (info.name == name) return info.operation;
  }
  return std::nullopt;
}

std::optional<TracedOperation> TracedOperationOf(Algorithm algorithm) {
  if (algorithm == Algorithm::kNone) return std::nullopt;
  for (const TracedOperationInfo& info : kOperations) {
    if (info.runs == algorithm || info.closes == algorithm) return info.operation;
  }
  return std::nullopt;
}

std::string OutcodeText(int code) {
  std::string text;
  for (int bit = 8; bit >= 1; bit /= 2) text += (code & bit) != 0 ? '1' : '0';
  return text;
}

std::string_view BoundaryName(ClipBoundary boundary) {
  switch (boundary) {
    case ClipBoundary::kLeft:
      return "left";
    case ClipBoundary::kRight:
      return "right";
    case ClipBoundary::kBelow:
      return "bottom";
    case ClipBoundary::kAbove:
      break;
  }
  return "top";
}

std::string_view DirectionName(FloodDirection direction) {
  switch (direction) {
    case FloodDirection::kSeed:
      return "seed";
    case FloodDirection::kRight:
      return "right";
    case FloodDirection::kLeft:
      return "left";
    case FloodDirection::kUp:
      return "up";
    case FloodDirection::kDown:
      break;
  }
  return "down";
}

std::string TraceCsvHeader(TracedOperation operation) {
  std::string header = "number,x,y,colour,inside";
  for (std::string_view column : TracedInfoOf(operation).columns) {
    header += ',';
    header += column;
  }
  return header + '\n';
}

std::vector<std::string> TraceValues(TracedOperation operation, const TracedWrite& write) {
  std::vector<std::string> values;
  const StepState& state = write.state;
  const auto* line = std::get_if<BresenhamLineStep>(&state);
  const auto* fill = std::get_if<ScanFillRow>(&state);
  static const TraceContext kNoContext;
  const TraceContext& context = write.context != nullptr ? *write.context : kNoContext;
  switch (operation) {
    case TracedOperation::kDdaLine:
      if (const auto* s = std::get_if<DdaLineStep>(&state)) {
        values = {ShortestText(s->xRun), ShortestText(s->yRun)};
      }
      break;
    case TracedOperation::kBresenhamLine:
      if (line != nullptr) AppendLineValues(values, line);
      break;
    case TracedOperation::kIntensityLine:
      if (const auto* s = std::get_if<IntensityLineStep>(&state)) {
        values = {Int(s->e), Int(s->level)};
      }
      break;
    case TracedOperation::kBresenhamCircle:
      if (const auto* s = std::get_if<BresenhamCircleStep>(&state)) {
        values = {Int(s->a), Int(s->b), Int(s->octant), Int(s->delta),
                  s->move == CircleMove::kNone ? std::string()
                                               : std::string(1, static_cast<char>(s->move))};
      }
      break;
    case TracedOperation::kMichenerCircle:
      if (const auto* s = std::get_if<MichenerCircleStep>(&state)) {
        values = {Int(s->a), Int(s->b), Int(s->octant), Int(s->d)};
      }
      break;
    case TracedOperation::kClippedLine:
      values = {ClipPassesText(context), PieceText(context)};
      AppendLineValues(values, line);
      break;
    case TracedOperation::kFilledPolygon:
    case TracedOperation::kClippedPolygon:
      values.push_back(line != nullptr ? "outline" : (fill != nullptr ? "fill" : ""));
      AppendLineValues(values, line);
      if (operation == TracedOperation::kClippedPolygon) {
        values.push_back(fill != nullptr ? PolygonClipText(context.polygonClip) : std::string());
      }
      AppendFillValues(values, fill);
      break;
    case TracedOperation::kFloodFill:
      if (const auto* s = std::get_if<FloodFillStep>(&state)) {
        values = {Int(s->depth), std::string(DirectionName(s->direction))};
      }
      break;
    case TracedOperation::kFilter:
      if (const auto* s = std::get_if<FilterCellStep>(&state)) {
        std::string neighbourhood;
        for (ColorRef c : s->neighbourhood) {
          if (!neighbourhood.empty()) neighbourhood += ' ';
          neighbourhood += HexColor(c);
        }
        values = {Joined(s->mask),  neighbourhood,   Int(s->sumRed),
                  Int(s->sumGreen), Int(s->sumBlue), Int(s->divisor)};
      }
      break;
  }
  // A write of another algorithm (none in the operations above) leaves its
  // columns empty rather than short.
  values.resize(TracedInfoOf(operation).columns.size());
  return values;
}

std::string TraceCsvLine(TracedOperation operation, const TracedWrite& write) {
  std::string line = Int(write.number) + ',' + Int(write.write.x) + ',' + Int(write.write.y) + ',' +
                     HexColor(write.write.color) + ',' +
                     (write.write.inside ? "inside" : "outside");
  for (const std::string& value : TraceValues(operation, write)) line += ',' + CsvField(value);
  return line + '\n';
}

std::string DescribeStep(const TracedWrite& write) {
  struct Describe {
    const CellWrite& w;
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const BresenhamLineStep& s) const { return DescribeBresenhamLine(s); }
    std::string operator()(const DdaLineStep& s) const { return DescribeDdaLine(s, w); }
    std::string operator()(const IntensityLineStep& s) const { return DescribeIntensityLine(s); }
    std::string operator()(const BresenhamCircleStep& s) const {
      return DescribeBresenhamCircle(s);
    }
    std::string operator()(const MichenerCircleStep& s) const { return DescribeMichenerCircle(s); }
    std::string operator()(const ScanFillRow& s) const { return DescribeScanFill(s); }
    std::string operator()(const FloodFillStep& s) const { return DescribeFloodFill(s, w); }
    std::string operator()(const FilterCellStep& s) const { return DescribeFilter(s); }
  };
  return std::visit(Describe{write.write}, write.state);
}

std::vector<std::string> DescribeClipPasses(const TraceContext& context) {
  std::vector<std::string> lines;
  for (const ClipLinePass& pass : context.clipPasses) {
    std::string text = "pass " + Int(pass.pass) + ": ";
    if (pass.exchanged) text += "(x0, y0) is inside, so the ends are exchanged; ";
    text += "outcodes " + OutcodeText(pass.code0) + " and " + OutcodeText(pass.code1) +
            "; move (x0, y0) onto the " + std::string(BoundaryName(pass.boundary)) +
            " edge: " + Point(pass.x0, pass.y0) + ", outcode " + OutcodeText(pass.newCode0);
    lines.push_back(std::move(text));
  }
  if (context.clipResult) {
    const ClipLineResult& r = *context.clipResult;
    switch (r.outcome) {
      case ClipLineOutcome::kDrawn:
        lines.push_back("both ends inside: draw the piece " + Point(r.x0, r.y0) + " to " +
                        Point(r.x1, r.y1) + " with the Bresenham line");
        break;
      case ClipLineOutcome::kRejected:
        lines.push_back("outcodes " + OutcodeText(r.code0) + " and " + OutcodeText(r.code1) +
                        " share a bit: both ends lie beyond one edge, nothing is drawn");
        break;
      case ClipLineOutcome::kFivePasses:
        lines.push_back("five passes without both ends inside: nothing is drawn");
        break;
    }
  }
  return lines;
}

StepTraceCollector::StepTraceCollector(RasterField& field, Sink sink)
    : field_(field), sink_(std::move(sink)) {
  field_.SetWriteObserver(this);
  field_.SetStepTraceObserver(this);
}

StepTraceCollector::~StepTraceCollector() {
  field_.SetWriteObserver(nullptr);
  field_.SetStepTraceObserver(nullptr);
}

void StepTraceCollector::OnCellWrite(int x, int y, ColorRef color) {
  // A write no report explains (an operation without a trace) has no state.
  static const StepState kNoState;
  Emit(x, y, color, reported_ ? state_ : kNoState);
  reported_ = false;
}

void StepTraceCollector::Emit(int x, int y, ColorRef color, const StepState& state) {
  TracedWrite write;
  write.number = ++number_;
  write.write = {x, y, color, StorageIndexOf(field_.size, x, y).has_value()};
  write.state = state;
  write.context = &context_;
  if (sink_) sink_(write);
}

void StepTraceCollector::OnScanFillStep(const ScanFillStep& step) {
  reported_ = true;
  // One report per write of a span: copy the tables once per span.
  if (const auto* row = std::get_if<ScanFillRow>(&state_)) {
    if (row->row == step.row && row->spanFirst == step.spanFirst &&
        row->spanLast == step.spanLast && row->horizontalEdge == step.horizontalEdge) {
      return;
    }
  }
  ScanFillRow row;
  row.row = step.row;
  row.spanFirst = step.spanFirst;
  row.spanLast = step.spanLast;
  row.horizontalEdge = step.horizontalEdge;
  row.activeEdges.assign(step.activeEdges.begin(), step.activeEdges.end());
  row.crossings.assign(step.crossings.begin(), step.crossings.end());
  if (!joined_.empty() && joinRow_ == step.row) row.joined = joined_;
  state_ = std::move(row);
}

void StepTraceCollector::OnClipLinePass(const ClipLinePass& pass) {
  context_.clipPasses.push_back(pass);
}

void StepTraceCollector::OnClipLineResult(const ClipLineResult& result) {
  context_.clipResult = result;
}

void StepTraceCollector::OnScanFillJoin(const ScanFillJoin& join) {
  joinRow_ = join.row;
  joined_.assign(join.vertices.begin(), join.vertices.end());
}

void StepTraceCollector::OnPolygonClipPass(const PolygonClipPass& pass) {
  PolygonClipStep step;
  step.edge = pass.edge;
  step.inX.assign(pass.inX.begin(), pass.inX.end());
  step.inY.assign(pass.inY.begin(), pass.inY.end());
  step.inSide.assign(pass.inSide.begin(), pass.inSide.end());
  step.outX.assign(pass.outX.begin(), pass.outX.end());
  step.outY.assign(pass.outY.begin(), pass.outY.end());
  context_.polygonClip.push_back(std::move(step));
}

void StepTraceCollector::OnFilterCell(const FilterCellStep& step) {
  Emit(step.x, step.y, step.result, StepState(step));
}

}  // namespace velnor
