/*
 * Explains a clipped line from three kinds of report. The clipping passes and their outcome write
 * no cell and join the trace's context, while the painted cells are explained by the shared
 * Bresenham line kind. Values takes its first two columns from that context and the last two from
 * the write's own step, so writes that share a context repeat the clipping columns. For a replay,
 * Overlays adds the regions around the clip rectangle and the outcodes of the line's two ends.
 */
#include "teaching/algorithms/clipped_line.h"

#include <algorithm>
#include <string_view>

#include "polygon/clipped_line.h"
#include "raster/bresenham_line.h"
#include "teaching/algorithm_teaching.h"
#include "teaching/algorithms/bresenham_line.h"
#include "teaching/algorithms/step_text.h"
#include "teaching/structure_overlays.h"

namespace velnor {

namespace {

using step_text::CompactPoint;
using step_text::Int;
using step_text::Point;

// "0101": the four outcode bits, above, below, right, left.
std::string OutcodeText(int code) {
  std::string text;
  // Goes from the highest bit to the lowest and keeps leading zeros: code 9 is 8 + 1 and reads
  // 1001, above and left.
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
    // Leaves through the return after the switch, so every path gives a name. With no default, a
    // compiler can still warn of an enumerator that has no case.
    case ClipBoundary::kAbove:
      break;
  }
  return "top";
}

std::string DescribePass(const ClipLinePass& pass, const CellWrite&) {
  std::string text = "pass " + Int(pass.pass) + ": ";
  if (pass.exchanged) text += "(x0, y0) is inside, so the ends are exchanged; ";
  // The text follows the order of the pass: the two outcodes first, then the point after its move
  // with its new outcode.
  return text + "outcodes " + OutcodeText(pass.code0) + " and " + OutcodeText(pass.code1) +
         "; move (x0, y0) onto the " + std::string(BoundaryName(pass.boundary)) +
         " edge: " + Point(pass.x0, pass.y0) + ", outcode " + OutcodeText(pass.newCode0);
}

std::string DescribeResult(const ClipLineResult& r, const CellWrite&) {
  switch (r.outcome) {
    case ClipLineOutcome::kDrawn:
      return "both ends inside: draw the piece " + Point(r.x0, r.y0) + " to " + Point(r.x1, r.y1) +
             " with the Bresenham line";
    case ClipLineOutcome::kRejected:
      // With 1001 and 0001, for example, the shared bit is the left one: the whole line lies left
      // of the window, so no part of it can be visible.
      return "outcodes " + OutcodeText(r.code0) + " and " + OutcodeText(r.code1) +
             " share a bit: both ends lie beyond one edge, nothing is drawn";
    case ClipLineOutcome::kFivePasses:
      break;
  }
  return "five passes without both ends inside: nothing is drawn";
}

constinit const StepKind kPassKind = ContextStepKind<ClipLinePass, DescribePass>();
constinit const StepKind kResultKind = ContextStepKind<ClipLineResult, DescribeResult>();

// --- Columns -------------------------------------------------------------------

constexpr std::string_view kColumns[] = {"passes", "piece", "e", "minorStep"};

// Puts all the passes into one CSV value, parted by semicolons. A pass that exchanged the ends and
// had codes 1 and 0 begins with "swap 0001 0000 left", followed by the moved point. A context
// without passes gives an empty text.
std::string PassesText(const TraceContext& context) {
  std::string text;
  for (const ClipLinePass* pass : context.All<ClipLinePass>()) {
    if (!text.empty()) text += "; ";
    if (pass->exchanged) text += "swap ";
    text += OutcodeText(pass->code0) + " " + OutcodeText(pass->code1) + " " +
            std::string(BoundaryName(pass->boundary)) + " " + CompactPoint(pass->x0, pass->y0);
  }
  return text;
}

std::string PieceText(const TraceContext& context) {
  const ClipLineResult* r = context.Last<ClipLineResult>();
  // Only a drawn outcome has a piece; for the others the column stays empty, whatever ends the
  // result holds.
  if (r == nullptr || r->outcome != ClipLineOutcome::kDrawn) return {};
  return CompactPoint(r->x0, r->y0) + " " + CompactPoint(r->x1, r->y1);
}

std::vector<std::string> Values(const TracedWrite& write) {
  // Stands in when a write has no context, so that both text functions need no null test and give
  // empty columns.
  static const TraceContext kNoContext;
  const TraceContext& context = write.context != nullptr ? *write.context : kNoContext;
  std::vector<std::string> values{PassesText(context), PieceText(context)};
  AppendBresenhamLineValues(values, write.state.As<BresenhamLineStep>());
  return values;
}

// --- Overlays ------------------------------------------------------------------

constexpr long long kFarAway = 1LL << 40;  // beyond any grid: an open side of a region

// The clip window's nine regions, each with its outcode.
void AppendClipRegions(std::vector<Overlay>& overlays, const ClipRectangle& clip,
                       FieldLayout layout) {
  struct Band {
    long long low, high;
    int code;
  };
  // Column codes use bits 1 and 2, row codes bits 4 and 8, so joining them with | never mixes the
  // two. The 1LL makes the sums long long, so an edge at the limit of int does not overflow.
  const Band columns[] = {
      {-kFarAway, clip.left - 1LL, 1}, {clip.left, clip.right, 0}, {clip.right + 1LL, kFarAway, 2}};
  // Cell y grows upwards. For bottom -2 and top 3 the bands are 4 and up, -2 to 3, and -3 and
  // down.
  const Band rows[] = {
      {clip.top + 1LL, kFarAway, 8}, {clip.bottom, clip.top, 0}, {-kFarAway, clip.bottom - 1LL, 4}};
  for (const Band& row : rows) {
    for (const Band& column : columns) {
      // Cuts an open side to the grid's border, which also brings kFarAway into the range of int
      // before the cast.
      const auto clampCell = [&](long long v) {
        return static_cast<int>(
            std::clamp<long long>(v, LowestCell(layout.size), HighestCell(layout.size)));
      };
      // The middle band is empty when the rectangle's edges are crossed, left beyond right or
      // bottom beyond top.
      if (column.low > column.high || row.low > row.high) continue;
      // Must come before the clamping. On a grid of cells -5 to 5, a band from 8 upwards would be
      // clamped to cell 5 and drawn over cells that are not in it.
      if (column.high < LowestCell(layout.size) || column.low > HighestCell(layout.size) ||
          row.high < LowestCell(layout.size) || row.low > HighestCell(layout.size)) {
        continue;
      }
      const std::optional<PixelBox> box =
          CellRangeBox(layout, clampCell(column.low), clampCell(row.low), clampCell(column.high),
                       clampCell(row.high));
      if (!box) continue;
      Overlay region{OverlayKind::kClipRegion, *box, 0, kClipRegionColor, {}, {}};
      region.text = OutcodeText(column.code | row.code);
      overlays.push_back(std::move(region));
    }
  }
}

// Each end of the line with its outcode.
void AppendOutcodes(std::vector<Overlay>& overlays, const OperationRecord& record,
                    const ClipRectangle& clip, FieldLayout layout) {
  const auto* line = std::get_if<Line>(&record.operation().input);
  if (line == nullptr) return;
  for (const Cell end : {Cell{line->x0, line->y0}, Cell{line->x1, line->y1}}) {
    const std::optional<PixelBox> box = CellRangeBox(layout, end.x, end.y, end.x, end.y);
    if (!box) continue;
    Overlay code{OverlayKind::kOutcode, *box, 0, kOutcodeColor, {}, {}};
    // Worked out from the operation's own ends, not from the passes, so an end that clipping moved
    // still shows the outcode of where it started.
    code.text = OutcodeText(OutcodeOf(end.x, end.y, clip));
    overlays.push_back(std::move(code));
  }
}

void Overlays(const OverlayScene& scene, std::vector<Overlay>& overlays) {
  // Both calls take the clip rectangle from the trace's inputs, so the regions and the ends' codes
  // agree with each other.
  AppendClipRegions(overlays, scene.trace.inputs.clip, scene.layout);
  AppendOutcodes(overlays, scene.record, scene.trace.inputs.clip, scene.layout);
}

constexpr const StepKind* kKinds[] = {&kPassKind, &kResultKind, &kBresenhamLineKind};

}  // namespace

std::vector<std::string> DescribeClipPasses(const TraceContext& context) {
  std::vector<std::string> lines;
  for (const ClipLinePass* pass : context.All<ClipLinePass>()) {
    // Uses the same functions as the kinds, so a pass reads the same wherever it is told. The
    // empty write will do because neither function reads it.
    lines.push_back(DescribePass(*pass, {}));
  }
  if (const ClipLineResult* result = context.Last<ClipLineResult>()) {
    lines.push_back(DescribeResult(*result, {}));
  }
  return lines;
}

extern const AlgorithmTeaching kClippedLineTeaching;
constinit const AlgorithmTeaching kClippedLineTeaching{
    .algorithm = Algorithm::kClippedLine,
    .commandName = "clipped-line",
    .title = "Clipped line",
    .columns = kColumns,
    .values = Values,
    .kinds = kKinds,
    .overlays = Overlays,
};

}  // namespace velnor
