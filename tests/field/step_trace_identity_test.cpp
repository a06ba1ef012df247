// Tracing never changes which cells an operation writes, or their order: on
// seeded random sequences of every operation, a field with a step-trace
// observer makes the very writes of one without (both watched by a write
// recorder), and ends with the same cells as a field nobody watches, which
// takes the untraced fast paths. A failure prints the seed and the operation.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "random_operation.h"
#include "recording_observer.h"
#include "step_trace_recorder.h"

namespace {

TEST(StepTraceIdentityTest, TracedRunsWriteWhatUntracedRunsWrite) {
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    std::mt19937 rng(seed);
    const auto between = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(rng);
    };
    const int size = between(1, 40);
    OperationSide watched(size), traced(size), plain(size);
    RecordingObserver watchedWrites(watched.field);
    StepTraceRecorder tracedWrites(traced.field);
    for (int step = 0; step < 25; ++step) {
      const RandomOperation operation = RandomOperation::Draw(rng, 30);
      std::ostringstream what;
      what << "seed " << seed << ", size " << size << ", step " << step << ": "
           << operation.Describe();
      SCOPED_TRACE(what.str());
      watchedWrites.writes.clear();
      tracedWrites.writes.clear();
      tracedWrites.unpairedWrites = 0;
      tracedWrites.unknownReports = 0;
      for (OperationSide* side : {&watched, &traced, &plain}) operation.RunOn(*side);
      ASSERT_EQ(tracedWrites.writes, watchedWrites.writes);
      ASSERT_EQ(tracedWrites.unknownReports, 0);
      // FillSpan and the octant plot alone have no algorithm behind them;
      // the filter writes nothing.
      if (operation.kind != RandomOperation::kFillSpan &&
          operation.kind != RandomOperation::kCircleOctants) {
        ASSERT_EQ(tracedWrites.unpairedWrites, 0);
      }
      for (int column = 0; column < size; ++column) {
        for (int row = 0; row < size; ++row) {
          ASSERT_EQ(traced.field.CellAt(column, row), plain.field.CellAt(column, row))
              << "cell at column " << column << ", row " << row;
        }
      }
    }
  }
}

}  // namespace
