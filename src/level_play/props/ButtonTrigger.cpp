/*
 * Answers one chosen object entering; with none set, nothing sets it off, and each of the two
 * responses is optional.
 */
#include "level_play/props/ButtonTrigger.h"

#include "level_play/cannon/WaterCreator.h"
#include "level_play/props/TriggerBaseObjectMove.h"

namespace game {

void ButtonTrigger::OnTriggerEntered(sluice::Shape& other) {
    if (!objectTrigger || other.sceneObject() != objectTrigger.Get()) return;
    if (objectToRespond) objectToRespond->StartMove();
    if (_waterGen) _waterGen->pour.velocityFactor = kBoostedVelocityFactor;
}

}  // namespace game
