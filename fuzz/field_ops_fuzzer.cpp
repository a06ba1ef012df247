// Reads the input as a sequence of operations on one RasterField: resizes
// (mostly small, some far past anything the field may hold), every drawing
// operation with arguments from the whole int range and from the range a
// dialog's 8 characters can type, clip rectangles, flood fills, filters, the
// scan-line fill and the clipper on arbitrary floats (NaN and infinities
// included), polygon input with closings, and paints into a pixel surface.
//
// Work budget: a line or a circle over the whole int range runs about 10^9
// passes, and a fill of a huge polygon as many cell writes, all of them
// legitimate. Each operation's passes are estimated before it runs and the
// operation is skipped once the input's budget cannot pay for it, so that one
// execution stays within a few milliseconds. Where the estimate is exact (the
// rasterisers make one write per pass) the fuzzer also checks that the
// operation made exactly that many writes; where it is only a bound (fills,
// clipped lines) a write counter stops the input once the budget is spent.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "bench/box_text_hook.h"
#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "fuzz_input.h"
#include "polygon/polygon_input.h"

namespace {

constexpr std::int64_t kWorkBudget = std::int64_t{1} << 20;  // cell passes per input
constexpr int kMaxPaintSide = 900;                           // pixel surface side, pixels
constexpr int kMaxInputVertices = 40;

// The operation being run, for the report.
int currentOperation = -1;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "field_ops: operation %d: %s\n", currentOperation, what);
  std::abort();
}

// Thrown by the write counter when an operation writes more cells than the
// input has left; the operations leave the field consistent between writes.
struct BudgetSpent {};

class WriteCounter final : public CellWriteObserver {
 public:
  void OnCellWrite(int, int, ColorRef) override {
    if (++writes > limit) throw BudgetSpent{};
  }
  std::int64_t writes = 0;
  std::int64_t limit = 0;
};

std::int64_t Abs(std::int64_t v) { return v < 0 ? -v : v; }

// Whether every value within reach of v is an int.
bool FitsInt(std::int64_t v, std::int64_t reach) {
  return v - reach >= std::numeric_limits<int>::min() &&
         v + reach <= std::numeric_limits<int>::max();
}

std::int64_t LinePasses(int x0, int y0, int x1, int y1) {
  return std::max(Abs(std::int64_t{x1} - x0), Abs(std::int64_t{y1} - y0));
}

// The row or column a float lands on, saturated to the int range; NaN lands
// on 0. Only for estimates: what the fill does with such values is its own.
std::int64_t SaturatedCell(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<std::int64_t>(v);
}

// Rows times (columns plus the per-row sorting) of the vertices' bounding box.
std::int64_t FillEstimate(const float* xs, const float* ys, int first, int last) {
  std::int64_t xLo = 0, xHi = 0, yLo = 0, yHi = 0;
  for (int i = first; i <= last; ++i) {
    const std::int64_t x = SaturatedCell(xs[i]);
    const std::int64_t y = SaturatedCell(ys[i]);
    if (i == first) {
      xLo = xHi = x;
      yLo = yHi = y;
    }
    xLo = std::min(xLo, x);
    xHi = std::max(xHi, x);
    yLo = std::min(yLo, y);
    yHi = std::max(yHi, y);
  }
  const std::int64_t rows = yHi - yLo + 1;
  const std::int64_t columns = xHi - xLo + 1 + (last - first + 1);
  // Both stay below 2^33; past the budget the exact product does not matter.
  if (rows > kWorkBudget || columns > kWorkBudget) return kWorkBudget + 1;
  return rows * columns;
}

class FieldOpsRun {
 public:
  FieldOpsRun() : polygons_(field_) {
    field_.SetSpanPause(std::chrono::milliseconds(0));
    field_.SetWriteObserver(&counter_);
  }

  // Answers false when the input ran out of budget.
  bool Step(FuzzInput& in) {
    currentOperation = in.Byte() % 20;
    switch (currentOperation) {
      case 0:
        return DoResize(in);
      case 1:
        if (!Spend(Cells())) return false;
        if (in.Byte() % 2 == 0) {
          field_.Clear();
        } else {
          field_.FreeCells();
          field_.InitCells();
        }
        CheckCleared();
        return true;
      case 2: {
        const int x = in.Coordinate(), y = in.Coordinate();
        const ColorRef color = in.Color();
        Exact(1, [&] { field_.SetCell(x, y, color); });
        const ColorRef back = field_.GetCell(x, y);
        if (back != color && back != kNoCell) Fail("GetCell does not read back SetCell");
        return true;
      }
      case 3:
      case 4:
      case 5:
        return DoLine(in, in.Byte() % 3);
      case 6: {
        const int cx = in.Coordinate(), cy = in.Coordinate();
        const int a = in.Coordinate(), b = in.Coordinate();
        const ColorRef color = in.Color();
        const std::int64_t reach = std::max(Abs(a), Abs(b));
        Counted(8, FitsInt(cx, reach) && FitsInt(cy, reach),
                [&] { field_.PlotCircleOctants(cx, cy, a, b, color); });
        return true;
      }
      case 7:
        return DoCircle(in);
      case 8: {
        const int x0 = in.Coordinate(), y0 = in.Coordinate();
        const int x1 = in.Coordinate(), y1 = in.Coordinate();
        Exact(0, [&] { field_.SetClipRect(x0, y0, x1, y1); });
        if (field_.clipLeft > field_.clipRight || field_.clipBottom > field_.clipTop) {
          Fail("SetClipRect left the rectangle unordered");
        }
        return true;
      }
      case 9: {
        const int x0 = in.Coordinate(), y0 = in.Coordinate();
        const int x1 = in.Coordinate(), y1 = in.Coordinate();
        const ColorRef color = in.Color();
        // The visible piece lies inside the segment's box, give or take the
        // truncation of each of at most five moves.
        return Bounded(LinePasses(x0, y0, x1, y1) + 64,
                       [&] { field_.DrawClippedLine(x0, y0, x1, y1, color); });
      }
      case 10: {
        const ColorRef color = in.Color();
        const int y = in.Coordinate(), x1 = in.Coordinate(), x2 = in.Coordinate();
        const std::int64_t cells = x1 <= x2 ? std::int64_t{x2} - x1 + 1 : 0;
        if (!Spend(cells)) return false;
        Exact(cells, [&] { field_.FillSpan(color, y, x1, x2); });
        return true;
      }
      case 11:
        return DoScanFill(in);
      case 12:
        return DoClipPolygon(in);
      case 13:
      case 14: {
        const int x = in.Coordinate(), y = in.Coordinate();
        const ColorRef newColor = in.Color();
        const ColorRef target = in.Byte() % 2 == 0 ? kNoCell : in.Color();
        // Each cell is painted at most once; looking at its four neighbours is cheap.
        if (!Bounded(2 * Cells() + 1, [&] { field_.FloodFill4(x, y, newColor, target); })) {
          return false;
        }
        if (counter_.writes > Cells()) Fail("FloodFill4 painted a cell twice");
        return true;
      }
      case 15: {
        const int mask = in.Byte() % 3;  // the filter dialog offers three masks
        if (!Spend(9 * Cells())) return false;
        const int size = field_.size;
        Exact(0, [&] { field_.ApplyFilter(mask); });
        if (field_.size != size) Fail("ApplyFilter changed the size");
        return true;
      }
      case 16:
      case 17:
        return DoPolygonVertex(in);
      case 18:
        return DoPaint(in);
      default:
        return DoPixelToCell(in);
    }
  }

 private:
  std::int64_t Cells() const { return std::int64_t{field_.size} * field_.size; }

  bool Spend(std::int64_t passes) {
    if (passes > budget_) return false;
    budget_ -= passes;
    return true;
  }

  // Runs an operation whose number of SetCell calls is known: exactly, or
  // with exact false at most (a cell with no int coordinate, next to the int
  // limits, cannot be handed to SetCell and is skipped).
  template <typename Operation>
  void Counted(std::int64_t writes, bool exact, Operation operation) {
    counter_.writes = 0;
    counter_.limit = writes;
    try {
      operation();
    } catch (const BudgetSpent&) {
      Fail("an operation made more writes than its passes");
    }
    if (exact && counter_.writes != writes) Fail("an operation made fewer writes than its passes");
  }

  template <typename Operation>
  void Exact(std::int64_t writes, Operation operation) {
    Counted(writes, true, operation);
  }

  // Runs an operation whose estimate is only a bound; a run past the budget
  // ends the input.
  template <typename Operation>
  bool Bounded(std::int64_t estimate, Operation operation) {
    if (estimate > budget_) return false;
    counter_.writes = 0;
    counter_.limit = budget_;
    try {
      operation();
    } catch (const BudgetSpent&) {
      return false;
    }
    budget_ -= std::max(estimate, counter_.writes);
    return true;
  }

  void CheckCleared() {
    if (field_.clipLeft != 0 || field_.clipTop != 0 || field_.clipRight != 0 ||
        field_.clipBottom != 0) {
      Fail("a rebuilt field kept its clip rectangle");
    }
    const int h = field_.size / 2;
    if (field_.size > 0 && field_.GetCell(0, 0) != kEmptyCell) Fail("a rebuilt field is not empty");
    if (field_.GetCell(-h - 1, 0) != kNoCell || field_.GetCell(0, h + 1) != kNoCell) {
      Fail("GetCell answers outside the grid");
    }
  }

  bool DoResize(FuzzInput& in) {
    int n;
    switch (in.Byte() % 8) {
      case 0:
        n = in.Coordinate();  // mostly far outside what the field may hold
        break;
      case 1:
      case 2:
        n = static_cast<int>(in.InRange(0, 720));
        break;
      default:
        n = static_cast<int>(in.InRange(0, 70));
        break;
    }
    const int before = field_.size;
    if (n < 0 || n > RasterField::kMaxSize) {
      const ColorRef corner = field_.GetCell(0, 0);
      if (field_.Resize(n)) Fail("Resize accepted a size the field cannot hold");
      if (field_.size != before || field_.GetCell(0, 0) != corner) Fail("a refused Resize changed");
      return true;
    }
    if (n != before && !Spend(std::int64_t{n} * n)) return true;  // too slow, not wrong
    if (!field_.Resize(n)) return true;  // allocation refused: allowed, nothing changed
    if (field_.size != n) Fail("Resize answered true with another size");
    if (n != before) CheckCleared();
    return true;
  }

  bool DoLine(FuzzInput& in, int kind) {
    const int x0 = in.Coordinate(), y0 = in.Coordinate();
    const int x1 = in.Coordinate(), y1 = in.Coordinate();
    const ColorRef color = in.Color();
    const std::int64_t passes = LinePasses(x0, y0, x1, y1);
    switch (kind) {
      case 0:
        if (!Spend(passes + 1)) return false;
        Exact(passes + 1, [&] { field_.DrawLineBresenham(x0, y0, x1, y1, color); });
        break;
      case 1:
        if (!Spend(passes + 2)) return false;
        // The start cell, then steps + 1 passes; a line of no length is one
        // cell. Travel toward smaller x or y ends one cell past the end.
        Counted(passes == 0 ? 1 : passes + 2, FitsInt(x1, 1) && FitsInt(y1, 1),
                [&] { field_.DrawLineDDA(x0, y0, x1, y1, color); });
        break;
      default:
        if (!Spend(passes + 1)) return false;
        Exact(passes + 1, [&] { field_.DrawLineIntensity(x0, y0, x1, y1); });
        break;
    }
    return true;
  }

  bool DoCircle(FuzzInput& in) {
    const int cx = in.Coordinate(), cy = in.Coordinate(), r = in.Coordinate();
    const ColorRef color = in.Color();
    const bool michener = in.Byte() % 2 != 0;
    // About r / sqrt(2) octant points, eight writes each.
    const std::int64_t points = r < 0 ? 0 : std::int64_t{r} * 3 / 4 + 2;
    if (!Spend(8 * points)) return false;
    counter_.writes = 0;
    counter_.limit = 8 * points;
    try {
      if (michener) {
        field_.DrawCircleMichener(cx, cy, r, color);
      } else {
        field_.DrawCircleBresenham(cx, cy, r, color);
      }
    } catch (const BudgetSpent&) {
      Fail("a circle made more writes than its octant points allow");
    }
    if (FitsInt(cx, std::max(r, 0)) && FitsInt(cy, std::max(r, 0))) {
      if (counter_.writes % 8 != 0) Fail("a circle wrote a partial set of octants");
      if ((r < 0) != (counter_.writes == 0)) Fail("a circle's writes do not match its radius");
    }
    return true;
  }

  bool DoScanFill(FuzzInput& in) {
    int n;
    switch (in.Byte() % 8) {
      case 0:
        n = static_cast<int>(in.InRange(-2, 300));  // across the tables' room
        break;
      default:
        n = static_cast<int>(in.InRange(1, kMaxInputVertices));
        break;
    }
    // Exactly sized, so that a read past vertex n is an ASan report.
    std::vector<float> xs(static_cast<std::size_t>(std::max(n, 0)) + 1);
    std::vector<float> ys(xs.size());
    for (int i = 1; i <= n; ++i) {
      xs[i] = in.Vertex();
      ys[i] = in.Vertex();
    }
    const ColorRef color = in.Color();
    if (n < 1 || n >= kFillTableSize) {
      Exact(0, [&] { field_.ScanFillPolygon(xs.data(), ys.data(), color, n); });
      return true;
    }
    return Bounded(FillEstimate(xs.data(), ys.data(), 1, n),
                   [&] { field_.ScanFillPolygon(xs.data(), ys.data(), color, n); });
  }

  // One clipping pass writes at most one vertex per inside or on vertex and
  // one per change of side: at most n + n / 2 for n vertices.
  static int PassBound(int n) { return n + n / 2; }

  bool DoClipPolygon(FuzzInput& in) {
    if (in.Byte() % 2 == 0) field_.SetClipWindow();
    const int n = static_cast<int>(in.InRange(-1, kMaxInputVertices));
    const int room = std::max(PassBound(PassBound(PassBound(PassBound(std::max(n, 0))))), 1);
    std::vector<float> inX(static_cast<std::size_t>(room)), inY(inX.size());
    std::vector<float> outX(inX.size()), outY(inX.size());
    for (int i = 0; i < n; ++i) {
      inX[i] = in.Vertex();
      inY[i] = in.Vertex();
    }
    int result = 0;
    Exact(0, [&] {
      result = field_.ClipPolygon(n, inX.data(), inY.data(), outX.data(), outY.data());
    });
    if (result < -2 || result > room) Fail("ClipPolygon answered an impossible count");
    if (n < 3 && result != -1) Fail("ClipPolygon took fewer than three vertices");
    return Spend(room);
  }

  bool DoPolygonVertex(FuzzInput& in) {
    const bool clipped = in.Byte() % 2 != 0;
    const int x = in.Coordinate(), y = in.Coordinate();
    const ColorRef color = in.Color();
    const int close = in.Byte() % 4 == 0 ? 1 : 0;
    std::vector<PolygonVertex>& mirror = clipped ? clippedMirror_ : filledMirror_;
    // The outline edge from the last vertex, and on closing the edge from the
    // first one and the fill of the vertices' box (or of the clipped part).
    std::int64_t estimate = 1;
    if (!mirror.empty()) estimate += LinePasses(mirror.back().x, mirror.back().y, x, y);
    if (mirror.size() < kMaxInputVertices) mirror.push_back({x, y});
    if (close != 0) {
      estimate += LinePasses(mirror.front().x, mirror.front().y, x, y) + 1;
      std::vector<float> xs, ys;
      for (const PolygonVertex& v : mirror) {
        xs.push_back(static_cast<float>(v.x));
        ys.push_back(static_cast<float>(v.y));
      }
      estimate += FillEstimate(xs.data(), ys.data(), 0, static_cast<int>(xs.size()) - 1);
      mirror.clear();
    }
    const bool ran = Bounded(estimate, [&] {
      if (clipped) {
        polygons_.AddClippedPolygonVertex(x, y, color, close);
      } else {
        polygons_.AddFilledPolygonVertex(x, y, color, close);
      }
    });
    if (!ran) return false;
    const int count = clipped ? polygons_.clippedPolygonCount() : polygons_.filledPolygonCount();
    if (count < 0 || count > kMaxPolygonVertices) Fail("a vertex list overflowed its room");
    if (close != 0 && count != 0) Fail("a closing left vertices in the list");
    return true;
  }

  bool DoPaint(FuzzInput& in) {
    const int width = static_cast<int>(in.InRange(-4, kMaxPaintSide));
    const int height = static_cast<int>(in.InRange(-4, kMaxPaintSide));
    const bool frameOnly = in.Byte() % 4 == 0;
    const int frameCellSize = in.Coordinate();
    const std::int64_t pixels = std::int64_t{std::max(width, 0)} * std::max(height, 0);
    if (!Spend(4 * pixels + Cells())) return false;
    surface_.Reset(width, height);
    surface_.SetTextHook(&hook_);
    if (frameOnly) {
      field_.DrawClipFrame(frameCellSize, surface_);
      return true;
    }
    const int size = field_.size;
    Exact(0, [&] { field_.DrawField(surface_, width, height); });
    if (field_.size != size) Fail("a paint changed the field");
    return true;
  }

  bool DoPixelToCell(FuzzInput& in) {
    const int px = in.Coordinate(), py = in.Coordinate();
    const auto cx = field_.PixelToCellX(px);
    const auto cy = field_.PixelToCellY(py);
    if (field_.cellSize < 1 && (cx.has_value() || cy.has_value())) {
      Fail("a pixel mapped to a cell without a cell size");
    }
    return true;
  }

  RasterField field_;
  PolygonInput polygons_;
  WriteCounter counter_;
  PixelSurface surface_;
  BoxTextHook hook_;
  std::vector<PolygonVertex> filledMirror_;
  std::vector<PolygonVertex> clippedMirror_;
  std::int64_t budget_ = kWorkBudget;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  FieldOpsRun run;
  while (!in.empty() && run.Step(in)) {
  }
  return 0;
}
