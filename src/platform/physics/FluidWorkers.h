#pragma once
// A small pool of worker threads for the fluid's step: Run shares numbered tasks between the
// workers and the calling thread and returns once all are done. The tasks must not depend on
// which thread runs them (the fluid cuts its work into the same parts whatever the number of
// threads). With one thread Run simply calls the tasks in order.
//
// Each thread takes the next task not yet taken until none is left, so a slow or descheduled
// thread holds up no one but its own task. Workers spin briefly between calls, so the many
// short passes of one step do not wait for a thread to wake, and sleep when no call comes.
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
    void Work();
    // Runs tasks of the given call until none is left to take; false once the call is over.
    void TakeTasks(std::uint32_t call);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Written by the caller only while the last call is closed.
    std::atomic<const std::function<void(std::size_t)>*> task_{nullptr};
    std::atomic<std::size_t> count_{0};
    // The call's number (high half) and its next task to take (low half, all ones once the
    // call is over): a thread that takes a task checks in the same step that the call is
    // still open and the one it saw.
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::size_t> done_{0};  // tasks of the call finished
    std::atomic<int> sleepers_{0};      // workers waiting on wake_
    std::atomic<bool> stop_{false};
};

}  // namespace sluice::physics_detail
