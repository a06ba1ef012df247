// A stack of plain values whose growth never throws: it asks for memory with
// nothrow new and, when none is left, answers false and keeps everything it
// holds. The flood fill keeps its pending work and its list of painted cells
// in two of these, so that running out of memory is a value it can act on
// (and the core stays free of exceptions, as the browser build needs).
#pragma once

#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

template <typename T>
class NothrowStack {
  static_assert(std::is_trivially_copyable_v<T>, "items are moved with memcpy");

 public:
  // Room for at least count items; false, and nothing changed, without memory.
  [[nodiscard]] bool Reserve(std::size_t count) {
    if (count <= capacity_) return true;
    // Past this the new-expression itself would throw.
    if (count > std::numeric_limits<std::ptrdiff_t>::max() / sizeof(T)) return false;
    std::unique_ptr<T[]> fresh(new (std::nothrow) T[count]);
    if (fresh == nullptr) return false;
    if (size_ > 0) std::memcpy(fresh.get(), items_.get(), size_ * sizeof(T));
    items_ = std::move(fresh);
    capacity_ = count;
    return true;
  }

  // Room for one more item: the capacity doubles when it is used up.
  [[nodiscard]] bool ReserveOne() {
    return size_ < capacity_ ||
           Reserve(capacity_ < kFirstCapacity ? kFirstCapacity : 2 * capacity_);
  }

  [[nodiscard]] bool Push(const T& item) {
    if (!ReserveOne()) return false;
    items_[size_++] = item;
    return true;
  }

  // Only where ReserveOne has just made the room.
  void PushReserved(const T& item) { items_[size_++] = item; }

  void Pop() { --size_; }
  T& Top() { return items_[size_ - 1]; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t kFirstCapacity = 16;

  std::unique_ptr<T[]> items_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
