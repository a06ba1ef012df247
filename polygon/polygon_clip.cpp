#include "polygon/polygon_clip.h"

#include <memory>
#include <new>
#include <span>
#include <utility>

#include "field/raster_field.h"
#include "field/step_trace.h"

namespace {

// A vertex's side of an edge line, valued as it enters the transition index.
enum EdgeSide : int { kOutside = 0, kOn = 1, kInside = 2 };

EdgeSide SideOf(float d) { return d < 0 ? kOutside : (d == 0 ? kOn : kInside); }

// Tells a step-trace observer one pass: the input with each vertex's side of
// the boundary, and the polygon the pass made. The sides are worked out again
// exactly as the pass does; a polygon too large to note them for is not told.
void TellClipPass(StepTraceObserver& trace, int e, const float* pointX, const float* pointY,
                  const float* normalX, const float* normalY, int n, const float* inX,
                  const float* inY, int count, const float* outX, const float* outY) {
  const auto inCount = static_cast<std::size_t>(n > 0 ? n : 0);
  const auto outCount = static_cast<std::size_t>(count > 0 ? count : 0);
  std::unique_ptr<VertexSide[]> sides(new (std::nothrow) VertexSide[inCount > 0 ? inCount : 1]);
  if (sides == nullptr) return;
  for (std::size_t i = 0; i < inCount; ++i) {
    const float d = (inX[i] - pointX[e]) * normalX[e] + (inY[i] - pointY[e]) * normalY[e];
    sides[i] = static_cast<VertexSide>(SideOf(d));
  }
  ReportStep<PolygonClipPass>(
      trace, {e, std::span<const float>(inX, inCount), std::span<const float>(inY, inCount),
              std::span<const VertexSide>(sides.get(), inCount),
              std::span<const float>(outX, outCount), std::span<const float>(outY, outCount)});
}

}  // namespace

int RasterField::ClipPolygonEdge(int e, int n, const float* inX, const float* inY, float* outX,
                                 float* outY) {
  if (n <= 0 || e < 0 || e >= clipEdgeCount || clipPointX == nullptr || clipPointY == nullptr ||
      clipNormalX == nullptr || clipNormalY == nullptr) {
    return 0;
  }
  const float ax = clipPointX[e];
  const float ay = clipPointY[e];
  const float nx = clipNormalX[e];
  const float ny = clipNormalY[e];
  // Signed distance along the (unscaled) inward normal, held as a float.
  const auto distance = [&](float x, float y) -> float { return (x - ax) * nx + (y - ay) * ny; };

  const float firstX = inX[0];
  const float firstY = inY[0];
  const float firstD = distance(firstX, firstY);
  float px = firstX;
  float py = firstY;
  float pd = firstD;
  EdgeSide ps = SideOf(firstD);
  int k = 0;

  // n further steps: vertices 1..n-1, then vertex 0 again for the closing edge.
  for (int step = 1; step <= n; ++step) {
    const bool closing = step == n;
    const float qx = closing ? firstX : inX[step];
    const float qy = closing ? firstY : inY[step];
    const float qd = closing ? firstD : distance(qx, qy);
    const EdgeSide qs = SideOf(qd);
    const auto writeIntersection = [&] {
      // Only between an inside and an outside vertex, so pd != qd.
      const float t = pd / (pd - qd);
      outX[k] = px + t * (qx - px);
      outY[k] = py + t * (qy - py);
      ++k;
    };
    switch (qs + 3 * ps) {
      case 2:  // outside to inside: the crossing, then Q
        writeIntersection();
        [[fallthrough]];
      case 1:  // outside to on
      case 4:  // on to on
      case 5:  // on to inside
      case 7:  // inside to on
      case 8:  // inside to inside
        outX[k] = qx;
        outY[k] = qy;
        ++k;
        break;
      case 6:  // inside to outside: the crossing only
        writeIntersection();
        break;
      default:  // 0 outside to outside, 3 on to outside: an on vertex is its own crossing
        break;
    }
    px = qx;
    py = qy;
    pd = qd;
    ps = qs;
  }
  return k;
}

int RasterField::ClipPolygon(int n, float* inX, float* inY, float* outX, float* outY) {
  if (n < 3) return -1;
  if (clipEdgeCount < 3) return -2;
  // Each pass reads one buffer pair and writes the other; the caller's input
  // pair doubles as the second work buffer.
  float* sourceX = inX;
  float* sourceY = inY;
  float* targetX = outX;
  float* targetY = outY;
  int count = n;
  for (int e = 0; e < clipEdgeCount; ++e) {
    const int inCount = count;
    count = ClipPolygonEdge(e, count, sourceX, sourceY, targetX, targetY);
    if (stepTrace_ != nullptr && clipPointX != nullptr && clipPointY != nullptr &&
        clipNormalX != nullptr && clipNormalY != nullptr) {
      TellClipPass(*stepTrace_, e, clipPointX, clipPointY, clipNormalX, clipNormalY, inCount,
                   sourceX, sourceY, count, targetX, targetY);
    }
    std::swap(sourceX, targetX);
    std::swap(sourceY, targetY);
  }
  // After an even number of passes the result stands in the input pair.
  if (sourceX != outX) {
    for (int i = 0; i < count; ++i) {
      outX[i] = inX[i];
      outY[i] = inY[i];
    }
  }
  return count;
}
