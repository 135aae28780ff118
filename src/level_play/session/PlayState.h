#pragma once
// The play state that lives from level to level for the whole run: pause and activity, the
// counters of completes, and the switches of the run.

namespace game {

struct PlayState {
    bool isPause = false;
    bool gameActive = false;
    int Score = 0;
    int coinsCollected = 0;
    int totalCompletes = 0;
    int completesCount = 0;
    int completesForChest = 0;
    int completesForChest2 = 0;
    int completesForUpgrade = 0;
    int chestToOpenLevels = 3;
    int bossLevel = 5;
    bool isBossLevel = false;
    bool isBonusLevel = false;
    int bonusLevelIndex = 0;
    // A finished level the player picked to play again (0: play the stored progress). Moving
    // on from it plays the level after it, up to the stored progress.
    int replayLevel = 0;
    // The designers' keys (L completes the level, Delete shows the hints again) work only
    // while this is set: a developer's switch of the run, never on for players.
    bool developerKeys = false;
};

}  // namespace game
