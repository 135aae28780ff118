#pragma once
// Runs the timed sequences and the delayed calls by name of every component.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace sluice {

class Component;
struct Clock;

class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();

    // Sequences.
    void Start(Component& owner, Routine routine, std::string name);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    // Resumes every sequence whose wait (other than end of frame) is over.
    void ResumeDue();
    void ResumeEndOfFrame();
    std::size_t SequenceCount() const;

    // Delayed calls.
    void CallLater(Component& owner, std::string_view name, double delay, double repeat);
    void CancelCall(const Component& owner, std::string_view name);  // empty name: all
    bool IsCallPending(const Component& owner, std::string_view name) const;
    void FireDueInvokes();
    void ForgetOwner(const Component& owner);  // the owner is being destroyed
    // Frees the frames of ended sequences; never while a sequence runs.
    void CollectEnded() {
        if (resumeDepth_ == 0) Compact();
    }

  private:
    bool Due(const detail::Wait& w) const;
    void Resume(detail::SequenceState& s);
    void Compact();

    struct DelayedCall {
        Component* owner;
        std::string name;
        double due;
        double repeat;  // < 0: once
        bool cancelled = false;
    };

    const Clock& clock_;
    std::vector<std::unique_ptr<detail::SequenceState>> sequences_;
    std::vector<DelayedCall> calls_;
    int resumeDepth_ = 0;
};

}  // namespace sluice
