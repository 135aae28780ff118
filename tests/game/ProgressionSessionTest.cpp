// Fish and chests from the first scene on, as a player gets them, and across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "EndStates.h"
#include "GameTestSupport.h"
#include "game/GameRuntime.h"
#include "game/SessionRun.h"
#include "level_play/session/GameManager.h"
#include "platform/render/Renderers.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"
#include "progression/UpgradeHandler.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

// Plays scripted sessions on a data folder on disk and reads the saved progress between them. The
// fixture gives the test its own folder, and WithStore opens the settings database there just for
// the length of a callback. The second session is handed nothing but that folder, so the fish and
// coins it shows come from the save. The cannon test stands outside the fixture: it uses a memory
// store and checks the sprites in the loaded level scene.
class ProgressionSession : public ::testing::Test {
  protected:
    ProgressionSession()
        : dir(fs::temp_directory_path() /
              ("sluice-progression-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Clears what an earlier run with the same seed and test name may have left, so that the
        // test starts without saved progress.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ProgressionSession() override {
        // The store is uninstalled before the folder goes, so the database is not deleted while
        // still installed.
        sluice::StoredSettings::Install(nullptr);
        fs::remove_all(dir);
    }
    // Reads (or with a value, writes) the saved progress in the data folder.
    template <typename F>
    void WithStore(F&& f) {
        // The store is installed for the callback alone and taken out again, so that the next
        // session opens the file itself. Callers copy what they need into their own variables
        // inside the callback.
        sluice::StoredSettings::Install(sluice::SqliteSettingsStore::Open(dir / "settings.db"));
        f();
        sluice::StoredSettings::Install(nullptr);
    }
    static fs::path Script(const char* name) {
        return fs::path(SLUICE_SOURCE_DIR) / "tests/game/sessions" / name;
    }
    fs::path dir;
};

TEST_F(ProgressionSession, ChestPrizesAndABoughtFishSurviveARestart) {
    // Written before the first session starts, so it begins with two keys already saved.
    WithStore([] { sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, 2); });
    const game::SessionResult first =
        game_test::RunOnLoopback(Script("fish_and_chest.session"), dir);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_TRUE(game_test::MatchesEndState("fish_and_chest.session", first));
    const std::vector<std::string> chest = {"MainGame_Canon_2: page 7", "MainGame_Canon_2: page 2"};
    // The search matches only when the two entries stand next to each other in this order; another
    // page between them fails the check.
    EXPECT_NE(std::search(first.pages.begin(), first.pages.end(), chest.begin(), chest.end()),
              first.pages.end())
        << "the chest page, then back to the level-complete page";
    // Stepping back two from the end of a shorter list would be undefined, hence the size check
    // first.
    ASSERT_GE(first.pages.size(), 2u);
    const std::vector<std::string> last(first.pages.end() - 2, first.pages.end());
    EXPECT_EQ(last,
              (std::vector<std::string>{"MainGame_Canon_2: page 6", "MainGame_Canon_2: page 0"}))
        << "the new-fish page after level 5 (its CHOOSE opens the fish page), then level 6";
    // A default of -1 keeps a missing entry apart from the expected 0.
    int keys = -1;
    std::vector<bool> owned;
    WithStore([&] {
        keys = sluice::StoredSettings::GetInt(SaveKeys::keysCollected.name, -1);
        owned = PrefsCodec::GetBoolArray(SaveKeys::charactersBought.name, false, 0);
    });
    EXPECT_EQ(keys, 0) << "the chest used the keys";
    ASSERT_GE(owned.size(), 2u);
    EXPECT_TRUE(owned[1]) << "fish 1 bought";
    int worn = -1;
    WithStore([&] { worn = sluice::StoredSettings::GetInt(SaveKeys::wornFish.name, -1); });
    EXPECT_EQ(worn, 1) << "and worn, in the save";

    const game::SessionResult second =
        game_test::RunOnLoopback(Script("fish_and_chest_restart.session"), dir);
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_TRUE(game_test::MatchesEndState("fish_and_chest_restart.session", second));
    // The difference is exact: a first session that ends with 300 coins needs 800 here.
    EXPECT_EQ(second.coins, first.coins + 500) << "the wallet kept, plus the daily bonus";
    EXPECT_EQ(second.pages.back(), "Menu: page 5");
    WithStore([&] { owned = PrefsCodec::GetBoolArray(SaveKeys::charactersBought.name, false, 0); });
    EXPECT_TRUE(owned[1]);
}

// The level scene's cannon wears the equipped fish when its level starts.
TEST(DressedCannon, TheCannonWearsTheEquippedFish) {
    game::RuntimeOptions options;
    options.assets = SLUICE_ASSET_DIR;
    options.memoryStore = true;
    game::GameRuntime runtime(options);
    // The index is the fish number: 0 and 3 are owned, and 3 is the one worn below. Both settings
    // are written before the scene loads, because the cannon is dressed as its level starts.
    PrefsCodec::SetBoolArray(SaveKeys::charactersBought.name,
                             {true, false, false, true, false, false, false, false, false, false});
    sluice::StoredSettings::SetInt(SaveKeys::wornFish.name, 3);
    runtime.engine().scenes().Load(game::kLevelSceneName);
    runtime.engine().RunFrames(3);
    sluice::SceneObject* body = runtime.engine().Find("Cannon Body");
    sluice::SceneObject* base = runtime.engine().Find("cannon Base");
    ASSERT_TRUE(body && base);
    EXPECT_EQ(body->GetInChildren<sluice::SpriteView>(true)->sprite.name, "cannon_barrel_3");
    EXPECT_EQ(base->GetInChildren<sluice::SpriteView>(true)->sprite.name, "cannon_base_3");
}

}  // namespace
