#pragma once
// Timed sequences as C++20 coroutines.
//
//   Routine Blink() { Show(); co_await WaitSeconds(0.5f); Hide(); }
//   StartRoutine(Blink());
//
// A sequence runs at once up to its first wait, then is resumed by the engine between frames:
// - WaitSeconds(s): game time (scaled); resumes on the first frame at least s seconds later;
//   a wait of 0 resumes on the next frame; a time scale of 0 holds it.
// - WaitSecondsRealtime(s): the same on the unscaled clock.
// - NextFrame(): the next frame, after the components' every-frame moment.
// - EndOfFrame(): after this frame's rendering.
// - WaitUntil(pred): the first frame (from the next one on) on which pred() holds.
// - co_await Child(): runs the child sequence in place; the parent goes on when it ends.
// A sequence belongs to the component that started it and ends, destroying its frame, when
// that component's object becomes inactive or is destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace sluice {

class Component;

namespace detail {

enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until };

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // clock value to reach (Seconds, SecondsRealtime)
    std::uint64_t setOnFrame = 0;     // never resumed in the pass that set the wait
    std::function<bool()> predicate;  // Until
};

struct SequenceState;

}  // namespace detail

class Routine {
  public:
    struct promise_type {
        detail::SequenceState* state = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {

struct SequenceState {
    Component* owner = nullptr;
    std::string name;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost running child: the one whose wait counts
    Wait wait;
    bool finished = false;
    bool cancelled = false;
};

// Sets the wait of the sequence that awaits it.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

detail::WaitAwaiter WaitSeconds(float seconds);
detail::WaitAwaiter WaitSecondsRealtime(float seconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace sluice
