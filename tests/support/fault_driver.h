// Runs random operations on a field with allocation failures injected at
// random points, and checks after each one:
//   - nothing aborts or throws (the sanitizer build adds: no bad access, no
//     leak);
//   - an operation that answers true has the effect it has with memory to
//     spare: the field equals a twin that ran it without failures;
//   - one that answers false left the field exactly as it was (cells, size,
//     clip rectangle), left no block behind, and succeeds when tried again;
//   - an operation that needs no memory asks for none.
// The choices come from a source with Below(bound), a seeded generator in the
// tests and the input bytes in the fuzzer, so the same driver serves both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "failing_allocator.h"
#include "field/pixel_surface.h"
#include "field/raster_field.h"

// Allocation-free comparison: it runs inside the checks of a failing scope.
inline bool SameField(const RasterField& a, const RasterField& b) {
  if (a.size != b.size || a.gridColor != b.gridColor || a.clipLeft != b.clipLeft ||
      a.clipTop != b.clipTop || a.clipRight != b.clipRight || a.clipBottom != b.clipBottom) {
    return false;
  }
  for (int column = 0; column < a.size; ++column) {
    for (int row = 0; row < a.size; ++row) {
      if (a.CellAt(column, row) != b.CellAt(column, row)) return false;
    }
  }
  return true;
}

template <typename Choices>
class FaultDriver {
 public:
  static constexpr int kMaxSize = 120;
  static constexpr int kMaxPaintSide = 400;

  explicit FaultDriver(Choices& choices) : choices_(choices) {
    subject_.SetSpanPause({});
    twin_.SetSpanPause({});
    twinBefore_.SetSpanPause({});
    static_cast<void>(surface_.TryReset(kMaxPaintSide, kMaxPaintSide));
  }

  // One operation; false with failure() set when a check fails.
  bool Step() {
    const int operation = static_cast<int>(choices_.Below(13));
    const AllocationFailures plan = ChoosePlan();
    description_ = "operation " + std::to_string(operation) + ", failing " + Describe(plan);
    switch (operation) {
      case 0: {
        const int n = static_cast<int>(choices_.Below(kMaxSize + 1));
        return Failable(plan, [n](RasterField& f) { return f.Resize(n); });
      }
      case 1:
        return Rebuild(plan);
      case 2:
      case 3: {
        const int x = Coordinate(), y = Coordinate();
        const ColorRef color = Color();
        const ColorRef target = choices_.Below(3) == 0 ? Color() : kNoCell;
        return Failable(plan, [=](RasterField& f) { return f.TryFloodFill4(x, y, color, target); });
      }
      case 4: {
        const int mask = static_cast<int>(choices_.Below(3));
        return Failable(plan, [mask](RasterField& f) { return f.TryApplyFilter(mask); });
      }
      case 5:
        return Paint(plan);
      case 6: {
        // A scatter of walls, so that fills wind through a maze and their
        // pending work grows.
        const std::uint32_t density = 25 + choices_.Below(30);  // percent
        const std::uint32_t seed = choices_.Below(1u << 30);
        return Infallible(plan, [=](RasterField& f) { Scatter(f, density, seed); });
      }
      case 7: {
        const int x0 = Coordinate(), y0 = Coordinate(), x1 = Coordinate(), y1 = Coordinate();
        const ColorRef color = Color();
        return Infallible(plan,
                          [=](RasterField& f) { f.DrawLineBresenham(x0, y0, x1, y1, color); });
      }
      case 8: {
        const int cx = Coordinate(), cy = Coordinate();
        const int r = static_cast<int>(choices_.Below(kMaxSize));
        const ColorRef color = Color();
        return Infallible(plan, [=](RasterField& f) { f.DrawCircleMichener(cx, cy, r, color); });
      }
      case 9: {
        const int x0 = Coordinate(), y0 = Coordinate(), x1 = Coordinate(), y1 = Coordinate();
        return Infallible(plan, [=](RasterField& f) { f.SetClipRect(x0, y0, x1, y1); });
      }
      case 10:
        return Infallible(plan, [](RasterField& f) { f.Clear(); });
      case 11:
        // With an observer the fill takes its SetCell path, restoring included.
        observed_ = !observed_;
        subject_.SetWriteObserver(observed_ ? &subjectCounter_ : nullptr);
        twin_.SetWriteObserver(observed_ ? &twinCounter_ : nullptr);
        return true;
      default: {
        const int x0 = Coordinate(), y0 = Coordinate(), x1 = Coordinate(), y1 = Coordinate();
        const ColorRef color = Color();
        return Infallible(plan, [=](RasterField& f) { f.DrawClippedLine(x0, y0, x1, y1, color); });
      }
    }
  }

  const std::string& failure() const { return failure_; }
  int failedOperations() const { return failedOperations_; }

 private:
  AllocationFailures ChoosePlan() {
    AllocationFailures plan;
    switch (choices_.Below(5)) {
      case 0:
        break;  // memory to spare
      case 1:
      case 2:
        plan.nth = 1 + static_cast<long>(choices_.Below(6));
        plan.andEveryLater = choices_.Below(2) == 0;
        break;
      case 3:
        plan.fromBytes = std::size_t{1} << (4 + choices_.Below(18));
        break;
      default:
        plan.nth = 1;
        plan.andEveryLater = true;  // no memory at all
        break;
    }
    return plan;
  }

  static std::string Describe(const AllocationFailures& plan) {
    std::string text;
    if (plan.nth > 0) {
      text += "allocation " + std::to_string(plan.nth) + (plan.andEveryLater ? " and later" : "");
    }
    if (plan.fromBytes != AllocationFailures{}.fromBytes) {
      text += (text.empty() ? "" : ", ") + std::string("from ") + std::to_string(plan.fromBytes) +
              " bytes";
    }
    return text.empty() ? "nothing" : text;
  }

  int Coordinate() {
    const int reach = subject_.size / 2 + 3;
    return static_cast<int>(choices_.Below(static_cast<std::uint32_t>(2 * reach + 1))) - reach;
  }
  ColorRef Color() {
    static constexpr ColorRef kColors[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, kEmptyCell};
    return kColors[choices_.Below(5)];
  }

  static void Scatter(RasterField& field, std::uint32_t density, std::uint32_t seed) {
    std::uint32_t state = seed | 1;
    const int half = field.size / 2;
    for (int x = -half; x < field.size - half; ++x) {
      for (int y = -half; y < field.size - half; ++y) {
        state = state * 1664525u + 1013904223u;  // a small LCG: no allocation
        if ((state >> 8) % 100 < density) field.SetCell(x, y, 0x000000);
      }
    }
  }

  bool Check(bool condition, const char* what) {
    if (!condition && failure_.empty()) failure_ = description_ + ": " + what;
    return condition;
  }

  // Brings the twin and its copy of the state before to the subject's state.
  static void CopyField(const RasterField& from, RasterField& to) {
    if (!to.Resize(from.size)) return;  // the copy then differs, and the check says so
    const int half = from.size / 2;
    for (int column = 0; column < from.size; ++column) {
      for (int row = 0; row < from.size; ++row) {
        to.SetCell(column - half, half - row, from.CellAt(column, row));
      }
    }
    to.gridColor = from.gridColor;
    to.clipLeft = from.clipLeft;
    to.clipTop = from.clipTop;
    to.clipRight = from.clipRight;
    to.clipBottom = from.clipBottom;
  }

  template <typename Operation>
  bool Failable(const AllocationFailures& plan, Operation operation) {
    CopyField(subject_, twinBefore_);
    const long liveBefore = FailingAllocator::LiveBlocks();
    bool done = false;
    {
      FailingAllocator failing(plan);
      done = operation(subject_);
    }
    const long liveAfter = FailingAllocator::LiveBlocks();
    const bool expected = operation(twin_);  // memory to spare
    if (!Check(expected, "the operation failed without injected failures")) return false;
    if (done) return Check(SameField(subject_, twin_), "a completed operation differs");
    ++failedOperations_;
    if (!Check(SameField(subject_, twinBefore_), "a failed operation changed the field") ||
        !Check(liveAfter == liveBefore, "a failed operation leaked")) {
      return false;
    }
    // Tried again with memory, it must come out as it does on the twin.
    if (!Check(operation(subject_), "the retry failed")) return false;
    return Check(SameField(subject_, twin_), "the retry differs");
  }

  // FreeCells then InitCells: a failure cannot keep the cells FreeCells gave
  // back, but must leave nothing to read past.
  bool Rebuild(const AllocationFailures& plan) {
    const auto rebuild = [](RasterField& f) {
      f.FreeCells();
      return f.TryInitCells();
    };
    bool done = false;
    {
      FailingAllocator failing(plan);
      done = rebuild(subject_);
    }
    if (!Check(rebuild(twin_), "InitCells failed without injected failures")) return false;
    if (done) return Check(SameField(subject_, twin_), "a rebuilt field differs");
    ++failedOperations_;
    if (!Check(subject_.size == 0 && subject_.GetCell(0, 0) == kNoCell,
               "a failed InitCells left cells to read")) {
      return false;
    }
    if (!Check(subject_.Resize(twin_.size), "the field could not be rebuilt")) return false;
    return Check(SameField(subject_, twin_), "the rebuilt field differs");
  }

  template <typename Operation>
  bool Infallible(const AllocationFailures& plan, Operation operation) {
    long allocations = 0;
    {
      FailingAllocator failing(plan);
      operation(subject_);
      allocations = failing.allocations();
    }
    operation(twin_);
    if (!Check(allocations == 0, "an operation that needs no memory asked for some")) return false;
    return Check(SameField(subject_, twin_), "the field differs from the twin's");
  }

  bool Paint(const AllocationFailures& plan) {
    const int width = static_cast<int>(choices_.Below(2 * kMaxPaintSide));
    const int height = static_cast<int>(choices_.Below(2 * kMaxPaintSide));
    const int oldWidth = surface_.width(), oldHeight = surface_.height();
    bool reset = false;
    long allocations = 0;
    {
      FailingAllocator failing(plan);
      reset = surface_.TryReset(width, height, 0x00FF00);
      // Painted whatever the answer: a refused buffer keeps its old size,
      // and the paint must stay inside it.
      subject_.DrawField(surface_, width, height);
      allocations = failing.allocations();
    }
    if (!Check(allocations <= 1, "a paint asked for memory beyond its buffer")) return false;
    if (reset) {
      return Check(surface_.width() == width && surface_.height() == height,
                   "a reset answered true with another size");
    }
    ++failedOperations_;
    return Check(surface_.width() == oldWidth && surface_.height() == oldHeight,
                 "a refused reset changed the buffer's size");
  }

  // Counts only: an observer that allocated would fail with the field.
  class CountingObserver final : public CellWriteObserver {
   public:
    void OnCellWrite(int, int, ColorRef) override { ++writes; }
    long writes = 0;
  };

  Choices& choices_;
  RasterField subject_;
  RasterField twin_;
  RasterField twinBefore_;
  PixelSurface surface_;
  CountingObserver subjectCounter_;
  CountingObserver twinCounter_;
  bool observed_ = false;
  std::string description_;
  std::string failure_;
  int failedOperations_ = 0;
};
