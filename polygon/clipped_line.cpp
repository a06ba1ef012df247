#include "polygon/clipped_line.h"

#include <cstdint>
#include <utility>

#include "field/raster_field.h"
#include "field/step_trace.h"
#include "polygon/truncate_toward_zero.h"

namespace {

// Outcode bits. Right is tested only when left is clear, above only when
// below is clear, so at most one bit of each pair is set.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kBelow = 4;
constexpr int kAbove = 8;

// The rectangle's bounds are inclusive: a point on the border is inside.
int Outcode(const RasterField& field, int x, int y) {
  int code = 0;
  if (x < field.clipLeft) {
    code |= kLeft;
  } else if (x > field.clipRight) {
    code |= kRight;
  }
  if (y < field.clipBottom) {
    code |= kBelow;
  } else if (y > field.clipTop) {
    code |= kAbove;
  }
  return code;
}

// One move of an endpoint: coordinate + (edge - other coordinate) x slope.
// The difference is taken in 64 bits (an int difference can overflow), the
// product and the sum are formed in double, and the truncation saturates.
int MoveCoordinate(int coordinate, int edge, int other, float slope) {
  const std::int64_t difference = std::int64_t{edge} - other;
  return TruncateTowardZero(static_cast<double>(difference) * static_cast<double>(slope) +
                            static_cast<double>(coordinate));
}

// The clipping loop; kTraced: a step-trace observer is told each pass that
// moves an end point and the outcome before the piece is drawn.
template <bool kTraced>
void ClipAndDraw(RasterField& field, int x0, int y0, int x1, int y1, ColorRef color) {
  [[maybe_unused]] StepTraceObserver* const trace = field.stepTraceObserver();
  [[maybe_unused]] const auto tellOutcome = [&](ClipLineOutcome outcome, int passes, int code0,
                                                int code1) {
    ReportStep<ClipLineResult>(*trace, {outcome, passes, code0, code1, x0, y0, x1, y1});
  };
  int code0 = Outcode(field, x0, y0);
  int code1 = Outcode(field, x1, y1);

  // Both slopes are single-precision quotients of the original differences,
  // formed once: moves and the exchange of the endpoints never refresh them.
  // An unused slope stays 0; a vertical line never moves at the left or
  // right edge, a horizontal one never at the bottom or top.
  const std::int64_t dx = std::int64_t{x1} - x0;
  const std::int64_t dy = std::int64_t{y1} - y0;
  const float m = dx != 0 ? static_cast<float>(dy) / static_cast<float>(dx) : 0.0f;
  const float k = dy != 0 ? static_cast<float>(dx) / static_cast<float>(dy) : 0.0f;

  // Truncation can leave a moved endpoint just outside another edge; near a
  // corner it may then jump between two edges for ever, so five moves is the
  // limit, after which the segment counts as invisible.
  for (int pass = 0; pass < 5; ++pass) {
    if ((code0 & code1) != 0) {  // both beyond the same edge
      if constexpr (kTraced) tellOutcome(ClipLineOutcome::kRejected, pass, code0, code1);
      return;
    }
    [[maybe_unused]] bool exchanged = false;
    if (code0 == 0) {
      if (code1 == 0) {
        if constexpr (kTraced) tellOutcome(ClipLineOutcome::kDrawn, pass, code0, code1);
        field.DrawLineBresenham(x0, y0, x1, y1, color);
        return;
      }
      // (x0, y0) is always the endpoint that moves, so the outside one takes
      // its place; the visible piece is then drawn from that end.
      std::swap(x0, x1);
      std::swap(y0, y1);
      code0 = code1;
      code1 = 0;
      if constexpr (kTraced) exchanged = true;
    }
    [[maybe_unused]] ClipBoundary boundary = ClipBoundary::kLeft;
    if ((code0 & kLeft) != 0) {
      y0 = MoveCoordinate(y0, field.clipLeft, x0, m);
      x0 = field.clipLeft;
      if constexpr (kTraced) boundary = ClipBoundary::kLeft;
    } else if ((code0 & kRight) != 0) {
      y0 = MoveCoordinate(y0, field.clipRight, x0, m);
      x0 = field.clipRight;
      if constexpr (kTraced) boundary = ClipBoundary::kRight;
    } else if ((code0 & kBelow) != 0) {
      x0 = MoveCoordinate(x0, field.clipBottom, y0, k);
      y0 = field.clipBottom;
      if constexpr (kTraced) boundary = ClipBoundary::kBelow;
    } else {
      x0 = MoveCoordinate(x0, field.clipTop, y0, k);
      y0 = field.clipTop;
      if constexpr (kTraced) boundary = ClipBoundary::kAbove;
    }
    [[maybe_unused]] const int movedCode = code0;
    code0 = Outcode(field, x0, y0);
    if constexpr (kTraced) {
      ReportStep<ClipLinePass>(*trace,
                               {pass + 1, exchanged, movedCode, code1, boundary, x0, y0, code0});
    }
  }
  if constexpr (kTraced) tellOutcome(ClipLineOutcome::kFivePasses, 5, code0, code1);
}

}  // namespace

void RasterField::DrawClippedLine(int x0, int y0, int x1, int y1, ColorRef color) {
  if (stepTrace_ != nullptr) {
    ClipAndDraw<true>(*this, x0, y0, x1, y1, color);
  } else {
    ClipAndDraw<false>(*this, x0, y0, x1, y1, color);
  }
}
