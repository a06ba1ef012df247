#include "polygon/polygon_input.h"

#include <cstdint>

PolygonInput::PolygonInput(RasterField& field) : field_(field) {}

void PolygonInput::Restore(VertexList& list, const PolygonVertex* vertices, int count) {
  list.count = count < 0 ? 0 : (count > kMaxPolygonVertices ? kMaxPolygonVertices : count);
  for (int i = 0; i < list.count; ++i) list.vertices[i] = vertices[i];
}

void PolygonInput::RestoreFilledPolygon(const PolygonVertex* vertices, int count) {
  Restore(filled_, vertices, count);
}

void PolygonInput::RestoreClippedPolygon(const PolygonVertex* vertices, int count) {
  Restore(clipped_, vertices, count);
}

bool PolygonInput::AddOutlineVertex(VertexList& list, int x, int y, ColorRef color, int close) {
  if (list.count < kMaxPolygonVertices) {
    list.vertices[list.count] = {x, y};
    if (list.count > 0) {
      const PolygonVertex& previous = list.vertices[list.count - 1];
      field_.DrawLineBresenham(previous.x, previous.y, x, y, color);
    }
    ++list.count;
  }
  if (close == 0) return false;
  const PolygonVertex& first = list.vertices[0];
  const PolygonVertex& last = list.vertices[list.count - 1];
  field_.DrawLineBresenham(first.x, first.y, last.x, last.y, color);
  return true;
}

void PolygonInput::AddFilledPolygonVertex(int x, int y, ColorRef color, int close) {
  if (!AddOutlineVertex(filled_, x, y, color, close)) return;
  // The fill reads vertex i at index i, from 1.
  float xs[kMaxPolygonVertices + 1] = {};
  float ys[kMaxPolygonVertices + 1] = {};
  for (int i = 1; i <= filled_.count; ++i) {
    xs[i] = static_cast<float>(filled_.vertices[i - 1].x);
    ys[i] = static_cast<float>(filled_.vertices[i - 1].y);
  }
  field_.ScanFillPolygon(xs, ys, color, filled_.count);
  filled_.count = 0;
}

void PolygonInput::AddClippedPolygonVertex(int x, int y, ColorRef color, int close) {
  if (!AddOutlineVertex(clipped_, x, y, color, close)) return;
  const int count = clipped_.count;
  clipped_.count = 0;

  // The clipper's input pair, vertex i at index i - 1, shifted like the
  // window. It also holds passes 1 and 3, so it is sized for the largest
  // polygon the clipper can write; the output pair, which gets passes 0 and
  // 2 and the result from index 1 on, likewise, plus the fill's unused
  // index 0.
  float inX[kMaxClippedVertices] = {};
  float inY[kMaxClippedVertices] = {};
  float outX[kMaxClippedVertices + 1] = {};
  float outY[kMaxClippedVertices + 1] = {};
  for (int i = 0; i < count; ++i) {
    // Shifted as integers in 64 bits, then converted: no int overflow.
    inX[i] = static_cast<float>(std::int64_t{clipped_.vertices[i].x} + kClipOffset);
    inY[i] = static_cast<float>(std::int64_t{clipped_.vertices[i].y} + kClipOffset);
  }

  if (field_.clipLeft == field_.clipRight) return;  // no clip rectangle
  field_.SetClipWindow();
  const int result = field_.ClipPolygon(count, inX, inY, outX + 1, outY + 1);
  if (result < 1) return;  // nothing inside, fewer than three vertices, or no window
  constexpr auto kOffset = static_cast<float>(kClipOffset);
  for (int i = 1; i <= result; ++i) {
    outX[i] -= kOffset;
    outY[i] -= kOffset;
  }
  // Only what lies inside the rectangle is filled, to the last cell.
  field_.ScanFillPolygonInside(outX, outY, color, result, field_.clipLeft, field_.clipTop,
                               field_.clipRight, field_.clipBottom);
}
