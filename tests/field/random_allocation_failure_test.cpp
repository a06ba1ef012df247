// Seeded random operations with allocation failures injected at random
// points (tests/support/fault_driver.h says what is checked). A failure
// prints the seed and step that reproduce it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "fault_driver.h"

namespace {

class SeededChoices {
 public:
  explicit SeededChoices(std::uint32_t seed) : generator_(seed) {}
  std::uint32_t Below(std::uint32_t bound) {
    return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(generator_);
  }

 private:
  std::mt19937 generator_;
};

TEST(RandomAllocationFailureTest, FailedOperationsLeaveTheFieldAsItWas) {
  constexpr std::uint32_t kSeeds = 150;
  constexpr int kSteps = 80;
  long failedOperations = 0;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SeededChoices choices(seed);
    FaultDriver<SeededChoices> driver(choices);
    for (int step = 0; step < kSteps; ++step) {
      if (!driver.Step()) {
        FAIL() << "seed " << seed << ", step " << step << ": " << driver.failure();
      }
    }
    failedOperations += driver.failedOperations();
  }
  // The injection reached the operations: many of them failed, and were checked.
  EXPECT_GT(failedOperations, kSeeds);
}

}  // namespace
