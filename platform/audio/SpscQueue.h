#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace sw {

// A fixed ring of N items between one producer thread and one consumer thread, without locks or allocation.
template <class T, size_t N>
class SpscQueue {
  static_assert(N >= 2 && (N & (N - 1)) == 0, "the capacity must be a power of two");

 public:
  static constexpr size_t kCapacity = N;

  // Producer side; false, and nothing queued, when full.
  bool Push(const T& item) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == N) return false;
    items_[tail & (N - 1)] = item;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Consumer side; false when empty.
  bool Pop(T& item) {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    item = items_[head & (N - 1)];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, N> items_{};
  alignas(64) std::atomic<size_t> head_{0};  // next to pop, written by the consumer
  alignas(64) std::atomic<size_t> tail_{0};  // next to push, written by the producer
};

}  // namespace sw
