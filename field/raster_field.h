// The raster field: an N x N grid of enlarged pixels ("cells") and every
// algorithm that paints on it. This header is the core's public interface;
// the front-ends, benchmarks and outside programs include nothing else.
#pragma once

#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "field/field_geometry.h"

using ColorRef = std::uint32_t;  // 0x00BBGGRR, red in the low byte
inline constexpr ColorRef kEmptyCell = 0xFFFFFF;
inline constexpr ColorRef kNoCell = 0xFFFFFFFF;  // what GetCell answers outside the grid (-1)

class DrawSurface;
// The step-trace observer (field/step_trace.h) and the filter's values
// (region/averaging_filter.h): only the code that reads them includes them,
// so that changing one algorithm's values does not rebuild every reader of
// the field.
class StepTraceObserver;
struct FilterCellStep;

// Told of every SetCell call, in call order, before the bounds test:
// writes that fall outside the grid are reported too.
class CellWriteObserver {
 public:
  virtual ~CellWriteObserver() = default;
  virtual void OnCellWrite(int x, int y, ColorRef color) = 0;
};

// One write as a CellWriteLog keeps it: where, in what colour, and whether
// it landed in the grid (false: dropped by the bounds test).
struct LoggedCellWrite {
  int x;
  int y;
  ColorRef color;
  bool inside;
  friend bool operator==(const LoggedCellWrite&, const LoggedCellWrite&) = default;
};

// The cheap way to list every write: SetCell stores each one at next and
// moves next on, with no virtual call while there is room. At end it hands
// the write to Overflow instead, which may make more room (next < end after
// it) or keep taking the writes one by one. Told of the same writes, in the
// same order, as a CellWriteObserver, after it.
//
// The algorithms' loops ask for their room ahead with MakeRoom and then list
// into it without a call (field/cell_writers.h). Whatever lists a write that
// landed in the grid also moves firstInside and lastInside, so that the
// log's owner can find the cells its list changed without reading all of it.
class CellWriteLog {
 public:
  LoggedCellWrite* next = nullptr;
  LoggedCellWrite* end = nullptr;
  // The first and the last listed write that landed in the grid; nullptr
  // until one has.
  LoggedCellWrite* firstInside = nullptr;
  LoggedCellWrite* lastInside = nullptr;
  // Writes that found no room a loop had been given: the list misses them.
  std::int64_t unlisted = 0;
  // Set by a log whose owner can list the writes again from the operation
  // alone. The loops that list through field/cell_writers.h then list only
  // the writes that land in the grid, in their order, and count the others
  // in outsideNotListed; SetCell still lists every write.
  bool listsInsideOnly = false;
  std::int64_t outsideNotListed = 0;

  virtual void Overflow(const LoggedCellWrite& write) = 0;
  // Makes room for count more writes from next on, if the log lists that
  // many this way: false leaves them to Overflow.
  virtual bool MakeRoom(std::uint64_t count) {
    return static_cast<std::uint64_t>(end - next) >= count;
  }

  // Notes a write just listed at slot as one that landed in the grid.
  void NoteInside(LoggedCellWrite* slot) {
    if (firstInside == nullptr) firstInside = slot;
    lastInside = slot;
  }

 protected:
  ~CellWriteLog() = default;
};

// Capacity of the scan-line fill's tables. Every table is indexed from 1, so a
// fill takes at most kFillTableSize - 1 vertices and as many active edges.
inline constexpr int kFillTableSize = 256;

// Polygons handed to the clipper are shifted by this much in x and y.
inline constexpr int kClipOffset = 100;

// Running out of memory. The operations that need memory of their own (the
// cell storage, the flood fill's pending work, the filter's new grid) never
// throw and never leave a partial result: each has a [[nodiscard]] form named
// Try... that answers true when it finished and false when it could not get
// the memory it needed, in which case the field (cells, size, clip
// rectangle) is as it was before the call; only InitCells after FreeCells has
// no cells to keep, and leaves an empty field of size 0. The forms without
// Try run the same code and drop the answer; Resize answers the same way.
// Every other operation needs no memory and cannot fail.
class RasterField {
 public:
  RasterField();  // size 61, gridColor black, all cells empty, no clip rectangle
  // The same with size n; for an n outside 0 ... kMaxSize, or without the
  // memory, size 0.
  explicit RasterField(int n);
  ~RasterField();
  RasterField(const RasterField&) = delete;
  RasterField& operator=(const RasterField&) = delete;

  // --- Cell storage -------------------------------------------------------

  // The largest size the field will try to hold (a gibibyte of cells); the
  // view's cell-size rule sets the practical bound far below it.
  static constexpr int kMaxSize = 16384;

  // Empties every cell and the clip rectangle, allocating the storage when
  // FreeCells has released it. Without the memory the field is left with
  // size 0 (no cells, nothing to read past) and TryInitCells answers false.
  void InitCells();
  [[nodiscard]] bool TryInitCells();
  // Releases the storage; until InitCells runs again no cell may be read or
  // written (every caller calls InitCells next or is the end of the program).
  void FreeCells();
  // "Clear all": the effect of FreeCells then InitCells, same size, but the
  // storage is kept and refilled, so that clearing cannot run out of memory.
  void Clear();
  // The Setup size change: rebuilds only when n != size, and answers true
  // when the field then has size n; a size it cannot hold (negative, or too
  // large to allocate) is refused: false, and nothing changes.
  bool Resize(int n);

  // Bounds-checked write in cell coordinates; (0, 0) is the centre cell and
  // is stored at column size/2, row size/2. Writes outside the grid are
  // dropped silently.
  void SetCell(int x, int y, ColorRef color) {
    if (writeObserver_ != nullptr) [[unlikely]] {
      writeObserver_->OnCellWrite(x, y, color);
    }
    // field_geometry::StorageIndexOf spelled out: going through the optional
    // it answers made the rasterisers' inner loops measurably slower.
    const unsigned column = field_geometry::WrappedColumnOf(size, x);
    const unsigned row = field_geometry::WrappedRowOf(size, y);
    const bool inside = column < static_cast<unsigned>(size) && row < static_cast<unsigned>(size);
    if (writeLog_ != nullptr) [[unlikely]] {
      LogWrite(x, y, color, inside);
    } else {
      ++unloggedChanges_;
    }
    if (!inside) return;
    cells[field_geometry::StorageOffset(size, column, row)] = color;
  }

  ColorRef GetCell(int x, int y) const {
    const auto index = field_geometry::StorageIndexOf(size, x, y);
    return index ? cells[*index] : kNoCell;
  }

  // Direct access by storage index (column 0 is the leftmost column, row 0
  // the top row), for the view and the filter. No bounds test.
  ColorRef CellAt(int column, int row) const {
    return cells[field_geometry::StorageOffset(size, static_cast<unsigned>(column),
                                               static_cast<unsigned>(row))];
  }

  void SetWriteObserver(CellWriteObserver* observer);       // nullptr: none (the default)
  void SetWriteLog(CellWriteLog* log) { writeLog_ = log; }  // nullptr: none (the default)
  // Whether anything is told of the writes: the operations' shortcuts that
  // skip writes which cannot change a cell are off while it is.
  bool WritesWatched() const { return writeObserver_ != nullptr || writeLog_ != nullptr; }
  // Grows with every change of the cells that no write log lists (writes
  // without a log, a clear, a size change, the filter): while it stands
  // still, a log's owner knows the cells are what its writes left.
  std::uint64_t unloggedChanges() const { return unloggedChanges_; }
  // The cells in storage order (column-major, size x size), for copies.
  const ColorRef* CellData() const { return cells.get(); }
  // The algorithms' working values at each step (field/step_trace.h);
  // nullptr: none (the default), and every operation runs its untraced loop.
  void SetStepTraceObserver(StepTraceObserver* observer);
  StepTraceObserver* stepTraceObserver() const { return stepTrace_; }

  // --- Lines and circles (raster/) ----------------------------------------

  void DrawLineBresenham(int x0, int y0, int x1, int y1, ColorRef color);
  void DrawLineDDA(int x0, int y0, int x1, int y1, ColorRef color);
  void DrawLineIntensity(int x0, int y0, int x1, int y1);
  void PlotCircleOctants(int cx, int cy, int a, int b, ColorRef color);
  void DrawCircleBresenham(int cx, int cy, int r, ColorRef color);
  void DrawCircleMichener(int cx, int cy, int r, ColorRef color);

  // --- Clip rectangle, polygons (polygon/) --------------------------------

  void SetClipRect(int x0, int y0, int x1, int y1);
  void DrawClippedLine(int x0, int y0, int x1, int y1, ColorRef color);
  void FillSpan(ColorRef color, int y, int x1, int x2);
  // Vertices at indices 1..n; refuses (paints nothing) when n exceeds the
  // tables' room of kFillTableSize - 1 vertices.
  void ScanFillPolygon(const float* xs, const float* ys, ColorRef color, int n);
  // The same fill with its writes held to the cells left..right by
  // bottom..top, both ends included: every span is cut to those columns and
  // rows outside them are skipped, so the cells inside are written exactly
  // as ScanFillPolygon writes them. This is the clipped polygon's fill. Its
  // vertices come from single-precision intersections, one a hair below a
  // border row truncates to the row outside, and an edge's x steps on from
  // its lower end without regard to the fraction of that end's y, so near
  // its upper end it can run a cell or more past the rectangle.
  void ScanFillPolygonInside(const float* xs, const float* ys, ColorRef color, int n, int left,
                             int top, int right, int bottom);
  void SetClipWindow();
  // Vertices at 0..n-1; answers the result's vertex count, -1 when n < 3, -2
  // when the installed window has fewer than three edges.
  int ClipPolygon(int n, float* inX, float* inY, float* outX, float* outY);
  // The inner steps of the fill and the clipper: one active-edge update of
  // the fill, and one clip boundary's pass (its tests call it alone).
  int UpdateActiveEdges(int y);  // the next event row
  int ClipPolygonEdge(int e, int n, const float* inX, const float* inY, float* outX, float* outY);

  // --- Region operations (region/) ----------------------------------------

  void FloodFill4(int x, int y, ColorRef newColor,
                  ColorRef targetColor);  // kNoCell: take the seed's
  // False when the pending work outgrew the memory: every cell painted is
  // put back (through SetCell when an observer watches, so that it is told).
  [[nodiscard]] bool TryFloodFill4(int x, int y, ColorRef newColor, ColorRef targetColor);
  void ApplyFilter(int maskIndex);
  [[nodiscard]] bool TryApplyFilter(int maskIndex);  // false: no room for the new grid
  // What the filter computes for cell (x, y) from the cells as they are now:
  // its neighbourhood, the mask and the sums. None for a mask that does not
  // exist or a cell without a full neighbourhood in the grid. Callers
  // include region/averaging_filter.h.
  std::optional<FilterCellStep> InspectFilterCell(int maskIndex, int x, int y) const;

  // The pause before each span of ScanFillPolygon; 10 ms unless set.
  void SetSpanPause(std::chrono::milliseconds pause);
  // How that pause waits: std::this_thread::sleep_for unless replaced (a
  // browser build must yield to its event loop instead of blocking it).
  // nullptr puts the sleep back.
  using SpanPauseFunction = void (*)(std::chrono::milliseconds pause);
  void SetSpanPauseFunction(SpanPauseFunction pause) { spanPauseFunction_ = pause; }
  void PauseBeforeSpan() const;

  // --- The view (field/field_view.cpp) ------------------------------------

  // Paints the whole field as graph paper into a client area of the given
  // size and stores the cell size it worked out in cellSize.
  void DrawField(DrawSurface& surface, int clientWidth, int clientHeight);
  void DrawClipFrame(int cs, DrawSurface& surface);
  // Client pixels to cell coordinates with the cellSize of the last paint.
  // While cellSize is below 1 no pixel maps to a cell: the answer is empty.
  std::optional<int> PixelToCellX(int px) const;
  std::optional<int> PixelToCellY(int py) const;

  // --- State ---------------------------------------------------------------

  int size = 61;
  ColorRef gridColor = 0x000000;

 private:
  // Column-major, one block: cell (column, row) at column * size + row.
  std::unique_ptr<ColorRef[]> cells;

 public:
  int cellSize = 0;  // pixels per cell side, written by every paint
  int clipLeft = 0;
  int clipTop = 0;
  int clipRight = 0;
  int clipBottom = 0;

 private:
  // Scan-line fill working state (polygon/scan_fill.cpp).

  ColorRef fillColor = 0;
  int fillCount = 0;
  const float* fillXs = nullptr;
  const float* fillYs = nullptr;
  int nextSorted = 0;
  int sortedY[kFillTableSize] = {};
  int sortedVertex[kFillTableSize] = {};
  int activeCount = 0;
  int edgeYMax[kFillTableSize] = {};
  float edgeX[kFillTableSize] = {};
  float edgeDx[kFillTableSize] = {};
  float edgeFirstLine[kFillTableSize] = {};

  // Clip window (polygon/polygon_clip.cpp).

  float rectPointX[4] = {};
  float rectPointY[4] = {};
  float rectNormalX[4] = {};
  float rectNormalY[4] = {};
  int clipEdgeCount = 0;
  const float* clipPointX = nullptr;
  const float* clipPointY = nullptr;
  const float* clipNormalX = nullptr;
  const float* clipNormalY = nullptr;

  // The cells a running fill may write (ScanFillPolygonInside); every cell
  // while ScanFillPolygon runs.
  struct FillBounds {
    int left = INT_MIN;
    int top = INT_MAX;
    int right = INT_MAX;
    int bottom = INT_MIN;
  };
  FillBounds fillBounds_;

  // The fill's row loop, from the lowest row on; kTraced: each span is
  // written cell by cell with a step report before every write.
  template <bool kTraced>
  void FillPolygonRows(int lowest, int highest, int nextEvent);
  // Cuts the span first..last of row to fillBounds_; false when nothing of
  // it is left.
  bool CutSpanToFillBounds(int row, int& first, int& last) const;
  void TracedFillSpan(int row, int first, int last, bool horizontalEdge, const int* crossings,
                      int crossingCount);
  bool ApplyFilterTraced(int maskIndex);  // region/filter_trace.cpp; false: no room

  // Cells the storage was built for; lets InitCells reuse it at equal size.
  int storageSize_ = 0;
  CellWriteObserver* writeObserver_ = nullptr;
  CellWriteLog* writeLog_ = nullptr;
  std::uint64_t unloggedChanges_ = 0;
  StepTraceObserver* stepTrace_ = nullptr;
  std::chrono::milliseconds spanPause_{10};
  SpanPauseFunction spanPauseFunction_ = nullptr;

  friend class FloodFillAccess;  // the fill logs the writes it stores itself
  // field/cell_writers.h: the inner loops' ways of writing cells.
  friend class CellWriterChoice;
  friend class DirectCellWriter;
  template <bool kListsOutside>
  friend class ListingCellWriter;

  // Member by member, in the members' own types: a 16-byte copy of a write
  // assembled on the stack stalls on store forwarding, and bytewise stores
  // could alias the log's own pointers, which would then be read again
  // after every write.
  void LogWrite(int x, int y, ColorRef color, bool inside) {
    LoggedCellWrite* const write = writeLog_->next;
    if (write != writeLog_->end) [[likely]] {
      write->x = x;
      write->y = y;
      write->color = color;
      write->inside = inside;
      writeLog_->next = write + 1;
      if (inside) writeLog_->NoteInside(write);
    } else {
      writeLog_->Overflow({x, y, color, inside});
    }
  }
};
