// The rasterisers over about 10^6 cell writes each, on the start-up field
// and (named with their N) on a field of N = 100 and of the largest size
// accepted at start-up: long lines in every octant, large circles, and a
// 35-vertex polygon filled with the span pause at 0. Most writes fall
// outside the grid and are dropped, as they are for any long primitive. The
// baseline is a loop of plain SetCell calls making 10^6 writes along one
// row, dropped past the grid in the same way. Each figure carries its writes
// per iteration, so that scripts/bench can give nanoseconds per write.
//
// Unwatched, the polygon fill cuts each span to the grid's columns before
// its SetCell calls, so its untraced figure counts only the writes within
// those columns: the ones it makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "bench/bench_sizes.h"
#include "field/raster_field.h"
#include "field/step_trace.h"

namespace {

constexpr std::int64_t kTargetWrites = 1'000'000;

class WriteCounter final : public CellWriteObserver {
 public:
  void OnCellWrite(int, int, ColorRef) override { ++writes; }
  std::int64_t writes = 0;
};

// The least a step-trace observer can do: count the reports.
class StepCounter final : public StepTraceObserver {
 public:
  void OnStep(const StepType&, const void*) override { ++steps; }
  std::int64_t steps = 0;
};

// Counts only the writes within the grid's columns: the ones an unwatched
// span fill makes.
class ColumnWriteCounter final : public CellWriteObserver {
 public:
  explicit ColumnWriteCounter(const RasterField& field) : field_(field) {}
  void OnCellWrite(int x, int, ColorRef) override {
    const int half = field_.size / 2;
    if (x >= -half && x < field_.size - half) ++writes;
  }
  const RasterField& field_;
  std::int64_t writes = 0;
};

enum class Counting { kEveryWrite, kWithinColumns };

// Runs one iteration's work once with a counting observer, then times it
// without one; traced: with a step-trace observer that counts the reports,
// which costs what the traced loops cost over the plain ones.
void Measure(benchmark::State& state, RasterField& field, const std::function<void()>& work,
             bool traced = false, Counting counting = Counting::kEveryWrite) {
  WriteCounter everyWrite;
  ColumnWriteCounter withinColumns(field);
  field.SetWriteObserver(counting == Counting::kEveryWrite
                             ? static_cast<CellWriteObserver*>(&everyWrite)
                             : &withinColumns);
  work();
  field.SetWriteObserver(nullptr);
  StepCounter steps;
  if (traced) field.SetStepTraceObserver(&steps);
  for (auto _ : state) {
    work();
    benchmark::ClobberMemory();
  }
  field.SetStepTraceObserver(nullptr);
  state.counters["writes"] = static_cast<double>(
      counting == Counting::kEveryWrite ? everyWrite.writes : withinColumns.writes);
}

// The size of a figure: kFixedSize, or the benchmark's argument N for 0.
template <int kFixedSize>
int FieldSize(const benchmark::State& state) {
  if constexpr (kFixedSize > 0) {
    return kFixedSize;
  } else {
    return static_cast<int>(state.range(0));
  }
}

// The sizes of the per-write figures held to their targets.
void AtFieldSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("N")->Arg(kMiddleSize)->Arg(kLargestAcceptedSize);
}

template <int kFixedSize = 0>
void BM_SetCellRow(benchmark::State& state) {
  RasterField field;
  field.Resize(FieldSize<kFixedSize>(state));
  Measure(state, field, [&] {
    const int first = -static_cast<int>(kTargetWrites / 2);
    for (int x = first; x < first + kTargetWrites; ++x) field.SetCell(x, 0, 0x0000FF);
  });
}
BENCHMARK(BM_SetCellRow<kStartSize>)->Name("BM_SetCellRow");
BENCHMARK(BM_SetCellRow<>)->Name("BM_SetCellRow")->Apply(AtFieldSizes);

// Eight lines through the field, one per octant, 125 000 passes each.
struct Line {
  int x0, y0, x1, y1;
};
std::vector<Line> OctantLines() {
  constexpr int kMajor = static_cast<int>(kTargetWrites / 8);
  constexpr int kMinor = kMajor * 3 / 7;
  std::vector<Line> lines;
  const int signs[] = {1, -1};
  for (int sx : signs) {
    for (int sy : signs) {
      lines.push_back({-sx * kMajor / 2, -sy * kMinor / 2, sx * kMajor / 2, sy * kMinor / 2});
      lines.push_back({-sx * kMinor / 2, -sy * kMajor / 2, sx * kMinor / 2, sy * kMajor / 2});
    }
  }
  return lines;
}

// Each figure comes twice: untraced, and (BM_Traced...) with a step-trace
// observer, for the traced cost per write.
template <void (RasterField::*kDraw)(int, int, int, int, ColorRef), bool kTraced,
          int kFixedSize = kStartSize>
void BM_Lines(benchmark::State& state) {
  RasterField field;
  field.Resize(FieldSize<kFixedSize>(state));
  const std::vector<Line> lines = OctantLines();
  Measure(
      state, field,
      [&] {
        for (const Line& l : lines) (field.*kDraw)(l.x0, l.y0, l.x1, l.y1, 0x0000FF);
      },
      kTraced);
}
BENCHMARK(BM_Lines<&RasterField::DrawLineBresenham, false>)->Name("BM_BresenhamLines");
BENCHMARK(BM_Lines<&RasterField::DrawLineDDA, false>)->Name("BM_DDALines");
BENCHMARK(BM_Lines<&RasterField::DrawLineBresenham, true>)->Name("BM_TracedBresenhamLines");
BENCHMARK(BM_Lines<&RasterField::DrawLineDDA, true>)->Name("BM_TracedDDALines");
BENCHMARK(BM_Lines<&RasterField::DrawLineBresenham, false, 0>)
    ->Name("BM_BresenhamLines")
    ->Apply(AtFieldSizes);
BENCHMARK(BM_Lines<&RasterField::DrawLineDDA, false, 0>)->Name("BM_DDALines")->Apply(AtFieldSizes);

template <bool kTraced, int kFixedSize = kStartSize>
void BM_IntensityLines(benchmark::State& state) {
  RasterField field;
  field.Resize(FieldSize<kFixedSize>(state));
  const std::vector<Line> lines = OctantLines();
  Measure(
      state, field,
      [&] {
        for (const Line& l : lines) field.DrawLineIntensity(l.x0, l.y0, l.x1, l.y1);
      },
      kTraced);
}
BENCHMARK(BM_IntensityLines<false>)->Name("BM_IntensityLines");
BENCHMARK(BM_IntensityLines<true>)->Name("BM_TracedIntensityLines");
BENCHMARK(BM_IntensityLines<false, 0>)->Name("BM_IntensityLines")->Apply(AtFieldSizes);

// Concentric circles around the centre, radius 1 upward, until about 10^6
// writes: the small ones land on the field, the large ones beyond it.
int LargestRadius() {
  // Each circle of radius r writes about 8 r / sqrt(2) cells.
  std::int64_t writes = 0;
  int r = 0;
  while (writes < kTargetWrites) {
    ++r;
    writes += static_cast<std::int64_t>(8 * r / std::numbers::sqrt2);
  }
  return r;
}

template <void (RasterField::*kDraw)(int, int, int, ColorRef), bool kTraced,
          int kFixedSize = kStartSize>
void BM_Circles(benchmark::State& state) {
  RasterField field;
  field.Resize(FieldSize<kFixedSize>(state));
  const int largest = LargestRadius();
  Measure(
      state, field,
      [&] {
        for (int r = 1; r <= largest; ++r) (field.*kDraw)(0, 0, r, 0x0000FF);
      },
      kTraced);
}
BENCHMARK(BM_Circles<&RasterField::DrawCircleBresenham, false>)->Name("BM_BresenhamCircles");
BENCHMARK(BM_Circles<&RasterField::DrawCircleMichener, false>)->Name("BM_MichenerCircles");
BENCHMARK(BM_Circles<&RasterField::DrawCircleBresenham, true>)->Name("BM_TracedBresenhamCircles");
BENCHMARK(BM_Circles<&RasterField::DrawCircleMichener, true>)->Name("BM_TracedMichenerCircles");
BENCHMARK(BM_Circles<&RasterField::DrawCircleBresenham, false, 0>)
    ->Name("BM_BresenhamCircles")
    ->Apply(AtFieldSizes);
BENCHMARK(BM_Circles<&RasterField::DrawCircleMichener, false, 0>)
    ->Name("BM_MichenerCircles")
    ->Apply(AtFieldSizes);

// A 35-pointed star (alternating radii) whose area is about 10^6 cells: on
// the start-up field, where nearly all of it lies past the grid, and on a
// field large enough to hold all of it.
constexpr int kStarFieldSize = 1300;

template <bool kTraced>
void BM_ScanFillPolygon(benchmark::State& state) {
  constexpr int kVertices = 35;
  RasterField field;
  field.Resize(static_cast<int>(state.range(0)));
  field.SetSpanPause(std::chrono::milliseconds(0));
  std::vector<float> xs(kVertices + 1), ys(kVertices + 1);
  for (int i = 1; i <= kVertices; ++i) {
    const double angle = 2 * std::numbers::pi * i / kVertices;
    const double radius = i % 2 == 0 ? 640.0 : 470.0;
    xs[i] = static_cast<float>(std::round(radius * std::cos(angle)));
    ys[i] = static_cast<float>(std::round(radius * std::sin(angle)));
  }
  // Traced, every row is walked and every write reported, on or off the grid.
  Measure(
      state, field, [&] { field.ScanFillPolygon(xs.data(), ys.data(), 0x0000FF, kVertices); },
      kTraced, kTraced ? Counting::kEveryWrite : Counting::kWithinColumns);
}
BENCHMARK(BM_ScanFillPolygon<false>)
    ->Name("BM_ScanFillPolygon")
    ->ArgName("N")
    ->Arg(kStartSize)
    ->Arg(kMiddleSize)
    ->Arg(kLargestAcceptedSize)
    ->Arg(kStarFieldSize);
BENCHMARK(BM_ScanFillPolygon<true>)
    ->Name("BM_TracedScanFillPolygon")
    ->ArgName("N")
    ->Arg(kStarFieldSize);

// The baseline for writes that land: SetCell along rows of the large field.
void BM_SetCellRowsOnGrid(benchmark::State& state) {
  RasterField field;
  field.Resize(kStarFieldSize);
  constexpr int kRows = static_cast<int>(kTargetWrites / 1000);
  Measure(state, field, [&] {
    for (int y = -kRows / 2; y < kRows / 2; ++y) {
      for (int x = -500; x < 500; ++x) field.SetCell(x, y, 0x0000FF);
    }
  });
}
BENCHMARK(BM_SetCellRowsOnGrid);

}  // namespace
