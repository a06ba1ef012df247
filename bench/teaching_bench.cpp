// What the teaching features cost the user: every operation is recorded
// (a snapshot of the cells, then a write observer for the whole operation),
// and a replay that steps back rebuilds its picture from the snapshot.
#include <benchmark/benchmark.h>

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
BENCHMARK(BM_RecordedFloodFill4)->ArgName("N")->Arg(kLargestSize);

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
