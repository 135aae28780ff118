/*
 * Adds up frame time to start the turning and, on a second clock, to flip the sign of
 * rotationSpeed. With gameDepended set, neither clock runs.
 */
#include "level_play/props/Rotator.h"

#include "platform/core/GameClock.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

using namespace sluice;

namespace game {

void Rotator::EveryFrame() {
    if (gameDepended) return;
    const float dt = GameClock::frameTime();
    elapsed += dt;
    if (elapsed >= beginDelay) rotating = true;
    if (rotating)
        transform().SetLocalRotation(transform().localRotation() +
                                     Axis.z * rotationSpeed * 50 * dt);
    if (randomRotChangeTimer > 0) {
        changeClock += dt;
        // With randomRotChangeTimer 5 and the initial extraDelay of 1, the first reversal comes
        // after 6 seconds; each later wait draws a new extra.
        if (changeClock >= static_cast<float>(randomRotChangeTimer) + extraDelay) {
            extraDelay = static_cast<float>(Random::Between(1, 4));
            changeClock = 0;
            rotationSpeed = -rotationSpeed;
        }
    }
}

}  // namespace game
