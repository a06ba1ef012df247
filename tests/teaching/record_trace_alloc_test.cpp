// Working out a record's values must survive running out of memory at any
// allocation: no crash, no values, and a notice that says why.
#include <gtest/gtest.h>

#include <optional>

#include "failing_allocator.h"
#include "teaching/record_trace.h"
#include "teaching_rig.h"

namespace velnor {
namespace {

// Each operation kind stores its values its own way: a line's, a fill's
// rows, a flood fill's small steps.
TEST(RecordTraceAllocationTest, AFailedAllocationAnywhereLeavesNoValuesAndSaysSo) {
  const Operation operations[] = {
      {Algorithm::kBresenhamLine, Line{-8, -3, 9, 4}, 0},
      {Algorithm::kFill4, Seed{0, 0, kNoCell}, 0x0000FF},
      {Algorithm::kFilledPolygonClosing, Vertex{3, 3}, 0},
  };
  for (const Operation& operation : operations) {
    testing::TeachingRig rig(9);
    rig.teaching.field().Run(operation);
    const OperationRecord& record = *rig.teaching.lastRecord();
    const std::vector<RecordInputs> candidates{RecordInputs{}};
    int failures = 0;
    for (long n = 1;; ++n) {
      std::optional<RecordTrace> traced;
      {
        FailingAllocator failing({.nth = n, .andEveryLater = true});
        traced.emplace(TraceRecord(record, candidates));
      }
      const RecordTrace& trace = *traced;
      if (trace.status == TraceStatus::kTraced) {
        EXPECT_EQ(trace.writes(), record.totalWrites());
        break;
      }
      ASSERT_EQ(trace.status, TraceStatus::kNoMemory) << "allocation " << n;
      EXPECT_EQ(trace.writes(), 0);
      EXPECT_NE(TraceStatusText(trace.status).find("memory"), std::string::npos);
      ++failures;
    }
    EXPECT_GT(failures, 0);  // the run needs memory: some failure was met
  }
}

}  // namespace
}  // namespace velnor
