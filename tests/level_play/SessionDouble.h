#pragma once
// A level session and a UI controller for tests that end a level: the session has no level
// roots, and the UI records the in-game stars it is asked to light.
#include <utility>
#include <vector>

#include "level_play/session/GameManager.h"
#include "platform/core/GameClock.h"
#include "screens/UiHandler.h"

namespace mechanics_test {

class RecordingUi : public sluice::ComponentOf<RecordingUi, BaseGame::UiHandler> {
  public:
    std::vector<std::pair<int, double>> stars;  // index, game time
    void ShowStar(int index) override { stars.emplace_back(index, sluice::GameClock::time()); }
};

// Completions the session has counted so far; each LevelComplete adds one.
inline int Completions() {
    return BaseGame::GameManager::completesForChest2;
}

}  // namespace mechanics_test
