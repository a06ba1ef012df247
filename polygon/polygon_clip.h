// ClipPolygon's working values (ReportStep, field/step_trace.h): one pass per
// boundary of the window, a step that writes nothing. The spans point into
// the clipper's own arrays, valid during the report only.
#pragma once

#include <cstdint>
#include <span>

// A vertex's side of a clipping boundary: what the transition index reads.
enum class VertexSide : std::uint8_t { kOutside = 0, kOn = 1, kInside = 2 };

struct PolygonClipPass {
  int edge = 0;  // 0 left, 1 top, 2 right, 3 bottom for the rectangle window
  std::span<const float> inX;
  std::span<const float> inY;
  std::span<const VertexSide> inSide;  // each input vertex against this boundary
  std::span<const float> outX;         // the polygon after this boundary
  std::span<const float> outY;
};
