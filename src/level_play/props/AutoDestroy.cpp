/*
 * Queues its object's destruction once, with duration as the delay.
 */
#include "level_play/props/AutoDestroy.h"

#include "platform/core/Engine.h"

namespace game {

void AutoDestroy::BeforeFirstFrame() {
    sluice::Destroy(sceneObject(), duration);
}

}  // namespace game
