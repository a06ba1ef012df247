// What the teaching features cost the user: every operation is recorded
// (a snapshot of the cells, then a write observer for the whole operation),
// and a replay that steps back rebuilds its picture from the snapshot.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/bench_sizes.h"
#include "field/raster_field.h"
#include "shell/core_field.h"
#include "teaching/teaching.h"

namespace {

using velnor::CoreField;
using velnor::Teaching;

// The whole empty-or-painted field flooded through the recording field: the
// baseline is BM_FloodFill4 at the same size, the same fill unrecorded.
void BM_RecordedFloodFill4(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RasterField field;
  field.Resize(n);
  CoreField core(field);
  Teaching teaching(core);
  ColorRef color = 0x0000FF;
  for (auto _ : state) {
    teaching.field().Run({velnor::Algorithm::kFill4, velnor::Seed{0, 0, kNoCell}, color});
    color ^= 0x00FF00;
    benchmark::ClobberMemory();
  }
  const velnor::OperationRecord* record = teaching.lastRecord();
  if (record == nullptr || record->totalWrites() < std::int64_t{n} * n) {
    state.SkipWithError("the fill was not recorded whole");
  }
}
BENCHMARK(BM_RecordedFloodFill4)->ArgName("N")->Arg(kMiddleSize)->Arg(kLargestAcceptedSize);

// The rasterisers' writes through the recording field, per write: the same
// 10^6-write workloads as raster_bench.cpp (BM_Lines, BM_Circles), whose
// unrecorded figures are their baselines. Most of these writes fall outside
// the grid, where a record only counts them until its list is read;
// BM_RecordedAndListedRasteriser reads each list too, as an open Writes
// panel does.
struct RecordedWork {
  std::vector<velnor::Operation> operations;
  std::int64_t writes = 0;
};

constexpr int kLineMajor = 125'000;
constexpr int kLineMinor = kLineMajor * 3 / 7;

std::vector<velnor::Operation> OctantLineOperations(velnor::Algorithm algorithm) {
  std::vector<velnor::Operation> operations;
  for (int sx : {1, -1}) {
    for (int sy : {1, -1}) {
      operations.push_back({algorithm,
                            velnor::Line{-sx * kLineMajor / 2, -sy * kLineMinor / 2,
                                         sx * kLineMajor / 2, sy * kLineMinor / 2},
                            0x0000FF});
      operations.push_back({algorithm,
                            velnor::Line{-sx * kLineMinor / 2, -sy * kLineMajor / 2,
                                         sx * kLineMinor / 2, sy * kLineMajor / 2},
                            0x0000FF});
    }
  }
  return operations;
}

std::vector<velnor::Operation> CircleOperations(velnor::Algorithm algorithm) {
  // As LargestRadius in raster_bench.cpp: about 10^6 writes in all.
  std::vector<velnor::Operation> operations;
  std::int64_t writes = 0;
  for (int r = 1; writes < 1'000'000; ++r) {
    writes += static_cast<std::int64_t>(8 * r / 1.4142135623730951);
    operations.push_back({algorithm, velnor::Circle{0, 0, r}, 0x0000FF});
  }
  return operations;
}

void RunRecordedRasteriser(benchmark::State& state, velnor::Algorithm algorithm, bool listed) {
  const int n = static_cast<int>(state.range(0));
  RasterField field;
  field.Resize(n);
  CoreField core(field);
  Teaching teaching(core);
  const bool circle = algorithm == velnor::Algorithm::kBresenhamCircle ||
                      algorithm == velnor::Algorithm::kMichenerCircle;
  const std::vector<velnor::Operation> operations =
      circle ? CircleOperations(algorithm) : OctantLineOperations(algorithm);
  std::int64_t writes = 0;
  for (const velnor::Operation& operation : operations) {
    teaching.field().Run(operation);
    writes += teaching.lastRecord()->totalWrites();
  }
  for (auto _ : state) {
    for (const velnor::Operation& operation : operations) {
      teaching.field().Run(operation);
      if (listed) benchmark::DoNotOptimize(teaching.lastRecord()->writes().data());
    }
    benchmark::ClobberMemory();
  }
  state.counters["writes"] = static_cast<double>(writes);
}
void BM_RecordedRasteriser(benchmark::State& state, velnor::Algorithm algorithm) {
  RunRecordedRasteriser(state, algorithm, false);
}
void BM_RecordedAndListedRasteriser(benchmark::State& state, velnor::Algorithm algorithm) {
  RunRecordedRasteriser(state, algorithm, true);
}
void AtFieldSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("N")->Arg(kMiddleSize)->Arg(kLargestAcceptedSize);
}
BENCHMARK_CAPTURE(BM_RecordedRasteriser, BresenhamLines, velnor::Algorithm::kBresenhamLine)
    ->Apply(AtFieldSizes);
BENCHMARK_CAPTURE(BM_RecordedRasteriser, DDALines, velnor::Algorithm::kDdaLine)
    ->Apply(AtFieldSizes);
BENCHMARK_CAPTURE(BM_RecordedRasteriser, IntensityLines, velnor::Algorithm::kIntensityLine)
    ->Apply(AtFieldSizes);
BENCHMARK_CAPTURE(BM_RecordedRasteriser, BresenhamCircles, velnor::Algorithm::kBresenhamCircle)
    ->Apply(AtFieldSizes);
BENCHMARK_CAPTURE(BM_RecordedRasteriser, MichenerCircles, velnor::Algorithm::kMichenerCircle)
    ->Apply(AtFieldSizes);
BENCHMARK_CAPTURE(BM_RecordedAndListedRasteriser, BresenhamLines, velnor::Algorithm::kBresenhamLine)
    ->Apply(AtFieldSizes);
BENCHMARK_CAPTURE(BM_RecordedAndListedRasteriser, MichenerCircles,
                  velnor::Algorithm::kMichenerCircle)
    ->Apply(AtFieldSizes);

// One step back in the middle of the replay of a whole-field fill: the
// picture is rebuilt from the snapshot and half the writes; against a 60 Hz
// frame, as the replay slider is dragged.
void BM_ReplayStepBack(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RasterField field;
  field.Resize(n);
  CoreField core(field);
  Teaching teaching(core);
  teaching.field().Run({velnor::Algorithm::kFill4, velnor::Seed{0, 0, kNoCell}, 0x0000FF});
  teaching.StartReplay();
  const std::int64_t middle = teaching.lastRecord()->totalWrites() / 2;
  teaching.SetReplayPosition(middle);
  for (auto _ : state) {
    teaching.StepBack();
    teaching.StepForward();  // one write forward: cheap
    benchmark::ClobberMemory();
  }
  if (teaching.replayPosition() != middle) state.SkipWithError("the replay moved");
}
BENCHMARK(BM_ReplayStepBack)->ArgName("N")->Arg(kLargestSize);

}  // namespace
