/*
 * Records which span each write of a scan-line fill belongs to, with the tables the span was
 * filled from, and shows it as text, columns and overlays. Two kinds work together: CollectJoin
 * puts the vertices of an event row into the context, and CollectSpan picks them up for spans of
 * that row. The join must therefore be reported before the first span of its row. The tables are
 * copied once a span, and the later writes of the span point back to the same state.
 */
#include "teaching/algorithms/scan_fill.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "field/clamp_to_int.h"
#include "teaching/algorithm_teaching.h"
#include "teaching/algorithms/step_text.h"
#include "teaching/shortest_text.h"
#include "teaching/structure_overlays.h"

namespace velnor {

namespace {

using step_text::Int;
using step_text::Joined;

// The vertices that joined the table at one event row, as the context keeps them.
struct ScanFillJoined {
  int row = 0;
  std::vector<int> vertices;
};

constexpr std::string_view kSteps[] = {
    "sort the vertices by row: the sorted vertex table",
    "at a vertex row, its edges join the active edge table; a horizontal edge is filled at once",
    "cross every active edge with the row, truncate, sort the crossings",
    "fill from crossing 1 to 2, 3 to 4, ...",
    "advance every edge by 1/slope; drop the edges whose last row is done",
};

// A horizontal edge is filled when its vertices join the table, without crossings, so it lights
// that step alone.
std::vector<int> Lit(const ScanFillRow& s) {
  return s.horizontalEdge ? std::vector<int>{1} : std::vector<int>{2, 3};
}

std::string Describe(const ScanFillRow& row, const CellWrite&) {
  const std::string span = Int(row.spanFirst) + ".." + Int(row.spanLast);
  if (row.horizontalEdge) return "row " + Int(row.row) + ": a horizontal edge fills " + span;
  return "row " + Int(row.row) + ": edges cross at " + Joined(row.crossings) + "; fill the span " +
         span;
}

// horizontalEdge counts too: an edge and a pair of crossings can fill the same cells of one row,
// and are told apart here.
bool SameSpan(const ScanFillRow& x, const ScanFillRow& y) {
  return x.row == y.row && x.spanFirst == y.spanFirst && x.spanLast == y.spanLast &&
         x.horizontalEdge == y.horizontalEdge;
}

// Two scan-fill writes of one span share their state.
bool Shares(const StepState& last, const StepState& next) {
  const auto* x = last.As<ScanFillRow>();
  const auto* y = next.As<ScanFillRow>();
  return x != nullptr && y != nullptr && SameSpan(*x, *y) &&
         x->activeEdges.size() == y->activeEdges.size();
}

// One report per write of a span: the tables are copied once per span.
void CollectSpan(const StepKind& kind, StepTraceCollector& collector, const void* report) {
  const auto& step = *static_cast<const ScanFillStep*>(report);
  ScanFillRow row;
  row.row = step.row;
  row.spanFirst = step.spanFirst;
  row.spanLast = step.spanLast;
  row.horizontalEdge = step.horizontalEdge;
  // Compared before any table is copied. If a span covers 3..9 on row 5, its first write copies
  // the tables and the other six only repeat the explanation.
  if (const auto* last = collector.lastExplained().As<ScanFillRow>();
      last != nullptr && SameSpan(*last, row)) {
    collector.ExplainAgain();
    return;
  }
  row.activeEdges.assign(step.activeEdges.begin(), step.activeEdges.end());
  row.crossings.assign(step.crossings.begin(), step.crossings.end());
  // Only the latest join is looked at, and only if it is of this row; otherwise joined stays
  // empty, as on a row where no vertex lies.
  if (const auto* join = collector.context().Last<ScanFillJoined>();
      join != nullptr && join->row == step.row) {
    row.joined = join->vertices;
  }
  collector.Explain(StepState(kind, std::move(row)));
}

// The vertices are copied, as the report only points at them.
void CollectJoin(const StepKind& kind, StepTraceCollector& collector, const void* report) {
  const auto& join = *static_cast<const ScanFillJoin*>(report);
  collector.AddContext(
      StepState(kind, ScanFillJoined{join.row, {join.vertices.begin(), join.vertices.end()}}));
}

constexpr StepKind SpanKind() {
  // The fill reports a ScanFillStep, but the trace keeps a ScanFillRow: reports names the type
  // CollectSpan casts to, value the one that Lit, Describe and Shares read.
  StepKind kind;
  kind.reports = &stepTypeOf<ScanFillStep>;
  kind.value = StepValueOpsOf<ScanFillRow>();
  kind.collect = CollectSpan;
  kind.title = "Scan-line fill";
  kind.steps = kSteps;
  kind.lit = LitAs<ScanFillRow, Lit>;
  kind.describe = DescribeAs<ScanFillRow, Describe>;
  kind.shares = Shares;
  return kind;
}

// Only collected, never shown as a step of its own, so it has no title, steps or description.
constexpr StepKind JoinKind() {
  StepKind kind;
  kind.reports = &stepTypeOf<ScanFillJoin>;
  kind.value = StepValueOpsOf<ScanFillJoined>();
  kind.collect = CollectJoin;
  return kind;
}

// Each edge is one token without blanks, such as "(2.5,0.5,10)", and a blank parts the edges, so
// the list can be split again.
std::string ActiveEdgesText(const std::vector<ActiveEdge>& edges) {
  std::string text;
  for (const ActiveEdge& edge : edges) {
    if (!text.empty()) text += ' ';
    text += "(" + ShortestText(edge.x) + "," + ShortestText(edge.dx) + "," + Int(edge.yMax) + ")";
  }
  return text;
}

std::string SpanText(const ScanFillRow& row) {
  return std::string(row.horizontalEdge ? "edge " : "") + Int(row.spanFirst) + ".." +
         Int(row.spanLast);
}

}  // namespace

constinit const StepKind kScanFillKind = SpanKind();
constinit const StepKind kScanFillJoinKind = JoinKind();

void AppendScanFillValues(std::vector<std::string>& values, const ScanFillRow* row) {
  if (row == nullptr) {
    // Must equal the number of values pushed below, or rows without a fill would have fewer
    // columns.
    values.insert(values.end(), 5, std::string());
    return;
  }
  values.push_back(Int(row->row));
  values.push_back(ActiveEdgesText(row->activeEdges));
  values.push_back(SpanText(*row));
  values.push_back(Joined(row->crossings));
  values.push_back(Joined(row->joined));
}

void AppendScanRowOverlays(std::vector<Overlay>& overlays, const ScanFillRow& row,
                           FieldLayout layout) {
  // A span without a box in this layout is left out; the edges are still added.
  if (const std::optional<PixelBox> span =
          CellRangeBox(layout, row.spanFirst, row.row, row.spanLast, row.row)) {
    overlays.push_back({OverlayKind::kSpan, *span, 0, kSpanColor, {}, {}});
  }
  for (const ActiveEdge& edge : row.activeEdges) {
    Overlay line{OverlayKind::kActiveEdge, {}, 0, kActiveEdgeColor, {}, {}};
    // Follows the edge from the current row up to yMax. With x 2.5, dx 0.5, row 4 and yMax 10 it
    // ends at 2.5 + 0.5 * 6 = 5.5. The product is taken in double to lose less than float would.
    const double top = edge.x + static_cast<double>(edge.dx) * (edge.yMax - row.row);
    line.points = {CellCentre(layout, edge.x, row.row), CellCentre(layout, top, edge.yMax)};
    // The crossing is the edge's x truncated, as the fill takes it.
    const int crossing = ClampToInt(static_cast<long long>(std::trunc(edge.x)));
    // The box marks the crossing cell. Without one the line is still added, with its box left
    // empty.
    if (const auto box = CellRangeBox(layout, crossing, row.row, crossing, row.row))
      line.box = *box;
    overlays.push_back(std::move(line));
  }
}

}  // namespace velnor
