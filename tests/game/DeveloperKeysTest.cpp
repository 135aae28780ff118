// The designers' keys (L completes the level, Delete shows the hints again) work only in a
// run with the developer switch; players never reach them.
#include <gtest/gtest.h>

#include <string>

#include "game/GameRuntime.h"
#include "level_play/session/GameManager.h"
#include "platform/core/Input.h"
#include "platform/settings/StoredSettings.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"

using namespace game;

namespace {

using game::GameManager;

// One key press under one setting of the switch; the label serves both as the test's name and as
// its printed value.
struct KeyCase {
    const char* label;
    sluice::Key key;
    // Both the option given to the runtime and the expected result, so a case needs no separate
    // expectation.
    bool developerKeys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.label;
}

class DeveloperKey : public ::testing::TestWithParam<KeyCase> {
  protected:
    void SetUp() override { game::ResetProcessState(); }

    // Level 3 in play (it shows no hint), every hint marked as seen; then the key.
    void PressInLevel(game::GameRuntime& runtime, sluice::Key key) {
        // Stored before the scene loads, so that the level starts with these values.
        sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, 3);
        // Without this, hint 1 would read as unseen from the start and Delete would seem to have
        // worked even without the switch.
        for (int hint = 1; hint <= 6; ++hint) PrefsCodec::SetBool(SaveKeys::HelpKey(hint), true);
        runtime.engine().scenes().Load(game::kLevelSceneName);
        runtime.engine().RunFrames(90);
        sluice::InputEvent e;
        e.type = sluice::InputEvent::Type::KeyDown;
        e.key = key;
        runtime.engine().input().Queue(e);
        // Gives the key-down a frame of its own before the release is queued.
        runtime.engine().Tick();
        e.type = sluice::InputEvent::Type::KeyUp;
        runtime.engine().input().Queue(e);
        runtime.engine().RunFrames(30);
    }
};

TEST_P(DeveloperKey, WorksOnlyWithTheSwitch) {
    game::RuntimeOptions options;
    options.assets = SLUICE_ASSET_DIR;
    options.memoryStore = true;
    options.developerKeys = GetParam().developerKeys;
    game::GameRuntime runtime(options);
    // The counter is static, so the test looks for a rise from this value, not for a fixed count.
    const int completes = GameManager::play.completesForChest2;
    PressInLevel(runtime, GetParam().key);
    // L counts as acting when the counter rose, Delete when hint 1 no longer reads as seen; an
    // absent flag reads false too.
    const bool acted = GetParam().key == sluice::Key::L
                           ? GameManager::play.completesForChest2 > completes
                           : !PrefsCodec::GetBool(SaveKeys::HelpKey(1), false);
    // Equality checks both directions: a dead key fails with the switch, a working one without it.
    EXPECT_EQ(acted, GetParam().developerKeys);
}

INSTANTIATE_TEST_SUITE_P(Keys, DeveloperKey,
                         ::testing::Values(KeyCase{"L_with_switch", sluice::Key::L, true},
                                           KeyCase{"L_for_players", sluice::Key::L, false},
                                           KeyCase{"Delete_with_switch", sluice::Key::Delete, true},
                                           KeyCase{"Delete_for_players", sluice::Key::Delete,
                                                   false}),
                         [](const auto& p) { return std::string(p.param.label); });

}  // namespace
