#include "platform/render/LiquidFill.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameClock.h"
#include "platform/core/SceneObject.h"

namespace sluice {
namespace {

constexpr float kWaveSpeed = 2.0f;     // box units per second
constexpr float kDamping = 2.5f;       // per second: a wave settles within about two seconds
constexpr float kPourKick = 0.035f;    // surface speed per unit of landing speed
constexpr float kMostLanding = 20.0f;  // units/s: harder landings kick no harder
constexpr float kMoveSlosh = 0.25f;    // surface speed per unit of the box's acceleration
constexpr float kSpinSlosh = 0.001f;   // the same per degree/s^2 of turning
constexpr float kHardLanding = 6.0f;   // units/s: landings that throw spray
constexpr double kSplashMemory = 1.0;
constexpr double kSplashGap = 0.08;  // seconds: a steady pour throws spray now and then
constexpr std::size_t kMostSplashes = 48;

float Across(int i) {
    return static_cast<float>(i) / static_cast<float>(LiquidFill::kColumns - 1);
}

}  // namespace

float LiquidFill::Limit() const {
    return std::min(0.12f, 0.08f * std::abs(size.y));
}

void LiquidFill::Kick(float across, float speed) {
    const float at = std::clamp(across, 0.0f, 1.0f) * static_cast<float>(kColumns - 1);
    const int k = std::clamp(static_cast<int>(std::lround(at)), 0, kColumns - 1);
    rise_[static_cast<std::size_t>(k)] += 0.5f * speed;
    if (k > 0) rise_[static_cast<std::size_t>(k - 1)] += 0.25f * speed;
    if (k + 1 < kColumns) rise_[static_cast<std::size_t>(k + 1)] += 0.25f * speed;
}

void LiquidFill::Pour(Vec2 worldPoint, Vec2 velocity) {
    const SceneObject* o = sceneObject();
    if (!o) return;
    const float rotation = o->transform().rotation();
    const Vec3 scale = o->transform().worldScale();
    const Vec2 local = Rotate(worldPoint - o->transform().position().xy(), -rotation);
    const float width = std::abs(size.x * scale.x);
    if (!(width > 0)) return;
    const float across = (local.x - offset.x * scale.x) / width + 0.5f;
    const Vec2 up = Rotate({0, 1}, rotation);
    const float landing = std::max(0.0f, -(velocity.x * up.x + velocity.y * up.y));
    Kick(across, -kPourKick * std::min(landing, kMostLanding));
    const double now = GameClock::time();
    if (landing >= kHardLanding &&
        (splashes_.empty() || now - splashes_.back().time >= kSplashGap)) {
        splashes_.push_back({now, std::clamp(across, 0.0f, 1.0f), landing});
        if (splashes_.size() > kMostSplashes) splashes_.erase(splashes_.begin());
    }
}

void LiquidFill::EveryPhysicsStep() {
    const float dt = GameClock::frameTime();
    if (!(dt > 0)) return;
    const double now = GameClock::time();
    splashes_.erase(splashes_.begin(),
                    std::find_if(splashes_.begin(), splashes_.end(),
                                 [&](const Splash& s) { return now - s.time <= kSplashMemory; }));

    // The box's own moves: water lags behind when the box speeds up or starts to turn.
    const Vec2 position = sceneObject()->transform().position().xy();
    const float rotation = sceneObject()->transform().rotation();
    if (moved_) {
        const Vec2 velocity = (position - lastPosition_) / dt;
        float turned = rotation - lastRotation_;
        turned -= 360.0f * std::round(turned / 360.0f);
        const float spin = turned / dt;
        const Vec2 accel = (velocity - lastVelocity_) / dt;
        const float sideways = std::clamp(Rotate(accel, -rotation).x, -200.0f, 200.0f);
        const float spinAccel = std::clamp((spin - lastSpin_) / dt, -20000.0f, 20000.0f);
        for (int i = 0; i < kColumns; ++i) {
            const float x = 2 * Across(i) - 1;
            rise_[static_cast<std::size_t>(i)] -=
                dt * x * (kMoveSlosh * sideways + kSpinSlosh * spinAccel);
        }
        lastVelocity_ = velocity;
        lastSpin_ = spin;
    }
    moved_ = true;
    lastPosition_ = position;
    lastRotation_ = rotation;

    if (level >= 0.999f && fullSince_ < 0) {
        fullSince_ = now;
        // The brim reached: one last heave of the whole surface.
        for (int i = 0; i < kColumns; ++i)
            rise_[static_cast<std::size_t>(i)] += 0.6f * std::cos(3.14159265f * Across(i));
    }

    // Kicks push the surface about but move no water.
    float push = 0;
    for (float r : rise_) push += r;
    for (float& r : rise_) r -= push / kColumns;

    // The wave: a string of columns, the ends walls that reflect it.
    const float dx = std::max(1e-3f, std::abs(size.x)) / static_cast<float>(kColumns - 1);
    const int substeps = std::clamp(static_cast<int>(std::ceil(2 * kWaveSpeed * dt / dx)), 1, 16);
    const float h = dt / static_cast<float>(substeps);
    const float stiffness = kWaveSpeed * kWaveSpeed / (dx * dx);
    const float keep = std::exp(-kDamping * h);
    const float limit = Limit();
    for (int s = 0; s < substeps; ++s) {
        for (int i = 0; i < kColumns; ++i) {
            const float left = height_[static_cast<std::size_t>(std::max(0, i - 1))];
            const float right = height_[static_cast<std::size_t>(std::min(kColumns - 1, i + 1))];
            const float pull =
                stiffness * (left + right - 2 * height_[static_cast<std::size_t>(i)]);
            float& r = rise_[static_cast<std::size_t>(i)];
            r = (r + h * pull) * keep;
        }
        float mean = 0;
        for (int i = 0; i < kColumns; ++i) {
            float& y = height_[static_cast<std::size_t>(i)];
            y = std::clamp(y + h * rise_[static_cast<std::size_t>(i)], -limit, limit);
            mean += y;
        }
        mean /= kColumns;
        for (float& y : height_) y -= mean;
    }
}

}  // namespace sluice
