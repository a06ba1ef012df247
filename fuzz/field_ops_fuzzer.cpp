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
// clipped lines) a write counter ends the input once the budget is spent.
//
// Every operation runs on three fields: one with a write observer, which takes
// the write-by-write paths, one with a step-trace observer too, which takes
// the traced paths, and one without either, which may take faster paths of
// its own (writes past the grid skipped, fills by runs). The traced field must
// make the very writes of the observed one, each told by exactly one step
// report where the operation has an algorithm behind it, and after each
// operation all three must hold the same cells.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "bench/box_text_hook.h"
#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "field/step_trace.h"
#include "fuzz_input.h"
#include "polygon/clipped_line.h"
#include "polygon/polygon_clip.h"
#include "polygon/polygon_input.h"
#include "polygon/scan_fill.h"
#include "raster/bresenham_circle.h"
#include "raster/bresenham_line.h"
#include "raster/dda_line.h"
#include "raster/intensity_line.h"
#include "raster/michener_circle.h"
#include "region/flood_fill.h"
#include "work_budget.h"

namespace {

constexpr int kMaxPaintSide = 900;  // pixel surface side, pixels
constexpr int kMaxInputVertices = 40;

// The operation being run, for the report.
int currentOperation = -1;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "field_ops: operation %d: %s\n", currentOperation, what);
  std::abort();
}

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

// Watches the traced field: folds its writes like the write counter, and
// counts the writes that did not follow exactly one step report.
class TraceLog final : public CellWriteObserver, public StepTraceObserver {
 public:
  void OnCellWrite(int x, int y, ColorRef color) override {
    if (reports_ != 1) ++unexplained;
    reports_ = 0;
    hash = BudgetedWriteCounter::FoldWrite(hash, x, y, color);
  }
  void OnStep(const StepType& type, const void* values) override {
    if (StepAs<BresenhamLineStep>(type, values) != nullptr) {
      ++reports_;
    } else if (const auto* s = StepAs<DdaLineStep>(type, values)) {
      ++reports_;
      if (!std::isfinite(s->xRun) || !std::isfinite(s->yRun)) Fail("a DDA point is not finite");
    } else if (const auto* s = StepAs<IntensityLineStep>(type, values)) {
      ++reports_;
      if (s->level < 0 || s->level > 200) Fail("an intensity level left 0 ... 200");
    } else if (const auto* s = StepAs<BresenhamCircleStep>(type, values)) {
      Octant(s->octant);
    } else if (const auto* s = StepAs<MichenerCircleStep>(type, values)) {
      Octant(s->octant);
    } else if (const auto* s = StepAs<ScanFillStep>(type, values)) {
      ++reports_;
      if (s->spanFirst > s->spanLast) Fail("a fill span runs backwards");
    } else if (const auto* s = StepAs<FloodFillStep>(type, values)) {
      ++reports_;
      if (s->depth < 1) Fail("a flood fill depth below 1");
    } else if (const auto* p = StepAs<ClipLinePass>(type, values)) {
      if (p->pass < 1 || p->pass > 5) Fail("a clipping pass outside 1 ... 5");
    } else if (const auto* p = StepAs<PolygonClipPass>(type, values)) {
      if (p->inSide.size() != p->inX.size()) Fail("a clipping pass lost its vertices' sides");
    }
  }

  std::uint64_t hash = 0;
  std::int64_t unexplained = 0;

 private:
  void Octant(int octant) {
    ++reports_;
    if (octant < 1 || octant > 8) Fail("an octant outside 1 ... 8");
  }
  int reports_ = 0;
};

// A field and the polygon lists drawing on it.
struct Side {
  Side() : polygons(field) { field.SetSpanPause(std::chrono::milliseconds(0)); }
  RasterField field;
  PolygonInput polygons;
};

class FieldOpsRun {
 public:
  FieldOpsRun() {
    observed_.field.SetWriteObserver(&counter_);
    traced_.field.SetWriteObserver(&traceLog_);
    traced_.field.SetStepTraceObserver(&traceLog_);
  }

  // Answers false when the input ran out of budget.
  bool Step(FuzzInput& in) {
    const bool goOn = StepOn(in);
    if (goOn) CompareSides();
    return goOn;
  }

 private:
  RasterField& F() { return side_->field; }
  PolygonInput& P() { return side_->polygons; }

  // Runs operation on the observed field, then on the traced and the plain
  // one; the traced one must write what the observed one wrote.
  template <typename Operation>
  void Both(Operation operation) {
    counter_.hash = 0;
    traceLog_.hash = 0;
    traceLog_.unexplained = 0;
    side_ = &observed_;
    operation();
    side_ = &traced_;
    operation();
    side_ = &plain_;
    operation();
    side_ = &observed_;
    if (traceLog_.hash != counter_.hash)
      Fail("the traced field wrote other cells, or in another order");
    // FillSpan and PlotCircleOctants called alone have no algorithm to trace.
    if (traceLog_.unexplained != 0 && currentOperation != 10 && currentOperation != 6 &&
        currentOperation != 2) {
      Fail("a traced write came without exactly one step report");
    }
  }

  void CompareSides() {
    CompareSides(traced_);
    CompareSides(plain_);
  }

  void CompareSides(const Side& other) {
    const RasterField& a = observed_.field;
    const RasterField& b = other.field;
    if (a.size != b.size || a.gridColor != b.gridColor || a.cellSize != b.cellSize ||
        a.clipLeft != b.clipLeft || a.clipTop != b.clipTop || a.clipRight != b.clipRight ||
        a.clipBottom != b.clipBottom ||
        observed_.polygons.filledPolygonCount() != other.polygons.filledPolygonCount() ||
        observed_.polygons.clippedPolygonCount() != other.polygons.clippedPolygonCount()) {
      Fail("the observed field and another differ in their state");
    }
    for (int column = 0; column < a.size; ++column) {
      for (int row = 0; row < a.size; ++row) {
        if (a.CellAt(column, row) != b.CellAt(column, row)) {
          Fail("the observed field and another hold different cells");
        }
      }
    }
  }

  bool StepOn(FuzzInput& in) {
    currentOperation = in.Byte() % 20;
    // Comparing the two fields afterwards looks at every cell.
    if (!Spend(Cells())) return false;
    switch (currentOperation) {
      case 0:
        return DoResize(in);
      case 1:
        if (!Spend(Cells())) return false;
        if (in.Byte() % 2 == 0) {
          Both([&] { F().Clear(); });
        } else {
          Both([&] {
            F().FreeCells();
            F().InitCells();
          });
        }
        CheckCleared();
        return true;
      case 2: {
        const int x = in.Coordinate(), y = in.Coordinate();
        const ColorRef color = in.Color();
        Exact(1, [&] { F().SetCell(x, y, color); });
        const ColorRef back = F().GetCell(x, y);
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
                [&] { F().PlotCircleOctants(cx, cy, a, b, color); });
        return true;
      }
      case 7:
        return DoCircle(in);
      case 8: {
        const int x0 = in.Coordinate(), y0 = in.Coordinate();
        const int x1 = in.Coordinate(), y1 = in.Coordinate();
        Exact(0, [&] { F().SetClipRect(x0, y0, x1, y1); });
        if (F().clipLeft > F().clipRight || F().clipBottom > F().clipTop) {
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
                       [&] { F().DrawClippedLine(x0, y0, x1, y1, color); });
      }
      case 10: {
        const ColorRef color = in.Color();
        const int y = in.Coordinate(), x1 = in.Coordinate(), x2 = in.Coordinate();
        const std::int64_t cells = x1 <= x2 ? std::int64_t{x2} - x1 + 1 : 0;
        if (!Spend(cells)) return false;
        Exact(cells, [&] { F().FillSpan(color, y, x1, x2); });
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
        if (!Bounded(2 * Cells() + 1, [&] { F().FloodFill4(x, y, newColor, target); })) {
          return false;
        }
        if (counter_.writes > Cells()) Fail("FloodFill4 painted a cell twice");
        return true;
      }
      case 15: {
        const int mask = in.Byte() % 3;  // the filter dialog offers three masks
        if (!Spend(9 * Cells())) return false;
        const int size = F().size;
        Exact(0, [&] { F().ApplyFilter(mask); });
        if (F().size != size) Fail("ApplyFilter changed the size");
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

  std::int64_t Cells() const { return std::int64_t{observed_.field.size} * observed_.field.size; }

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
    counter_.Restart(writes);
    Both(operation);
    if (counter_.spent) Fail("an operation made more writes than its passes");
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
    counter_.Restart(budget_);
    Both(operation);
    if (counter_.spent) return false;
    budget_ -= std::max(estimate, counter_.writes);
    return true;
  }

  void CheckCleared() {
    if (F().clipLeft != 0 || F().clipTop != 0 || F().clipRight != 0 || F().clipBottom != 0) {
      Fail("a rebuilt field kept its clip rectangle");
    }
    const int h = F().size / 2;
    if (F().size > 0 && F().GetCell(0, 0) != kEmptyCell) Fail("a rebuilt field is not empty");
    if (F().GetCell(-h - 1, 0) != kNoCell || F().GetCell(0, h + 1) != kNoCell) {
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
    const int before = F().size;
    if (n < 0 || n > RasterField::kMaxSize) {
      Both([&] {
        const ColorRef corner = F().GetCell(0, 0);
        if (F().Resize(n)) Fail("Resize accepted a size the field cannot hold");
        if (F().size != before || F().GetCell(0, 0) != corner) Fail("a refused Resize changed");
      });
      return true;
    }
    if (n != before && !Spend(2 * std::int64_t{n} * n)) return true;  // too slow, not wrong
    bool accepted[3] = {};
    int side = 0;
    Both([&] { accepted[side++] = F().Resize(n); });
    // An allocation refused is allowed (nothing changes), but on both fields.
    if (accepted[0] != accepted[1] || accepted[0] != accepted[2]) {
      Fail("Resize answered differently for two fields");
    }
    if (!accepted[0]) return true;
    if (F().size != n) Fail("Resize answered true with another size");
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
        Exact(passes + 1, [&] { F().DrawLineBresenham(x0, y0, x1, y1, color); });
        break;
      case 1:
        if (!Spend(passes + 2)) return false;
        // The start cell, then steps + 1 passes; a line of no length is one
        // cell. Travel toward smaller x or y ends one cell past the end.
        Counted(passes == 0 ? 1 : passes + 2, FitsInt(x1, 1) && FitsInt(y1, 1),
                [&] { F().DrawLineDDA(x0, y0, x1, y1, color); });
        break;
      default:
        if (!Spend(passes + 1)) return false;
        Exact(passes + 1, [&] { F().DrawLineIntensity(x0, y0, x1, y1); });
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
    counter_.Restart(8 * points);
    Both([&] {
      if (michener) {
        F().DrawCircleMichener(cx, cy, r, color);
      } else {
        F().DrawCircleBresenham(cx, cy, r, color);
      }
    });
    if (counter_.spent) Fail("a circle made more writes than its octant points allow");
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
      Exact(0, [&] { F().ScanFillPolygon(xs.data(), ys.data(), color, n); });
      return true;
    }
    return Bounded(FillEstimate(xs.data(), ys.data(), 1, n),
                   [&] { F().ScanFillPolygon(xs.data(), ys.data(), color, n); });
  }

  // One clipping pass writes at most one vertex per inside or on vertex and
  // one per change of side: at most n + n / 2 for n vertices.
  static int PassBound(int n) { return n + n / 2; }

  bool DoClipPolygon(FuzzInput& in) {
    if (in.Byte() % 2 == 0) Both([&] { F().SetClipWindow(); });
    const int n = static_cast<int>(in.InRange(-1, kMaxInputVertices));
    const int room = std::max(PassBound(PassBound(PassBound(PassBound(std::max(n, 0))))), 1);
    std::vector<float> xs(static_cast<std::size_t>(std::max(n, 0))), ys(xs.size());
    for (int i = 0; i < n; ++i) {
      xs[i] = in.Vertex();
      ys[i] = in.Vertex();
    }
    if (!Spend(4 * room)) return false;
    // Exactly sized buffers, one set per field: the clipper overwrites its
    // input with an intermediate polygon.
    struct Buffers {
      std::vector<float> inX, inY, outX, outY;
      int result = 0;
    };
    Buffers buffers[3];
    int side = 0;
    Exact(0, [&] {
      Buffers& b = buffers[side++];
      b.inX = b.inY = b.outX = b.outY = std::vector<float>(static_cast<std::size_t>(room));
      std::copy(xs.begin(), xs.end(), b.inX.begin());
      std::copy(ys.begin(), ys.end(), b.inY.begin());
      b.result = F().ClipPolygon(n, b.inX.data(), b.inY.data(), b.outX.data(), b.outY.data());
    });
    const int result = buffers[0].result;
    if (result < -2 || result > room) Fail("ClipPolygon answered an impossible count");
    if (n < 3 && result != -1) Fail("ClipPolygon took fewer than three vertices");
    // Bitwise, so that NaN results compare too.
    for (const Buffers& other : {buffers[1], buffers[2]}) {
      if (other.result != result ||
          std::memcmp(buffers[0].outX.data(), other.outX.data(), room * sizeof(float)) != 0 ||
          std::memcmp(buffers[0].outY.data(), other.outY.data(), room * sizeof(float)) != 0) {
        Fail("ClipPolygon gave two results for one polygon");
      }
    }
    return true;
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
        P().AddClippedPolygonVertex(x, y, color, close);
      } else {
        P().AddFilledPolygonVertex(x, y, color, close);
      }
    });
    if (!ran) return false;
    const int count = clipped ? P().clippedPolygonCount() : P().filledPolygonCount();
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
      F().DrawClipFrame(frameCellSize, surface_);
      return true;
    }
    const int size = F().size;
    Exact(0, [&] { F().DrawField(surface_, width, height); });
    if (F().size != size) Fail("a paint changed the field");
    return true;
  }

  bool DoPixelToCell(FuzzInput& in) {
    const int px = in.Coordinate(), py = in.Coordinate();
    const auto cx = F().PixelToCellX(px);
    const auto cy = F().PixelToCellY(py);
    if (F().cellSize < 1 && (cx.has_value() || cy.has_value())) {
      Fail("a pixel mapped to a cell without a cell size");
    }
    return true;
  }

  Side observed_;
  Side traced_;
  Side plain_;
  TraceLog traceLog_;
  Side* side_ = &observed_;
  BudgetedWriteCounter counter_;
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
