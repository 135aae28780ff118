#include "platform/physics/FluidWorkers.h"

#include <algorithm>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace sluice::physics_detail {
namespace {

// Rounds of spinning before a worker goes to sleep: a few hundred microseconds, longer than
// the gap between two passes of a step and far shorter than the rest of a frame.
constexpr int kSpinRounds = 20000;
// Rounds of those that only pause the processor; the rest give it to other threads.
constexpr int kPauseRounds = 2000;

void Pause() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// A moment of waiting: a pause at first, then the processor for other threads, so that a
// busy machine's descheduled worker gets to run.
void Wait(int spins) {
    if (spins < kPauseRounds)
        Pause();
    else
        std::this_thread::yield();
}

}  // namespace

FluidWorkers::FluidWorkers(int threads) {
    const std::size_t count = static_cast<std::size_t>(std::clamp(threads, 1, 64));
    workers_.reserve(count - 1);
    for (std::size_t w = 1; w < count; ++w) workers_.emplace_back([this] { Work(); });
}

FluidWorkers::~FluidWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void FluidWorkers::TakeTasks(std::uint32_t call) {
    std::uint64_t now = next_.load(std::memory_order_acquire);
    for (;;) {
        if (static_cast<std::uint32_t>(now >> 32) != call) return;
        const std::size_t i = static_cast<std::uint32_t>(now);
        if (i >= count_.load(std::memory_order_relaxed)) return;
        if (!next_.compare_exchange_weak(now, now + 1, std::memory_order_acq_rel)) continue;
        (*task_.load(std::memory_order_relaxed))(i);
        done_.fetch_add(1, std::memory_order_acq_rel);
        now = next_.load(std::memory_order_acquire);
    }
}

void FluidWorkers::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (workers_.empty() || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) task(i);
        return;
    }
    task_.store(&task, std::memory_order_relaxed);
    count_.store(count, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    const std::uint32_t call = static_cast<std::uint32_t>(next_.load() >> 32) + 1;
    const std::uint64_t first = static_cast<std::uint64_t>(call) << 32;
    next_.store(first, std::memory_order_release);
    if (sleepers_.load() > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_all();
    }
    TakeTasks(call);
    for (int spins = 0; done_.load(std::memory_order_acquire) != count; ++spins) Wait(spins);
    // Closed before the next call changes the task: a thread that saw this call late finds
    // nothing more to take.
    next_.store(first | 0xFFFFFFFFu, std::memory_order_release);
}

void FluidWorkers::Work() {
    std::uint32_t seen = 0;
    for (;;) {
        int spins = 0;
        auto current = [&] {
            return static_cast<std::uint32_t>(next_.load(std::memory_order_acquire) >> 32);
        };
        while (current() == seen && !stop_.load(std::memory_order_acquire)) {
            if (++spins < kSpinRounds) {
                Wait(spins);
            } else {
                std::unique_lock<std::mutex> lock(mutex_);
                sleepers_.fetch_add(1);
                wake_.wait(lock, [&] { return stop_.load() || current() != seen; });
                sleepers_.fetch_sub(1);
                spins = 0;
            }
        }
        if (stop_.load(std::memory_order_acquire)) return;
        seen = current();
        TakeTasks(seen);
    }
}

}  // namespace sluice::physics_detail
