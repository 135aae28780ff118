/*
 * Handles the points where a sequence suspends, fails or ends. Parent, child and root share one
 * SequenceState, whose leaf and wait say which coroutine to resume and when. Control passes
 * between parent and child directly through the returned handles, while the wait functions only
 * describe a condition that is stored once awaited.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/Log.h"
#include "platform/core/Engine.h"

namespace sluice {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // The parent must become the leaf before it runs, or its next resume would go to the
        // finished child.
        if (p.state) p.state->leaf = p.parent;
        return p.parent;  // the parent goes on where it awaited this child
    }
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

// The exception ends here and the coroutine goes on to its final suspend, so an awaiting parent
// continues as if the child had ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("sequence failed: ", e.what());
    } catch (...) {
        Log::Error("sequence failed");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.parent = parent;
    child.state = parent.promise().state;
    if (child.state) {
        child.state->leaf = handle_;
        child.state->wait = {};
    }
    return handle_;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    SequenceState* s = h.promise().state;
    if (!s) return;
    s->wait = std::move(wait);
    // Stamped when the wait is awaited, not when it was built.
    s->wait.setOnFrame = Engine::Current().clock().frameCount;
}
}  // namespace detail

using detail::Wait;
using detail::WaitAwaiter;
using detail::WaitKind;

WaitAwaiter WaitSeconds(float seconds) {
    Wait w;
    w.kind = WaitKind::Seconds;
    // The deadline is fixed when this is called: at time 10, a wait of 0.5 ends at 10.5 even if
    // awaited later.
    w.until = Engine::Current().clock().time + static_cast<double>(seconds);
    return {std::move(w)};
}

WaitAwaiter WaitSecondsRealtime(float seconds) {
    Wait w;
    w.kind = WaitKind::SecondsRealtime;
    w.until = Engine::Current().clock().realTime + static_cast<double>(seconds);
    return {std::move(w)};
}

WaitAwaiter NextFrame() {
    Wait w;
    w.kind = WaitKind::NextFrame;
    return {std::move(w)};
}

WaitAwaiter EndOfFrame() {
    Wait w;
    w.kind = WaitKind::EndOfFrame;
    return {std::move(w)};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    Wait w;
    w.kind = WaitKind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

}  // namespace sluice
