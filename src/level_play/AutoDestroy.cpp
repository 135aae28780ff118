#include "level_play/AutoDestroy.h"

#include "platform/core/Engine.h"

void AutoDestroy::Start() { sluice::Destroy(gameObject(), duration); }
