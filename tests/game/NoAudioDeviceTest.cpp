// A window run without an audio device shows sound and music off, and keeps the player's
// stored choice for the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"
#include "screens/SoundManager.h"

using namespace game;

namespace {

// ALSA pointed at a device that does not exist: no machine can open it.
class NoAudioDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        game::ResetProcessState();
        Save("SDL_AUDIODRIVER", "alsa");
        Save("AUDIODEV", "sluice_no_such_device");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value.second)
                setenv(name.c_str(), value.first.c_str(), 1);
            else
                unsetenv(name.c_str());
        game::ResetProcessState();
    }

  private:
    void Save(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, std::make_pair(old ? old : "", old != nullptr));
        setenv(name, value, 1);
    }
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> saved_;
};

TEST_F(NoAudioDevice, ShowsSoundOffWithoutStoringIt) {
    game::RuntimeOptions options;
    options.assets = SLUICE_ASSET_DIR;
    options.memoryStore = true;
    options.headless = false;  // a window run: it asks for the device
    game::GameRuntime runtime(options);
    sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, 3);
    runtime.engine().scenes().Load(game::kLevelSceneName);
    runtime.engine().RunFrames(90);
    EXPECT_TRUE(SoundManager::muted);
    EXPECT_TRUE(SoundManager::musicMuted);
    EXPECT_NE(runtime.engine().Find("Sound Off"), nullptr) << "the in-game button shows off";
    EXPECT_EQ(runtime.engine().Find("Sound On"), nullptr);
    EXPECT_EQ(sluice::StoredSettings::GetInt(SaveKeys::soundsIsOn.name, -1), 1);
    EXPECT_EQ(sluice::StoredSettings::GetInt(SaveKeys::musicIsOn.name, -1), 1);
}

}  // namespace
