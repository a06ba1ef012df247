// Random operations on a field with allocation failures injected at random
// points, read from the input: the driver of tests/support/fault_driver.h,
// which also runs seeded as a test. No abort, no sanitizer report, and a
// failed operation leaves the field as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fault_driver.h"
#include "fuzz_input.h"

namespace {

class InputChoices {
 public:
  explicit InputChoices(FuzzInput& in) : in_(in) {}
  std::uint32_t Below(std::uint32_t bound) {
    return static_cast<std::uint32_t>(in_.InRange(0, std::int64_t{bound} - 1));
  }

 private:
  FuzzInput& in_;
};

constexpr int kMaxSteps = 64;  // each step looks at every cell a few times

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  InputChoices choices(in);
  FaultDriver<InputChoices> driver(choices);
  for (int step = 0; step < kMaxSteps && !in.empty(); ++step) {
    if (!driver.Step()) {
      std::fprintf(stderr, "field_faults: step %d: %s\n", step, driver.failure().c_str());
      std::abort();
    }
  }
  return 0;
}
