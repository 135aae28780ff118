/*
 * Splits the velocity of each drop in the zone into parts along and across its direction, then
 * writes back a changed velocity every physics step.
 */
#include "level_play/props/Booster.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/core/GameClock.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace game {

void Booster::EveryPhysicsStep() {
    sluice::PhysicsSystem* physics = sluice::PhysicsSystem::Current();
    const auto* zone = sceneObject()->Get<sluice::Shape>();
    if (!physics || !zone) return;
    const float angle = transform().rotation() * sluice::kDegToRad;
    const sluice::Vec2 along{std::cos(angle), std::sin(angle)};
    // Capped at 1 so that a strong pull cannot overshoot.
    const float share = std::clamp(pull * sluice::GameClock::physicsStep(), 0.0f, 1.0f);
    sluice::ParticleFluid& water = physics->world().Fluid();
    for (sluice::ParticleHandle p : physics->LiquidInside(*zone)) {
        const sluice::Vec2 v = water.Velocity(p);
        const float now = v.Dot(along);
        const sluice::Vec2 across = v - along * now;
        // With speed 12, share 0.4 and the zone pointing right, (2, 5) becomes (6, 3).
        water.SetVelocity(p, v + along * (std::max(0.0f, speed - now) * share) - across * share);
    }
}

}  // namespace game
