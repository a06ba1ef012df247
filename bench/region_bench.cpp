// The region operations over the whole field: FloodFill4 of the empty field
// against std::fill of the same cells, and ApplyFilter against nine memcpy
// passes over the grid (the nine reads of every cell a 3 x 3 mask needs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/bench_sizes.h"
#include "field/raster_field.h"
#include "field/step_trace.h"

namespace {

// The targets hold at a middle size and the largest accepted at start-up;
// 1000 is for information.
void AtFieldSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("N")->Arg(kMiddleSize)->Arg(kLargestAcceptedSize);
}

std::size_t CellCount(int n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n); }

void BM_StdFill(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<ColorRef> cells(CellCount(n), kEmptyCell);
  ColorRef color = 0x0000FF;
  for (auto _ : state) {
    std::fill(cells.begin(), cells.end(), color);
    color ^= 0x00FF00;
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StdFill)->Apply(AtFieldSizes)->Arg(1000);

// Every iteration repaints the whole field: the colour alternates, and the
// seed's own colour is always the target, so the region is always all cells.
void BM_FloodFill4(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RasterField field;
  field.Resize(n);
  ColorRef color = 0x0000FF;
  for (auto _ : state) {
    field.FloodFill4(0, 0, color, kNoCell);
    color ^= 0x00FF00;
    benchmark::ClobberMemory();
  }
  if (field.GetCell(n / 2 - 1, -(n - 1) / 2) == kEmptyCell) state.SkipWithError("fill incomplete");
}
BENCHMARK(BM_FloodFill4)->Apply(AtFieldSizes)->Arg(1000);

// The same fill with a step-trace observer that counts its reports: the fill
// then writes through SetCell and counts its suspended invocations.
void BM_TracedFloodFill4(benchmark::State& state) {
  struct Counter final : StepTraceObserver {
    void OnStep(const StepType&, const void*) override { ++steps; }
    std::int64_t steps = 0;
  } counter;
  const int n = static_cast<int>(state.range(0));
  RasterField field;
  field.Resize(n);
  field.SetStepTraceObserver(&counter);
  ColorRef color = 0x0000FF;
  for (auto _ : state) {
    field.FloodFill4(0, 0, color, kNoCell);
    color ^= 0x00FF00;
    benchmark::ClobberMemory();
  }
  field.SetStepTraceObserver(nullptr);
  state.counters["writes"] = static_cast<double>(CellCount(n));
}
BENCHMARK(BM_TracedFloodFill4)->ArgName("N")->Arg(kLargestAcceptedSize);

// The observed fill alone, the traced one's fair reference: both write through SetCell.
void BM_ObservedFloodFill4(benchmark::State& state) {
  struct Counter final : CellWriteObserver {
    void OnCellWrite(int, int, ColorRef) override { ++writes; }
    std::int64_t writes = 0;
  } counter;
  const int n = static_cast<int>(state.range(0));
  RasterField field;
  field.Resize(n);
  field.SetWriteObserver(&counter);
  ColorRef color = 0x0000FF;
  for (auto _ : state) {
    field.FloodFill4(0, 0, color, kNoCell);
    color ^= 0x00FF00;
    benchmark::ClobberMemory();
  }
  field.SetWriteObserver(nullptr);
  state.counters["writes"] = static_cast<double>(CellCount(n));
}
BENCHMARK(BM_ObservedFloodFill4)->ArgName("N")->Arg(kLargestAcceptedSize);

void BM_NineMemcpy(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<ColorRef> source(CellCount(n), 0x123456);
  std::vector<ColorRef> target(CellCount(n));
  for (auto _ : state) {
    for (int pass = 0; pass < 9; ++pass) {
      std::memcpy(target.data(), source.data(), CellCount(n) * sizeof(ColorRef));
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_NineMemcpy)->Apply(AtFieldSizes);

void BM_ApplyFilter(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RasterField field;
  field.Resize(n);
  // A painted picture, so that the averages are not all white.
  for (int r = 0; r < n / 2; r += 3) field.DrawCircleBresenham(0, 0, r, 0x0000FF * (r % 2));
  for (auto _ : state) {
    field.ApplyFilter(2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ApplyFilter)->Apply(AtFieldSizes);

}  // namespace
