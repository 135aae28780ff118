#pragma once
// A small pool of worker threads for the fluid's step: Run shares numbered tasks between the
// workers and the calling thread and returns once all are done. The tasks must not depend on
// which thread runs them (the fluid cuts its work into the same parts whatever the number of
// threads). With one thread Run simply calls the tasks in order.
//
// Workers spin briefly between calls, so the many short passes of one step do not wait for a
// thread to wake, and sleep when no call comes. A share whose worker has not started when
// the caller is done with its own is run by the caller.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sluice::physics_detail {

class FluidWorkers {
  public:
    explicit FluidWorkers(int threads);
    ~FluidWorkers();
    FluidWorkers(const FluidWorkers&) = delete;
    FluidWorkers& operator=(const FluidWorkers&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls task(0) .. task(count - 1), each once, and waits for all of them.
    void Run(std::size_t count, const std::function<void(std::size_t)>& task);

  private:
    void Work(std::size_t worker);
    // The calling thread is worker 0; worker w runs tasks w, w + threads(), ...
    void RunShare(std::size_t worker) const;

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Written by the caller only while every worker has finished the last call.
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::uint64_t> generation_{0};
    // Whether this thread takes worker's share of the call (each share is taken once).
    bool Claim(std::size_t worker, std::uint64_t call);

    // Per share, the last call it was taken for and the last one it was finished for.
    std::unique_ptr<std::atomic<std::uint64_t>[]> claimed_;
    std::unique_ptr<std::atomic<std::uint64_t>[]> finished_;
    std::atomic<int> sleepers_{0};  // workers waiting on wake_
    std::atomic<bool> stop_{false};
};

}  // namespace sluice::physics_detail
