#include "level_play/ButtonTrigger.h"

#include "level_play/TriggerBaseObjectMove.h"
#include "level_play/WaterCreator.h"

void ButtonTrigger::OnTriggerEnter2D(sluice::Collider2D& other) {
    if (!objectTrigger || other.gameObject() != objectTrigger.Get()) return;
    if (objectToRespond) objectToRespond->StartMove();
    if (_waterGen) _waterGen->velocityFactor = kBoostedVelocityFactor;
}
