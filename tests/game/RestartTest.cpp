// Saved progress lives in the player's database file and is there again after a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameRuntime.h"
#include "level_play/session/GameManager.h"
#include "platform/core/InputScript.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"
#include "screens/LevelSelectionHandler.h"

using namespace game;

namespace {

namespace fs = std::filesystem;
using game::GameManager;

TEST(Restart, KeysAndLevelProgressSurviveIt) {
    const fs::path data = fs::temp_directory_path() / "sluice-restart-test";
    fs::remove_all(data);
    game::RuntimeOptions options;
    options.assets = SLUICE_ASSET_DIR;
    options.dataDir = data;
    options.developerKeys = true;  // L completes the level
    {
        game::ResetProcessState();
        game::GameRuntime runtime(options);
        sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, 2);
        GameManager::play.totalCompletes = 2;  // this completion is the third of the run: a key
        runtime.engine().scenes().Load(game::kLevelSceneName);
        runtime.engine().RunFrames(2);
        ASSERT_EQ(game::LevelSelectionHandler::currentLevel, 2);
        sluice::InputEvent key;
        key.type = sluice::InputEvent::Type::KeyDown;
        key.key = sluice::Key::L;
        runtime.engine().input().Queue(key);
        runtime.engine().RunFrames(30);
        ASSERT_EQ(sluice::StoredSettings::GetInt(SaveKeys::keysCollected.name, 0), 1);
    }  // the game closes; a new process would open the file afresh
    game::ResetProcessState();
    game::GameRuntime again(options);
    EXPECT_EQ(sluice::StoredSettings::GetInt(SaveKeys::keysCollected.name, 0), 1);
    again.engine().scenes().Load(game::kLevelSceneName);
    again.engine().RunFrames(2);
    EXPECT_EQ(game::LevelSelectionHandler::currentLevel, 3)
        << "the level scene plays the stored level: the one level 2's win unlocked";
    fs::remove_all(data);
}

}  // namespace
