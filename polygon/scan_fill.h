// ScanFillPolygon's working values (ReportStep, field/step_trace.h): the
// span being filled at each of its writes, and the vertices of the sorted
// vertex table that join at an event row, a step that writes nothing. The
// spans point into the fill's own tables, valid during the report only.
#pragma once

#include <span>

// One entry of the scan-line fill's active edge table.
struct ActiveEdge {
  float x = 0;          // edgeX, on the current row
  float dx = 0;         // edgeDx, 1 / slope
  int yMax = 0;         // edgeYMax, the last row it is crossed on
  float firstLine = 0;  // edgeFirstLine: above 0 once it counts on its rows
};

// At each write of a span.
struct ScanFillStep {
  int row = 0;
  int spanFirst = 0;  // the span being filled, both ends included
  int spanLast = 0;
  bool horizontalEdge = false;              // the span is a horizontal edge, not a crossing pair
  std::span<const ActiveEdge> activeEdges;  // in table order, as they stand
  std::span<const int> crossings;           // the row's sorted crossings (none for an edge)
};

// Vertices of the sorted vertex table joining at an event row.
struct ScanFillJoin {
  int row = 0;
  std::span<const int> vertices;            // vertex numbers (1 .. n) handed over, in sorted order
  std::span<const ActiveEdge> activeEdges;  // the table after the join
};
