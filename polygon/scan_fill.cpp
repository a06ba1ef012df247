#include "polygon/scan_fill.h"

#include <algorithm>
#include <cstdint>
#include <thread>
#include <utility>

#include "field/raster_field.h"
#include "field/step_trace.h"
#include "polygon/repeated_addition.h"
#include "polygon/truncate_toward_zero.h"

namespace {

// Ascending selection sort of positions 1..n. Among equal smallest values
// the first one found wins and the sort is not stable: vertices on one row
// may change places, which decides the order their edges are handed over.
void SelectionSort(int* keys, int* companions, int n) {
  for (int p = 1; p <= n; ++p) {
    int smallest = p;
    for (int q = p + 1; q <= n; ++q) {
      if (keys[q] < keys[smallest]) smallest = q;
    }
    if (smallest != p) {
      std::swap(keys[p], keys[smallest]);
      if (companions != nullptr) std::swap(companions[p], companions[smallest]);
    }
  }
}

}  // namespace

void RasterField::ScanFillPolygon(const float* xs, const float* ys, ColorRef color, int n) {
  // The tables are indexed 1..kFillTableSize - 1; a larger polygon would
  // overrun them, so it is refused whole.
  if (n < 1 || n > kFillTableSize - 1 || xs == nullptr || ys == nullptr) return;
  fillColor = color;
  fillCount = n;
  fillXs = xs;
  fillYs = ys;

  for (int i = 1; i <= n; ++i) {
    sortedY[i] = TruncateTowardZero(ys[i]);
    sortedVertex[i] = i;
  }
  SelectionSort(sortedY, sortedVertex, n);

  activeCount = 0;
  nextSorted = 1;
  const int lowest = sortedY[1];
  const int highest = sortedY[n];
  const int nextEvent = UpdateActiveEdges(lowest);
  if (activeCount != 0) {
    if (stepTrace_ != nullptr) {
      FillPolygonRows<true>(lowest, highest, nextEvent);
    } else {
      FillPolygonRows<false>(lowest, highest, nextEvent);
    }
  }
  // Without active edges only horizontal edges, if any, were painted, and
  // they are painted already. The caller's arrays are only borrowed for this call.
  fillXs = nullptr;
  fillYs = nullptr;
}

void RasterField::ScanFillPolygonInside(const float* xs, const float* ys, ColorRef color, int n,
                                        int left, int top, int right, int bottom) {
  // Put back for the next fill however this one ends: a write log that runs
  // out of memory may throw through it.
  struct Restore {
    FillBounds& bounds;
    ~Restore() { bounds = FillBounds{}; }
  } restore{fillBounds_};
  fillBounds_ = {left, top, right, bottom};
  ScanFillPolygon(xs, ys, color, n);
}

bool RasterField::CutSpanToFillBounds(int row, int& first, int& last) const {
  if (row < fillBounds_.bottom || row > fillBounds_.top) return false;
  first = std::max(first, fillBounds_.left);
  last = std::min(last, fillBounds_.right);
  return first <= last;
}

template <bool kTraced>
void RasterField::FillPolygonRows(int lowest, int highest, int nextEvent) {
  // Rows outside the grid paint nothing, but an observer sees their writes
  // and the pause is taken before each of their spans too: only with
  // neither may those rows be cut short.
  const bool walkEveryRow = kTraced || WritesWatched() || spanPause_.count() > 0;
  // Rows of the grid, in cell coordinates: the top row is y = size / 2.
  const std::int64_t gridTop = size / 2;
  const std::int64_t gridBottom = gridTop - size + 1;

  int y = lowest;
  int afterEvent = nextEvent;
  int crossings[kFillTableSize];

  // Every row from the lowest to the highest is visited once. An edge stays
  // on the crossing list up to and including its edgeYMax row (always an
  // event row) and leaves right after that row is painted; the lowest row
  // counts as an event row too, or an edge lying within it would stay and
  // keep adding a crossing to every later row.
  for (;;) {
    if (y == nextEvent) {
      afterEvent = UpdateActiveEdges(y);
      if (activeCount == 0) break;
    }
    // Nothing above the grid can change a cell, and every later row lies
    // higher still.
    if (!walkEveryRow && y > gridTop) break;

    const bool rowVisible = walkEveryRow || y >= gridBottom;
    int count = 0;
    for (int i = 1; i <= activeCount; ++i) {
      if (edgeFirstLine[i] > 0) {
        if (rowVisible) crossings[++count] = TruncateTowardZero(edgeX[i]);
      } else {
        edgeFirstLine[i] = 1.0f;
      }
    }
    SelectionSort(crossings, nullptr, count);
    for (int i = 1; i + 1 <= count; i += 2) {
      if (spanPause_.count() > 0) PauseBeforeSpan();
      int first = crossings[i];
      int last = crossings[i + 1];
      if (!CutSpanToFillBounds(y, first, last)) continue;
      if constexpr (kTraced) {
        TracedFillSpan(y, first, last, false, crossings + 1, count);
      } else {
        FillSpan(fillColor, y, first, last);
      }
    }

    for (int i = 1; i <= activeCount; ++i) edgeX[i] = edgeX[i] + edgeDx[i];

    if (y == nextEvent || y == lowest) {
      if (y == highest) break;
      for (int i = 1; i <= activeCount;) {
        if (edgeYMax[i] == y) {
          for (int j = i; j < activeCount; ++j) {
            edgeYMax[j] = edgeYMax[j + 1];
            edgeX[j] = edgeX[j + 1];
            edgeDx[j] = edgeDx[j + 1];
          }
          --activeCount;
        } else {
          ++i;
        }
      }
      if (y == nextEvent) nextEvent = afterEvent;
    }
    // y < nextEvent <= highest here, so the step cannot overflow.
    ++y;

    // Rows without active edges write nothing up to the next event row
    // (edges can run out early where a NaN vertex breaks the outline).
    // Below the grid, where no row needs walking, the rows up to the next event row or
    // the grid paint nothing and only advance the edges, so they are passed
    // in one go. A vertex far below the field would otherwise cost up to
    // 2^31 empty rows.
    if (activeCount == 0 && y < nextEvent) {
      y = nextEvent;
    } else if (!walkEveryRow && y < gridBottom && y < nextEvent) {
      const std::int64_t target = std::min<std::int64_t>(nextEvent, gridBottom);
      const auto rows = static_cast<std::uint64_t>(target - y);
      for (int i = 1; i <= activeCount; ++i) edgeX[i] = AddRepeatedly(edgeX[i], edgeDx[i], rows);
      y = static_cast<int>(target);
    }
  }
}

namespace {

// The active edge table as it stands, entries 1..count, in table order.
int SnapshotEdges(ActiveEdge* out, const int* yMax, const float* x, const float* dx,
                  const float* firstLine, int count) {
  for (int i = 1; i <= count; ++i) out[i - 1] = {x[i], dx[i], yMax[i], firstLine[i]};
  return count;
}

}  // namespace

// FillSpan's writes, the whole span (no cut to the grid), each told first.
void RasterField::TracedFillSpan(int row, int first, int last, bool horizontalEdge,
                                 const int* crossings, int crossingCount) {
  StepTraceObserver* const trace = stepTrace_;
  ActiveEdge edges[kFillTableSize];
  const int edgeCount = SnapshotEdges(edges, edgeYMax, edgeX, edgeDx, edgeFirstLine, activeCount);
  ScanFillStep step;
  step.row = row;
  step.spanFirst = first;
  step.spanLast = last;
  step.horizontalEdge = horizontalEdge;
  step.activeEdges = std::span<const ActiveEdge>(edges, static_cast<std::size_t>(edgeCount));
  step.crossings = std::span<const int>(crossings, static_cast<std::size_t>(crossingCount));
  // A 64-bit counter: the run may end at INT_MAX.
  for (std::int64_t x = first; x <= last; ++x) {
    ReportStep(*trace, step);
    SetCell(static_cast<int>(x), row, fillColor);
  }
}

int RasterField::UpdateActiveEdges(int y) {
  const int n = fillCount;
  // Outside a running fill there is nothing to hand over.
  if (fillXs == nullptr || fillYs == nullptr || n < 1 || n > kFillTableSize - 1 || nextSorted < 1) {
    return y;
  }
  const float* xs = fillXs;
  const float* ys = fillYs;

  int count = 0;
  while (nextSorted + count <= n && sortedY[nextSorted + count] == y) ++count;

  // u: the neighbour the edge leads to, e: the edge's number (and the
  // sortedVertex entry that marks it as filled when horizontal), o: the
  // vertex's other neighbour, which decides the edge's first-row rule.
  const auto treatEdge = [&](int v, int u, int e, int o) {
    const float dy = ys[u] - ys[v];
    if (dy == 0) {
      // Painted once per fill, from whichever end is handed over first.
      if (sortedVertex[e] >= 0) {
        sortedVertex[e] = -sortedVertex[e];
        const int xu = TruncateTowardZero(xs[u]);
        const int xv = TruncateTowardZero(xs[v]);
        const int row = TruncateTowardZero(ys[v]);
        int first = xu < xv ? xu : xv;
        int last = xu < xv ? xv : xu;
        if (CutSpanToFillBounds(row, first, last)) {
          if (stepTrace_ != nullptr) {
            TracedFillSpan(row, first, last, true, nullptr, 0);
          } else {
            FillSpan(fillColor, row, first, last);
          }
        }
      }
    } else if (dy > 0) {
      // Each edge enters from its lower end only, so at most n edges are
      // ever active; the guard only protects the tables from misuse.
      if (activeCount >= kFillTableSize - 1) return;
      ++activeCount;
      edgeYMax[activeCount] = TruncateTowardZero(ys[u]);
      edgeX[activeCount] = xs[v];
      edgeDx[activeCount] = (xs[u] - xs[v]) / dy;
      edgeFirstLine[activeCount] = ys[o] - ys[v];
    }
    // dy < 0: the edge enters from u. A NaN dy enters nowhere.
  };

  if (stepTrace_ != nullptr && count > 0) {
    int vertices[kFillTableSize];
    for (int j = 0; j < count; ++j) {
      const int entry = sortedVertex[nextSorted + j];
      vertices[j] = entry < 0 ? -entry : entry;
    }
    // The table as it stands before they join.
    ActiveEdge edges[kFillTableSize];
    const int edgeCount = SnapshotEdges(edges, edgeYMax, edgeX, edgeDx, edgeFirstLine, activeCount);
    ReportStep<ScanFillJoin>(
        *stepTrace_, {y, std::span<const int>(vertices, static_cast<std::size_t>(count)),
                      std::span<const ActiveEdge>(edges, static_cast<std::size_t>(edgeCount))});
  }
  for (int j = 0; j < count; ++j) {
    const int entry = sortedVertex[nextSorted + j];
    const int v = entry < 0 ? -entry : entry;
    const int previous = v == 1 ? n : v - 1;
    const int next = v == n ? 1 : v + 1;
    treatEdge(v, previous, previous, next);
    treatEdge(v, next, v, previous);
  }
  nextSorted += count;
  return nextSorted <= n ? sortedY[nextSorted] : sortedY[n];
}
