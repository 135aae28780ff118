// The level map remembers how well each level went: a win stores its stars when they beat the
// stored ones, and the menu's tiles show them, with the marks of boss and bonus levels read
// from each level's own settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "GameTestSupport.h"
#include "game/GameRuntime.h"
#include "game/LevelRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/UIHandlerBase.h"

namespace {

using game::LevelOutcome;
using game::SaveKeys::LevelStarsKey;

struct StarsCase {
    const char* name;
    std::optional<int> before;  // stored before the win
    bool byKey;                 // won by the developer key (no stars) instead of the solution
    std::optional<int> after;   // stored after it; nullopt: still no key at all
};

class StarsOnWin : public testing::TestWithParam<StarsCase> {};

TEST_P(StarsOnWin, AreStoredOnlyWhenBetter) {
    const StarsCase c = GetParam();
    const int level = 3;
    game::LevelRunOptions o;
    o.level = level;
    // Needed by the cases won with the key; switched on for the solution too, so both kinds of run
    // differ only in their script.
    o.developerKeys = true;
    const auto script = std::filesystem::temp_directory_path() / "complete_by_key.script";
    if (c.byKey) {
        // The temporary stream closes at the end of this statement, so the line is on disk before
        // the run reads the script.
        std::ofstream(script) << "1.5 key L\n";
        o.script = sluice::AssetReader::Loose(script);
    } else {
        o.script = game_test::ShippedLevels().levels.ScriptFor(level, ".solution");
    }
    // The run keeps its progress in memory from its start: the earlier best goes in then.
    o.whenLoaded = [&c](sluice::Engine&) {
        if (c.before) sluice::StoredSettings::SetInt(LevelStarsKey(level), *c.before);
    };
    const LevelOutcome out = game::PlayLevel(game_test::ShippedLevels(), o);
    ASSERT_EQ(out.result, LevelOutcome::Result::Complete) << game::Describe(out);
    // Pins down what the run earned, since the storage checks below mean something only if the key
    // gives 0 stars and the solution 3.
    EXPECT_EQ(out.stars, c.byKey ? 0 : 3);
    // The fallback of -1 tells a missing key apart from any real star count.
    if (c.after)
        EXPECT_EQ(sluice::StoredSettings::GetInt(LevelStarsKey(level), -1), *c.after);
    else
        EXPECT_FALSE(sluice::StoredSettings::HasKey(LevelStarsKey(level)));
    EXPECT_FALSE(sluice::StoredSettings::HasKey(LevelStarsKey(level + 1)))
        << "only the won level's stars";
}

// The last two cases differ only in what was stored before: zero stars leave no key where there
// was none, and leave a stored 2 as it is.
INSTANTIATE_TEST_SUITE_P(Cases, StarsOnWin,
                         testing::Values(StarsCase{"FirstWin", std::nullopt, false, 3},
                                         StarsCase{"BetterThanBefore", 1, false, 3},
                                         StarsCase{"NoStarsStoresNothing", std::nullopt, true,
                                                   std::nullopt},
                                         StarsCase{"FewerKeepTheBest", 2, true, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// The real menu: tiles of the shipped levels.
class LevelMap : public testing::Test {
  protected:
    // Options is static because it is called here, before the fixture is fully built.
    LevelMap() : runtime_(Options()) {}

    static game::RuntimeOptions Options() {
        game::RuntimeOptions o;
        o.assets = SLUICE_ASSET_DIR;
        o.memoryStore = true;
        return o;
    }
    // Presses "Levels" again and again until page 4 is up, since the button may not exist or
    // respond in the first frames. A try takes 5 to 8 frames, so it gives up after at most 480 and
    // returns normally; the caller must check Page() itself.
    void OpenLevels() {
        sluice::Engine& engine = runtime_.engine();
        engine.scenes().Load("Menu");
        for (int tries = 0; tries < 60 && Page() != 4; ++tries) {
            engine.RunFrames(5);
            if (sluice::SceneObject* levels = engine.Find("Levels"))
                if (auto* rect = levels->Get<sluice::UiRect>()) {
                    sluice::InputEvent e;
                    e.type = sluice::InputEvent::Type::PointerDown;
                    e.screen = rect->ScreenCenter();
                    engine.input().Queue(e);
                    // Press and release go into separate frames, so the button sees the pointer
                    // held for one frame before it is let go. The same event is reused, which
                    // keeps the release at the place of the press.
                    engine.RunFrames(1);
                    e.type = sluice::InputEvent::Type::PointerUp;
                    engine.input().Queue(e);
                    engine.RunFrames(2);
                }
        }
        // Gives the page time to settle before its tiles are read.
        engine.RunFrames(30);
    }
    static int Page() {
        // Without a handler the page is -1, which never equals the page waited for, so the loop
        // goes on.
        return game::UIHandlerBase::Instance ? game::UIHandlerBase::Instance->currentPageIndex : -1;
    }
    // The tiles are found by name, and the helpers use the result unchecked, so call them only
    // once the levels page is open.
    sluice::SceneObject* Tile(int level) {
        return runtime_.engine().Find("Level " + std::to_string(level));
    }
    // A child that is missing and one that is switched off both count as absent. Only the child's
    // own flag is read, so a hidden parent makes no difference.
    bool Has(int level, const char* child) {
        sluice::Transform* t = Tile(level)->transform().Find(child);
        return t && t->sceneObject().activeOwn();
    }

    game::GameRuntime runtime_;
};

TEST_F(LevelMap, TilesShowStoredStarsAndTheBossAndBonusMarksOfTheirMaps) {
    // Progress is stored before the page opens, so the tiles are built from it. With 6 stored,
    // tile 7 is still locked and the caption names level 6.
    sluice::StoredSettings::SetInt(game::SaveKeys::levelsCompleted.name, 6);
    sluice::StoredSettings::SetInt(LevelStarsKey(2), 2);
    OpenLevels();
    ASSERT_EQ(Page(), 4);
    // Counts the stars that have the earned colour; each comparison adds 0 or 1. The lookups are
    // unchecked, so use it only on unlocked tiles, which have a "stars" child.
    auto lit = [this](int level) {
        int n = 0;
        auto* handler = game::LevelSelectionHandler::Instance;
        for (int k = 1; k <= 3; ++k)
            n += Tile(level)
                     ->transform()
                     .Find("stars")
                     ->Find("star " + std::to_string(k))
                     ->sceneObject()
                     .Get<sluice::Image>()
                     ->color == handler->earnedStarColor;
        return n;
    };
    EXPECT_EQ(lit(2), 2);
    EXPECT_EQ(lit(1), 0) << "an old save without the key shows no stars";
    EXPECT_TRUE(Has(1, "stars"));
    EXPECT_FALSE(Has(7, "stars")) << "a locked tile has no stars to show";

    // The expected marks come from the maps' own properties in a separately loaded library, so the
    // tiles are not compared with themselves.
    const game::LevelLibrary& levels = game_test::ShippedLevels().levels;
    int bosses = 0, bonuses = 0;
    for (int level = 1; level <= levels.count(); ++level) {
        const sluice::TiledMap& map = *levels.Find(level)->map;
        // A map that does not set the property counts as false.
        auto flag = [&map](const char* name) {
            const sluice::TiledValue* v = map.Property(name);
            return v && v->boolValue;
        };
        EXPECT_EQ(Has(level, "boss mark"), flag("isBossLevel")) << "level " << level;
        // Boss takes precedence: a level with both flags must show the boss mark alone.
        EXPECT_EQ(Has(level, "bonus mark"), flag("isBonusLevel") && !flag("isBossLevel"))
            << "level " << level;
        bosses += Has(level, "boss mark");
        bonuses += Has(level, "bonus mark");
    }
    // The loop would also pass if every flag read false and no mark showed. These fixed levels and
    // minimum counts rule that out.
    EXPECT_TRUE(Has(5, "boss mark") && Has(10, "boss mark") && Has(15, "boss mark"));
    EXPECT_TRUE(Has(16, "bonus mark"));
    EXPECT_GE(bosses, 3);
    EXPECT_GE(bonuses, 1);
    sluice::SceneObject* caption = runtime_.engine().Find("Title Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Get<sluice::Text>()->text, "Level 6: Slide the Pin");
}

}  // namespace
