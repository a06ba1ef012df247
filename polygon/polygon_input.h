// The two polygon tools: each collects its polygon vertex by vertex, draws
// the outline while it grows and fills it when the user closes it. "Filled
// polygon" fills the polygon as entered; "Clipped polygon" clips it against
// the clip rectangle first and fills only what lies inside, while its
// outline stays whole.
#pragma once

#include "field/raster_field.h"

// One entered vertex, in cell coordinates.
struct PolygonVertex {
  int x = 0;
  int y = 0;
};

// The room of each vertex list.
inline constexpr int kMaxPolygonVertices = 35;

// The most vertices one clipping pass can give from n: a vertex is written
// per inside or on vertex, plus one crossing per change from outside to
// inside and one per change back. With k outside vertices in r runs around
// the polygon (r <= k and r <= n - k), that is at most (n - k) + 2r, whose
// largest value over k is n + n/2 (alternating sides).
constexpr int ClipPassBound(int n) { return n + n / 2; }

// The rectangle window clips in four passes: 35 -> 52 -> 78 -> 117 -> 175.
inline constexpr int kMaxClippedVertices =
    ClipPassBound(ClipPassBound(ClipPassBound(ClipPassBound(kMaxPolygonVertices))));
static_assert(kMaxClippedVertices < kFillTableSize,
              "every clipped polygon must fit the scan-line fill's tables");

class PolygonInput {
 public:
  explicit PolygonInput(RasterField& field);

  // Adds (x, y) to the list, drawing the edge from the previous vertex in
  // `color`; with close != 0 also draws the closing edge from the first
  // vertex, fills in `color` and empties the list, whatever the outcome.
  //
  // A full list (kMaxPolygonVertices) takes no further vertex: a non-closing
  // call then stores and draws nothing, and a closing call closes the
  // polygon with the vertices it has, its closing edge running from the
  // first to the last stored vertex. The shell can warn with ...Full().
  void AddFilledPolygonVertex(int x, int y, ColorRef color, int close);
  // As above, and the closing fills only what lies inside the clip rectangle
  // (nothing while clipLeft == clipRight, that is without a rectangle).
  void AddClippedPolygonVertex(int x, int y, ColorRef color, int close);

  int filledPolygonCount() const { return filled_.count; }
  int clippedPolygonCount() const { return clipped_.count; }
  bool filledPolygonFull() const { return filled_.count >= kMaxPolygonVertices; }
  bool clippedPolygonFull() const { return clipped_.count >= kMaxPolygonVertices; }
  // The stored vertices, count entries; the shell's help line starts at the last.
  const PolygonVertex* filledPolygon() const { return filled_.vertices; }
  const PolygonVertex* clippedPolygon() const { return clipped_.vertices; }

  // Puts back lists kept earlier, as undo does: the first count vertices
  // (cut to kMaxPolygonVertices) become the list; nothing is drawn.
  void RestoreFilledPolygon(const PolygonVertex* vertices, int count);
  void RestoreClippedPolygon(const PolygonVertex* vertices, int count);

 private:
  struct VertexList {
    PolygonVertex vertices[kMaxPolygonVertices];
    int count = 0;
  };

  // The steps both tools share: store, draw the outline edge, and on a
  // closing call draw the closing edge. Answers whether the list closes now.
  bool AddOutlineVertex(VertexList& list, int x, int y, ColorRef color, int close);
  static void Restore(VertexList& list, const PolygonVertex* vertices, int count);

  RasterField& field_;
  VertexList filled_;
  VertexList clipped_;
};
