/*
 * Reacts to one chosen object and ignores others. Without an objectTrigger nothing fires; the prop
 * and the cannon are each optional.
 */
#include "level_play/ButtonTrigger.h"

#include "level_play/TriggerBaseObjectMove.h"
#include "level_play/WaterCreator.h"

void ButtonTrigger::OnTriggerEntered(sluice::Shape& other) {
    if (!objectTrigger || other.sceneObject() != objectTrigger.Get()) return;
    if (objectToRespond) objectToRespond->StartMove();
    if (_waterGen) _waterGen->velocityFactor = kBoostedVelocityFactor;
}
