/*
 * Drives coroutine sequences and delayed calls by name from the clock, in passes that the caller
 * makes. A sequence runs inside Resume up to its next wait, and ResumeDue or ResumeEndOfFrame
 * picks it up once that wait is over. Stopping or cancelling only sets a flag, so it can be done
 * from inside a running sequence or call; the entries leave their lists later, in Compact or at
 * the end of FireDueInvokes. Owners are raw pointers, so ForgetOwner must run before a component
 * dies.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/core/Component.h"
#include "platform/core/GameClock.h"

namespace sluice {

namespace {
// Game-clock sums of 1/60 land a hair off exact multiples; a wait is over within this.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

using detail::SequenceState;
using detail::WaitKind;

// The frames go first, while the states their promises point to still exist.
Scheduler::~Scheduler() {
    for (auto& s : sequences_)
        if (s->root) s->root.destroy();
}

void Scheduler::Start(Component& owner, Routine routine, std::string name) {
    if (!routine.Valid()) return;
    auto state = std::make_unique<SequenceState>();
    state->owner = &owner;
    state->name = std::move(name);
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    SequenceState* raw = state.get();
    // Stored before it runs, as its first part may start more sequences. That can move the vector,
    // but raw points to the heap state and stays valid.
    sequences_.push_back(std::move(state));
    Resume(*raw);  // runs at once up to its first wait
}

void Scheduler::Resume(SequenceState& s) {
    if (s.cancelled || s.finished) return;
    s.wait = {};
    // Counts nested resumes: a sequence that starts another makes it 2. Compact waits for 0, since
    // destroying a frame that is still running is undefined.
    ++resumeDepth_;
    s.leaf.resume();
    --resumeDepth_;
}

void Scheduler::Stop(const Component& owner, std::string_view name) {
    for (auto& s : sequences_)
        if (s->owner == &owner && s->name == name) s->cancelled = true;
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& s : sequences_)
        if (s->owner == &owner) s->cancelled = true;
}

// Even a wait of 0 seconds lasts until a later frame. With until at 0.5, a time of 0.4999995 is
// due and 0.499998 is not.
bool Scheduler::Due(const detail::Wait& w) const {
    const bool laterFrame = clock_.frameCount > w.setOnFrame;
    switch (w.kind) {
        case WaitKind::Seconds:
            return laterFrame && clock_.time + kTimeEpsilon >= w.until;
        case WaitKind::SecondsRealtime:
            return laterFrame && clock_.realTime + kTimeEpsilon >= w.until;
        case WaitKind::Until:
            return laterFrame && w.predicate && w.predicate();
        // Left to ResumeEndOfFrame, which has no later-frame rule and so can resume it in the
        // frame that set it.
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::NextFrame:
        case WaitKind::None:
            return laterFrame;
    }
    return false;
}

void Scheduler::ResumeDue() {
    // Sequences started while resuming run their first part at once and wait from there.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceState* s = sequences_[i].get();
        if (!s->cancelled && !s->finished && Due(s->wait)) Resume(*s);
    }
    if (resumeDepth_ == 0) Compact();
}

void Scheduler::ResumeEndOfFrame() {
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceState* s = sequences_[i].get();
        if (!s->cancelled && !s->finished && s->wait.kind == WaitKind::EndOfFrame) Resume(*s);
    }
    if (resumeDepth_ == 0) Compact();
}

void Scheduler::Compact() {
    auto dead = [](const std::unique_ptr<SequenceState>& s) { return s->cancelled || s->finished; };
    for (auto& s : sequences_) {
        if (dead(s) && s->root) {
            s->root.destroy();  // children are destroyed with the frames that await them
            s->root = {};
        }
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), dead), sequences_.end());
}

std::size_t Scheduler::SequenceCount() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(),
                      [](const auto& s) { return !s->cancelled && !s->finished; }));
}

// A negative delay counts as 0. A repeat of 0 fires once, like a negative one.
void Scheduler::CallLater(Component& owner, std::string_view name, double delay, double repeat) {
    calls_.push_back({&owner, std::string(name), clock_.time + std::max(0.0, delay), repeat});
}

void Scheduler::CancelCall(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner == &owner && (name.empty() || c.name == name)) c.cancelled = true;
}

bool Scheduler::IsCallPending(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.owner == &owner && (name.empty() || c.name == name);
    });
}

void Scheduler::FireDueInvokes() {
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || clock_.time + kTimeEpsilon < calls_[i].due) continue;
        Component* owner = calls_[i].owner;
        const std::string name = calls_[i].name;  // the call may add calls and move the vector
        // Settled before the call, so a repeating call that cancels itself stays cancelled. The
        // period is added to the due time, not to the clock: due at 1.0 with repeat 0.5, a pass at
        // 2.2 fires once and leaves 1.5 for the next pass.
        if (calls_[i].repeat > 0)
            calls_[i].due += calls_[i].repeat;
        else
            calls_[i].cancelled = true;
        owner->CallAction(name);  // an unknown name is logged there
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const DelayedCall& c) { return c.cancelled; }),
                 calls_.end());
}

// The pointers are cleared last because the two cancelling calls match on them. Once null, a new
// component at the same address cannot match the old entries.
void Scheduler::ForgetOwner(const Component& owner) {
    StopAll(owner);
    CancelCall(owner, {});
    for (auto& s : sequences_)
        if (s->owner == &owner) s->owner = nullptr;
    for (auto& c : calls_)
        if (c.owner == &owner) c.owner = nullptr;
}

}  // namespace sluice
