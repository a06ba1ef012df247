// Allocation failures on demand, for the tests of what the program does when
// memory runs out. Linking velnor_failing_allocator replaces the global
// operator new and delete (every form but the aligned ones) with ones that
// call malloc and free, and that make chosen allocations fail while a
// FailingAllocator is alive: the throwing forms throw std::bad_alloc, the
// nothrow forms answer nullptr, as they do when the system has no memory.
//
// Only allocations of the thread that opened the scope are failed. Under
// AddressSanitizer the replacement still wins over the sanitizer's own
// operator new, and its malloc and free keep the leak checks.
#pragma once

#include <cstddef>
#include <limits>

struct AllocationFailures {
  // The nth allocation of the scope fails (1: the first); 0: none by count.
  long nth = 0;
  // With nth: every allocation after it fails too.
  bool andEveryLater = false;
  // Every allocation of at least this many bytes fails.
  std::size_t fromBytes = std::numeric_limits<std::size_t>::max();
};

class FailingAllocator {
 public:
  explicit FailingAllocator(AllocationFailures failures);
  ~FailingAllocator();
  FailingAllocator(const FailingAllocator&) = delete;
  FailingAllocator& operator=(const FailingAllocator&) = delete;

  long allocations() const { return allocations_; }  // asked for in the scope, failed ones too
  long failures() const { return failures_; }        // of them, the ones made to fail

  // Blocks handed out by operator new and not yet deleted, over the whole
  // program: equal before and after an operation when it leaked nothing.
  static long LiveBlocks();

  // Whether this allocation fails; called by operator new alone.
  bool Fails(std::size_t bytes);

 private:
  AllocationFailures plan_;
  FailingAllocator* outer_;
  long allocations_ = 0;
  long failures_ = 0;
};
