/*
 * Routes every operator new and delete defined here through malloc and free, with one program-wide
 * count of live blocks. A request first asks the calling thread's innermost scope whether to fail.
 * Freeing consults no scope, so a block may outlive the one it was allocated in.
 */
#include "failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Plain pointers only: operator new runs before anything else is set up.
thread_local FailingAllocator* activeScope = nullptr;
std::atomic<long> liveBlocks{0};

void* AllocateOrNull(std::size_t bytes) noexcept {
  if (activeScope != nullptr && activeScope->Fails(bytes)) return nullptr;
  // malloc(0) may return null, which would read as a failure, so an empty request takes one byte.
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block != nullptr) liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* Allocate(std::size_t bytes) {
  if (void* block = AllocateOrNull(bytes)) return block;
  throw std::bad_alloc();
}

void Release(void* block) noexcept {
  // Deleting null is legal and was never counted, so the count must stay as it is.
  if (block == nullptr) return;
  liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

FailingAllocator::FailingAllocator(AllocationFailures failures)
    : plan_(failures), outer_(activeScope) {
  // outer_ already holds the previous scope, so nested scopes must end in reverse order, on the
  // same thread.
  activeScope = this;
}

FailingAllocator::~FailingAllocator() { activeScope = outer_; }

long FailingAllocator::LiveBlocks() { return liveBlocks.load(std::memory_order_relaxed); }

bool FailingAllocator::Fails(std::size_t bytes) {
  ++allocations_;
  // With nth = 2 and no size limit, request 1 passes, 2 fails, and 3 fails only under
  // andEveryLater.
  const bool byCount = plan_.nth > 0 && (allocations_ == plan_.nth ||
                                         (plan_.andEveryLater && allocations_ > plan_.nth));
  const bool fails = byCount || bytes >= plan_.fromBytes;
  if (fails) ++failures_;
  return fails;
}

void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return AllocateOrNull(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return AllocateOrNull(bytes);
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
