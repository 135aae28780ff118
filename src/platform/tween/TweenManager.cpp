/*
 * Runs tweens. To, From, Punch and Value build a shared TweenState with a Driver and add it to the
 * manager's list; the returned handle locks that state whenever it changes or stops the tween.
 * Update passes scaled or unscaled time to Advance, which waits out the delay, begins the driver,
 * works out loop and progress, and lets the driver write the eased value through the setter.
 * Ending a tween only marks it dead; Compact removes it outside the update loop. Getters, setters
 * and completion actions may call back in here, which is why flags are set before they run.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace sluice {
namespace {

// Lerps that land exactly on their ends, so a finished tween leaves no float residue.
float LerpExact(float a, float b, float e) {
    // Exact comparison works because Evaluate returns exactly 0 and 1 at the ends, while a + (b -
    // a) can round to something other than b.
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return a + (b - a) * e;
}
Vec3 LerpExact(Vec3 a, Vec3 b, float e) {
    return {LerpExact(a.x, b.x, e), LerpExact(a.y, b.y, e), LerpExact(a.z, b.z, e)};
}
Color LerpExact(Color a, Color b, float e) {
    return {LerpExact(a.r, b.r, e), LerpExact(a.g, b.g, e), LerpExact(a.b, b.b, e),
            LerpExact(a.a, b.a, e)};
}

// Shortens v to maxLength and keeps its direction: (3, 0, 4) with 2.5 becomes (1.5, 0, 2). A zero
// vector returns before the division.
Vec3 ClampLength(Vec3 v, float maxLength) {
    const float len = v.Length();
    if (len <= maxLength || len <= 0.0f) return v;
    return v * (maxLength / len);
}

}  // namespace

namespace detail {

// Turns timeline progress into a written value.
class Driver {
  public:
    virtual ~Driver() = default;
    // Called once, when the tween starts after its delay.
    virtual void Begin() = 0;
    // t is linear progress 0..1 of the forward timeline; 0 and 1 write the exact ends.
    virtual void Apply(float t, Ease ease) = 0;
};

template <typename T>
class LerpDriver final : public Driver {
  public:
    LerpDriver(TweenManager::Getter<T> getter, TweenManager::Setter<T> setter, T start, T end,
               bool startFixed)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          start_(start),
          end_(end),
          startFixed_(startFixed) {}

    void Begin() override {
        // Without a fixed start the value is read when the delay ends, so changes made to it
        // during the delay count.
        if (!startFixed_ && getter_) start_ = getter_();
    }
    void Apply(float t, Ease ease) override {
        if (setter_) setter_(LerpExact(start_, end_, Evaluate(ease, t)));
    }

  private:
    TweenManager::Getter<T> getter_;
    TweenManager::Setter<T> setter_;
    T start_, end_;
    bool startFixed_;
};

// A chain of swings away from the start value, each weaker, ending at zero offset. The
// first swing is the quickest, later ones take longer, as a struck spring does.
class PunchDriver final : public Driver {
  public:
    PunchDriver(TweenManager::Getter<Vec3> getter, TweenManager::Setter<Vec3> setter, Vec3 punch,
                float duration, int swingsPerSecond, float elasticity)
        : getter_(std::move(getter)), setter_(std::move(setter)) {
        elasticity = Clamp01(elasticity);
        // Multiplied as double so a large product cannot overflow int; the count is then held
        // between 2, one swing out and one back, and 10000. Ten swings per second for 0.5 seconds
        // give 5.
        const double swings = static_cast<double>(swingsPerSecond) * static_cast<double>(duration);
        const int n = swings >= 2.0 ? static_cast<int>(std::min(swings, 10000.0)) : 2;
        float strength = punch.Length();
        const float decay = strength / static_cast<float>(n);
        offsets_.reserve(n);
        ends_.reserve(n);
        // Swing i takes (i + 1) / total of the duration; for n = 4 the total is 10 and the swings
        // end at 0.1, 0.3, 0.6 and 1.
        const float total = static_cast<float>(n) * static_cast<float>(n + 1) / 2.0f;
        float sum = 0.0f;
        // With n = 4, a punch of length 1 and elasticity 0.5, the offsets along the punch are 1,
        // -0.375, 0.5 and 0. Elasticity weakens only the swings to the opposite side; at 0 those
        // stop at the start value.
        for (int i = 0; i < n; ++i) {
            if (i == n - 1) {
                offsets_.push_back(Vec3::Zero());
            } else if (i == 0) {
                offsets_.push_back(punch);
            } else if (i % 2 == 1) {
                offsets_.push_back(-ClampLength(punch, strength * elasticity));
            } else {
                offsets_.push_back(ClampLength(punch, strength));
            }
            strength -= decay;
            sum += static_cast<float>(i + 1);
            // The last end is set to exactly 1, since sum / total may round.
            ends_.push_back(i == n - 1 ? 1.0f : sum / total);
        }
    }

    void Begin() override {
        if (getter_) start_ = getter_();
    }
    void Apply(float t, Ease ease) override {
        if (!setter_) return;
        if (t <= 0.0f || t >= 1.0f) {
            setter_(start_);
            return;
        }
        // Finds the first swing ending after t, so a t equal to an end opens the next swing. With
        // ends 0.1, 0.3, 0.6 and 1, t = 0.2 falls in swing 1 at local progress 0.5.
        const auto it = std::upper_bound(ends_.begin(), ends_.end(), t);
        const std::size_t i = std::min<std::size_t>(it - ends_.begin(), ends_.size() - 1);
        const float from = i == 0 ? 0.0f : ends_[i - 1];
        const float local = (t - from) / (ends_[i] - from);
        const Vec3 prev = i == 0 ? Vec3::Zero() : offsets_[i - 1];
        // The ease shapes each swing separately, not the duration as a whole.
        setter_(start_ + LerpExact(prev, offsets_[i], Evaluate(ease, local)));
    }

  private:
    TweenManager::Getter<Vec3> getter_;
    TweenManager::Setter<Vec3> setter_;
    Vec3 start_;
    std::vector<Vec3> offsets_;  // offset from the start at the end of each swing
    std::vector<float> ends_;    // end of each swing as a fraction of the duration
};

// The target is only compared as an identity, never dereferenced. begun and dead go from false to
// true once and are not reset; settings on the handle have no effect after dead.
struct TweenState {
    const void* target = nullptr;
    std::unique_ptr<Driver> driver;
    Ease ease = Ease::OutQuad;
    float duration = 0.0f;
    float delayLeft = 0.0f;
    int loops = 1;  // -1 endless
    RepeatMode loopType = RepeatMode::Restart;
    bool ignoreTimeScale = false;
    bool backwards = false;
    bool paused = false;
    bool begun = false;
    bool dead = false;
    std::int64_t leg = 0;  // loop being played; only its parity is kept for endless loops
    double legTime = 0.0;
    std::function<void()> onComplete;
};

namespace {

bool Endless(const TweenState& s) {
    return s.loops < 0;
}

// Timeline progress for progress p through loop number leg.
float TimelineT(const TweenState& s, std::int64_t leg, float p) {
    // Yoyo turns odd loops around, and backwards then flips the result, so the two cancel on an
    // odd loop: p = 0.25 in loop 1 gives 0.75 with yoyo alone and 0.25 with both.
    const bool reversedLeg = s.loopType == RepeatMode::Yoyo && (leg % 2) != 0;
    float t = reversedLeg ? 1.0f - p : p;
    if (s.backwards) t = 1.0f - t;
    return t;
}

void Begin(TweenState& s) {
    // Set before the driver calls the getter, so completing the tween from inside the getter does
    // not begin it a second time.
    s.begun = true;
    s.delayLeft = 0.0f;
    s.driver->Begin();
}

// Marks the tween dead before writing, so setters and the action that kill or query it
// see it finished and nothing runs twice.
void Complete(TweenState& s) {
    if (s.dead) return;
    s.dead = true;
    // A tween completed during its delay has not read its start yet, and a timeline ending at 0
    // writes that start.
    if (!s.begun) Begin(s);
    // A finite tween jumps to the end of its final loop, an endless one to the end of its current
    // loop. Two yoyo loops end with loop 1 at t = 0, back at the start value.
    const std::int64_t lastLeg = Endless(s) ? s.leg : s.loops - 1;
    s.driver->Apply(TimelineT(s, lastLeg, 1.0f), s.ease);
    if (s.onComplete) {
        // Moved to a local so that what the action captured is released when it returns, even if
        // something still holds the state.
        auto action = std::move(s.onComplete);
        s.onComplete = nullptr;
        action();
    }
}

// Returns false for a tween already dead, so callers count it once. Without completion the value
// stays where it last was and the action is dropped.
bool KillState(TweenState& s, bool complete) {
    if (s.dead) return false;
    if (complete) {
        Complete(s);
    } else {
        s.dead = true;
        s.onComplete = nullptr;
    }
    return true;
}

void Advance(TweenState& s, double dt) {
    if (s.dead || s.paused) return;
    if (!s.begun) {
        // Time beyond the delay is carried into the tween: with 0.1 left and a step of 0.25, it
        // starts and moves on by 0.15 in the same call.
        if (dt < s.delayLeft) {
            s.delayLeft -= static_cast<float>(dt);
            return;
        }
        dt -= s.delayLeft;
        Begin(s);
        if (s.dead || s.paused) return;  // the getter stopped it
    }
    if (s.duration <= 0.0f) {
        // An endless zero-length loop would never get anywhere; it just holds its end.
        if (Endless(s))
            s.driver->Apply(TimelineT(s, 0, 1.0f), s.ease);
        else
            Complete(s);
        return;
    }
    s.legTime += dt;
    if (s.legTime >= s.duration) {
        // One long step can cross several loops: with duration 0.5 and legTime 1.3, whole is 2 and
        // 0.3 remains in the new loop.
        const double whole = std::floor(s.legTime / s.duration);
        if (!Endless(s) && static_cast<double>(s.leg) + whole >= static_cast<double>(s.loops)) {
            Complete(s);
            return;
        }
        if (Endless(s)) {
            // Yoyo needs only odd or even, so the counter of an endless tween stays 0 or 1 however
            // long it runs; fmod also keeps the cast in range.
            s.leg = (s.leg + static_cast<std::int64_t>(std::fmod(whole, 2.0))) % 2;
        } else {
            s.leg += static_cast<std::int64_t>(whole);
        }
        // Rounding in the subtraction could leave a tiny negative time.
        s.legTime = std::max(0.0, s.legTime - whole * s.duration);
    }
    const float p = static_cast<float>(s.legTime / s.duration);
    // Loop and time are stored before this write, so a setter that completes the tween works from
    // the current loop.
    s.driver->Apply(TimelineT(s, s.leg, p), s.ease);
}

float NonNegative(float v) {
    return v > 0.0f ? v : 0.0f;
}  // also maps NaN to 0

}  // namespace
}  // namespace detail

// ---- Tween handle ----

Tween& Tween::StartAfter(float seconds) {
    // Ignored once the tween has begun, as the delay is counted only before that. An expired
    // handle is ignored too, here and in the other setters.
    if (auto s = state_.lock(); s && !s->dead && !s->begun)
        s->delayLeft = detail::NonNegative(seconds);
    return *this;
}

Tween& Tween::EaseWith(Ease ease) {
    // Also works mid-run: the next write uses the new curve, which can make the value jump.
    if (auto s = state_.lock(); s && !s->dead) s->ease = ease;
    return *this;
}

Tween& Tween::Repeat(int loops, RepeatMode type) {
    if (auto s = state_.lock(); s && !s->dead) {
        // Any negative count means endless, and 0 is raised to one loop.
        s->loops = loops < 0 ? -1 : std::max(loops, 1);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::WhenDone(std::function<void()> action) {
    // One action is held; a later call replaces it.
    if (auto s = state_.lock(); s && !s->dead) s->onComplete = std::move(action);
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto s = state_.lock(); s && !s->dead) s->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetBackwards(bool backwards) {
    if (auto s = state_.lock(); s && !s->dead) s->backwards = backwards;
    return *this;
}

Tween& Tween::Pause() {
    // Pausing also freezes the delay, because Advance returns before counting it down. Stop with
    // completion still finishes a paused tween.
    if (auto s = state_.lock(); s && !s->dead) s->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (auto s = state_.lock(); s && !s->dead) s->paused = false;
    return *this;
}

bool Tween::IsActive() const {
    const auto s = state_.lock();
    return s && !s->dead;
}

// True during the start delay as well; only pausing or ending makes it false.
bool Tween::IsPlaying() const {
    const auto s = state_.lock();
    return s && !s->dead && !s->paused;
}

void Tween::Stop(bool complete) {
    // Keep the state alive through the completion action, which may kill its target.
    if (auto s = state_.lock()) detail::KillState(*s, complete);
}

// ---- TweenManager ----

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

Tween TweenManager::Add(std::shared_ptr<detail::TweenState> state) {
    // Negative and NaN durations become 0, which Advance treats as finished as soon as the delay
    // is over.
    state->duration = detail::NonNegative(state->duration);
    // The handle is made before the move empties state.
    Tween handle{state};
    tweens_.push_back(std::move(state));
    return handle;
}

namespace {

template <typename T>
std::shared_ptr<detail::TweenState> MakeLerp(const void* target, TweenManager::Getter<T> getter,
                                             TweenManager::Setter<T> setter, T start, T end,
                                             bool startFixed, float duration) {
    auto s = std::make_shared<detail::TweenState>();
    s->target = target;
    s->duration = duration;
    s->driver = std::make_unique<detail::LerpDriver<T>>(std::move(getter), std::move(setter), start,
                                                        end, startFixed);
    return s;
}

template <typename T>
std::shared_ptr<detail::TweenState> MakeFrom(const void* target, TweenManager::Getter<T> getter,
                                             TweenManager::Setter<T> setter, T start,
                                             float duration) {
    // The current value must be read before the setter overwrites it, as it becomes the end. From
    // 0 on a value of 5 writes 0 immediately, even if a delay is set later, and then runs from 0
    // to 5.
    const T end = getter ? getter() : start;
    if (setter) setter(start);
    return MakeLerp<T>(target, std::move(getter), std::move(setter), start, end, true, duration);
}

}  // namespace

Tween TweenManager::To(const void* target, Getter<float> getter, Setter<float> setter, float end,
                       float duration) {
    // The end is passed as the start too; Begin replaces it with the getter's value, and without a
    // getter the tween writes the end throughout.
    return Add(
        MakeLerp<float>(target, std::move(getter), std::move(setter), end, end, false, duration));
}

Tween TweenManager::To(const void* target, Getter<Vec3> getter, Setter<Vec3> setter, Vec3 end,
                       float duration) {
    return Add(
        MakeLerp<Vec3>(target, std::move(getter), std::move(setter), end, end, false, duration));
}

Tween TweenManager::To(const void* target, Getter<Color> getter, Setter<Color> setter, Color end,
                       float duration) {
    return Add(
        MakeLerp<Color>(target, std::move(getter), std::move(setter), end, end, false, duration));
}

Tween TweenManager::From(const void* target, Getter<float> getter, Setter<float> setter,
                         float start, float duration) {
    return Add(MakeFrom<float>(target, std::move(getter), std::move(setter), start, duration));
}

Tween TweenManager::From(const void* target, Getter<Vec3> getter, Setter<Vec3> setter, Vec3 start,
                         float duration) {
    return Add(MakeFrom<Vec3>(target, std::move(getter), std::move(setter), start, duration));
}

Tween TweenManager::From(const void* target, Getter<Color> getter, Setter<Color> setter,
                         Color start, float duration) {
    return Add(MakeFrom<Color>(target, std::move(getter), std::move(setter), start, duration));
}

Tween TweenManager::Punch(const void* target, Getter<Vec3> getter, Setter<Vec3> setter, Vec3 punch,
                          float duration, int swings, float elasticity) {
    auto s = std::make_shared<detail::TweenState>();
    s->target = target;
    s->duration = duration;
    // The driver works out its swings from the duration here, before Add cleans that field, so it
    // gets its own cleaned copy.
    s->driver =
        std::make_unique<detail::PunchDriver>(std::move(getter), std::move(setter), punch,
                                              detail::NonNegative(duration), swings, elasticity);
    return Add(std::move(s));
}

Tween TweenManager::Value(const void* target, float from, float to, float duration,
                          std::function<void(float)> receiver) {
    auto s = MakeLerp<float>(target, nullptr, std::move(receiver), from, to, true, duration);
    // Replaces the default OutQuad; EaseWith on the returned handle can still change it.
    s->ease = Ease::OutExpo;
    return Add(std::move(s));
}

void TweenManager::Update(float scaledDeltaSeconds, float unscaledDeltaSeconds) {
    if (updating_) return;  // called again from a setter or an action: the frame is already running
    updating_ = true;
    const double scaled = detail::NonNegative(scaledDeltaSeconds);
    const double unscaled = detail::NonNegative(unscaledDeltaSeconds);
    // Index loop over the count at entry: actions may append (reallocating the vector) but
    // nothing is removed until the loop is over, so each state stays where it is.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenState* s = tweens_[i].get();
        detail::Advance(*s, s->ignoreTimeScale ? unscaled : scaled);
    }
    // Cleared before Compact, which removes the tweens that finished or were stopped during the
    // loop.
    updating_ = false;
    Compact();
}

int TweenManager::StopTweensOf(const void* target, bool complete) {
    // Null means no target, so tweens created without one are not matched as a group.
    if (target == nullptr) return 0;
    // Gather first: completion actions may start or kill tweens of the same target.
    std::vector<std::shared_ptr<detail::TweenState>> doomed;
    for (const auto& s : tweens_) {
        if (!s->dead && s->target == target) doomed.push_back(s);
    }
    int killed = 0;
    // A completion action may already have ended a later tween in the list; KillState then returns
    // false and it is not counted. The list's shared pointers keep such states alive even if a
    // nested call compacts.
    for (const auto& s : doomed) killed += detail::KillState(*s, complete) ? 1 : 0;
    // Removing entries during Update would shift the indexes its loop relies on, so that is left
    // to Update's end.
    if (!updating_) Compact();
    return killed;
}

bool TweenManager::IsTweening(const void* target) const {
    // Paused and delayed tweens count as tweening.
    if (target == nullptr) return false;
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& s) { return !s->dead && s->target == target; });
}

int TweenManager::StopAll(bool complete) {
    std::vector<std::shared_ptr<detail::TweenState>> doomed;
    for (const auto& s : tweens_) {
        if (!s->dead) doomed.push_back(s);
    }
    int killed = 0;
    // Works on the list gathered above, so tweens started by completion actions here survive.
    for (const auto& s : doomed) killed += detail::KillState(*s, complete) ? 1 : 0;
    if (!updating_) Compact();
    return killed;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->dead; }));
}

// Must not run while Update is looping. Dropping a state normally destroys its driver and captured
// callables and makes its handles inactive.
void TweenManager::Compact() {
    std::erase_if(tweens_, [](const auto& s) { return s->dead; });
}

}  // namespace sluice
