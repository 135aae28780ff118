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
    finished_ = std::make_unique<std::atomic<std::uint64_t>[]>(count);
    claimed_ = std::make_unique<std::atomic<std::uint64_t>[]>(count);
    for (std::size_t w = 0; w < count; ++w) {
        finished_[w].store(0);
        claimed_[w].store(0);
    }
    workers_.reserve(count - 1);
    for (std::size_t w = 1; w < count; ++w) workers_.emplace_back([this, w] { Work(w); });
}

FluidWorkers::~FluidWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void FluidWorkers::RunShare(std::size_t worker) const {
    const std::size_t step = workers_.size() + 1;
    for (std::size_t i = worker; i < count_; i += step) (*task_)(i);
}

void FluidWorkers::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (workers_.empty() || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) task(i);
        return;
    }
    task_ = &task;
    count_ = count;
    const std::uint64_t call = generation_.fetch_add(1) + 1;
    if (sleepers_.load() > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_all();
    }
    RunShare(0);
    // A share whose worker has not started yet (asleep, or not given a processor) is run
    // here rather than waited for.
    for (std::size_t w = 1; w <= workers_.size(); ++w)
        if (Claim(w, call)) {
            RunShare(w);
            finished_[w].store(call, std::memory_order_release);
        }
    for (std::size_t w = 1; w <= workers_.size(); ++w)
        for (int spins = 0; finished_[w].load(std::memory_order_acquire) != call; ++spins)
            Wait(spins);
}

bool FluidWorkers::Claim(std::size_t worker, std::uint64_t call) {
    std::uint64_t last = call - 1;
    return claimed_[worker].compare_exchange_strong(last, call, std::memory_order_acq_rel);
}

void FluidWorkers::Work(std::size_t worker) {
    std::uint64_t seen = 0;
    for (;;) {
        int spins = 0;
        std::uint64_t now = generation_.load(std::memory_order_acquire);
        while (now == seen && !stop_.load(std::memory_order_acquire)) {
            if (++spins < kSpinRounds) {
                Wait(spins);
            } else {
                std::unique_lock<std::mutex> lock(mutex_);
                sleepers_.fetch_add(1);
                wake_.wait(lock, [&] { return stop_.load() || generation_.load() != seen; });
                sleepers_.fetch_sub(1);
                spins = 0;
            }
            now = generation_.load(std::memory_order_acquire);
        }
        if (stop_.load(std::memory_order_acquire)) return;
        seen = now;
        if (!Claim(worker, seen)) continue;  // the caller ran this share itself
        RunShare(worker);
        finished_[worker].store(seen, std::memory_order_release);
    }
}

}  // namespace sluice::physics_detail
