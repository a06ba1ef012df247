// Working out a record's values must survive running out of memory at any
// allocation: no crash, no values, and a notice that says why. This program
// replaces the global operator new so that the n-th allocation fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "teaching/record_trace.h"
#include "teaching_rig.h"

namespace {

long allocationsLeft = -1;  // below 0: no failure planned

void* AllocateOrNull(std::size_t size) noexcept {
  if (allocationsLeft == 0) return nullptr;
  if (allocationsLeft > 0) --allocationsLeft;
  return std::malloc(size == 0 ? 1 : size);
}

void* Allocate(std::size_t size) {
  if (void* block = AllocateOrNull(size)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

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
    for (long n = 0;; ++n) {
      allocationsLeft = n;
      const RecordTrace trace = TraceRecord(record, candidates);
      allocationsLeft = -1;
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
