#pragma once
// For tests that end a level: how many completions the session has counted.
#include "level_play/session/GameManager.h"

namespace mechanics_test {

// Completions the session has counted so far; each LevelComplete adds one.
inline int Completions() {
    return game::GameManager::play.completesForChest2;
}

}  // namespace mechanics_test
