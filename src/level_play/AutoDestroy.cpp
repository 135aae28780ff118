/*
 * Removes its own object once duration has passed, counted from the first frame.
 */
#include "level_play/AutoDestroy.h"

#include "platform/core/Engine.h"

void AutoDestroy::BeforeFirstFrame() { sluice::Destroy(sceneObject(), duration); }
