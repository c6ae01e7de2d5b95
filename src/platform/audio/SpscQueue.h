#pragma once
#include <array>
#include <atomic>
#include <cstddef>

// A fixed ring for one producer thread and one consumer thread. Neither side
// ever waits: a full ring refuses the push, an empty one the pop.
template <class T, size_t N>
class SpscQueue {
    static_assert((N & (N - 1)) == 0, "the capacity is a power of two");

public:
    bool Push(const T& v) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) == N) return false;
        slots_[head & (N - 1)] = v;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    bool Pop(T& out) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        out = slots_[tail & (N - 1)];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, N> slots_{};
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};
