#include "game/GameRuntime.h"

#include "level_play/session/GameManager.h"
#include "platform/Log.h"
#include "platform/audio/AudioOutput.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "progression/StoreManager.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/SoundManager.h"
#include "screens/UIHandlerBase.h"

namespace game {

namespace {
sluice::EngineConfig ConfigFor(const RuntimeOptions& o) {
    sluice::EngineConfig c;
    c.frameSeconds = o.frameSeconds;
    return c;
}
}  // namespace

void ResetProcessState() {
    BaseGame::GameManager::ResetStatics();
    BaseGame::UIHandlerBase::starsCollected = 0;
    BaseGame::UIHandlerBase::StartPageIndex = 0;
    BaseGame::LevelSelectionHandler::currentLevel = 1;
    SoundManager::ismutemusic = false;
    SoundManager::ismutesound = false;
    StoreManager::totalCoins = 0;
}

GameRuntime::GameRuntime(const RuntimeOptions& options)
    : engine_(ConfigFor(options)), physics_(engine_) {
    if (options.memoryStore) {
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
    } else {
        const std::filesystem::path folder =
            options.dataDir.empty() ? sluice::DefaultDataFolder() : options.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        sluice::StoredSettings::Install(
            sluice::SqliteSettingsStore::Open(folder / sluice::StoredSettings::kFileName));
    }
    context_.assets = options.assets;
    RegisterComponents(context_.registry);
    context_.levels.LoadFolder(context_.assets / "levels", context_.registry);
    RegisterScenes(engine_, context_);
    audio_ = sluice::AudioOutput::Attach(engine_, options.headless);
}

GameRuntime::~GameRuntime() {
    engine_.scenes().UnloadAll();
    sluice::StoredSettings::Install(nullptr);  // commits and closes the player's file
}

void GameRuntime::LoadFirstScene() {
    engine_.scenes().LoadScene(kFirstSceneIndex);
}

}  // namespace game
