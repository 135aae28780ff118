#include "level_play/props/AutoDestroy.h"

#include "platform/core/Engine.h"

void AutoDestroy::BeforeFirstFrame() {
    sluice::Destroy(sceneObject(), duration);
}
