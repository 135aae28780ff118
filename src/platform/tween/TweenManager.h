#pragma once
// Value tweens on the game clock. A tween drives one value through a getter/setter pair and
// is keyed by an opaque target pointer, so whoever owns the object can stop all of its
// tweens when it goes away. Scene-object shortcuts (move, scale, fade) are built on top.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/tween/Easing.h"

namespace sluice {

enum class RepeatMode {
    Restart,  // every loop plays start -> end again
    Yoyo,     // loops alternate start -> end, end -> start
};

namespace detail {
struct TweenState;
}

// Handle to a tween. It does not keep the tween alive: once the tween has finished or been
// killed (or its manager is gone) every setter is a no-op and IsActive() is false.
class Tween {
  public:
    Tween() = default;

    // Seconds to wait before the start value is read and the tween runs. Only before it starts.
    Tween& StartAfter(float seconds);
    Tween& EaseWith(Ease ease);
    // loops: total number of plays, -1 for endless. The delay is waited once, not per loop.
    Tween& Repeat(int loops, RepeatMode type = RepeatMode::Restart);
    // Runs once, after the final value is written. Replaces an earlier action.
    Tween& WhenDone(std::function<void()> action);
    // Advance on unscaled time, so the tween keeps running while the game is paused.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Play the timeline from its end to its start (a punch then starts displaced and settles).
    Tween& SetBackwards(bool backwards = true);
    Tween& Pause();
    Tween& Play();

    // Not finished and not killed (a paused or still-delayed tween is active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Stops the tween. With complete, its final value is written and its completion action
    // runs first (an endless loop finishes the leg it is in).
    void Stop(bool complete = false);

  private:
    friend class TweenManager;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    std::weak_ptr<detail::TweenState> state_;
};

// Owns and advances every tween of one run. Not thread-safe: main thread only.
class TweenManager {
  public:
    template <typename T>
    using Getter = std::function<T()>;
    template <typename T>
    using Setter = std::function<void(T)>;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tween from the value the getter gives when the tween starts (after its delay) to end.
    // Default ease OutQuad.
    Tween To(const void* target, Getter<float> getter, Setter<float> setter, float end,
             float duration);
    Tween To(const void* target, Getter<Vec3> getter, Setter<Vec3> setter, Vec3 end,
             float duration);
    Tween To(const void* target, Getter<Color> getter, Setter<Color> setter, Color end,
             float duration);

    // Writes start at once, then tweens back to the value the getter had. Default ease OutQuad.
    Tween From(const void* target, Getter<float> getter, Setter<float> setter, float start,
               float duration);
    Tween From(const void* target, Getter<Vec3> getter, Setter<Vec3> setter, Vec3 start,
               float duration);
    Tween From(const void* target, Getter<Color> getter, Setter<Color> setter, Color start,
               float duration);

    // Shakes the value around its start and lands exactly on the start again. punch is the
    // first swing; about swings swings per second, each weaker than the last; elasticity
    // (0..1) is how far the return swings pass the start in the opposite direction.
    // Default ease OutQuad, applied to every swing.
    Tween Punch(const void* target, Getter<Vec3> getter, Setter<Vec3> setter, Vec3 punch,
                float duration, int swings = 10, float elasticity = 1.0f);

    // Count from one number to another into a receiver. Default ease OutExpo.
    Tween Value(const void* target, float from, float to, float duration,
                std::function<void(float)> receiver);

    // Once per frame. Scaled time is 0 while the game is paused; tweens that ignore the time
    // scale run on the unscaled delta. Tweens advance in creation order; tweens created
    // during this call first advance on the next one.
    void Update(float scaledDeltaSeconds, float unscaledDeltaSeconds);

    // Kills every tween of target and returns how many. A null target has no tweens.
    int StopTweensOf(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    int StopAll(bool complete = false);
    // Tweens that are neither finished nor killed.
    std::size_t ActiveCount() const;

  private:
    Tween Add(std::shared_ptr<detail::TweenState> state);
    void Compact();

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    bool updating_ = false;
};

}  // namespace sluice
