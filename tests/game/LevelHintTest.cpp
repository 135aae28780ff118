// A level's own hint (its map's "hint") shows once play is armed, the first time the level is
// played on this installation, for a few seconds, without holding play up.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTestSupport.h"
#include "game/LevelRun.h"
#include "platform/core/Engine.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"
#include "screens/UIHandlerBase.h"

namespace {

using game::LevelOutcome;

struct Seen {
    double first = -1, last = -1;  // game time it was first and last on screen
    std::string text;
    LevelOutcome outcome;
};

Seen Watch(int level, bool seenBefore) {
    Seen seen;
    game::LevelRunOptions o;
    o.level = level;
    o.script = game_test::ShippedLevels().levels.ScriptFor(level, ".solution");
    // Before the level scene builds: the session decides on the hint as it starts the level.
    o.beforeLoad = [&](sluice::Engine&) {
        if (seenBefore) sluice::StoredSettings::SetInt(game::SaveKeys::LevelHintKey(level), 1);
    };
    o.afterFrame = [&](sluice::Engine& engine) {
        sluice::SceneObject* hint = engine.Find("Level Hint");
        if (hint && hint->activeInTree()) {
            if (seen.first < 0) seen.first = engine.clock().time;
            seen.last = engine.clock().time;
            if (auto* ui = game::UIHandlerBase::Instance; ui && ui->levelHintTxt)
                seen.text = ui->levelHintTxt->text;
        }
        return true;
    };
    seen.outcome = game::PlayLevel(game_test::ShippedLevels(), o);
    return seen;
}

TEST(LevelHint, ShowsOnceAsPlayBeginsForAFewSecondsAndLetsPlayOn) {
    const int level = 8;  // portals come in here
    const Seen first = Watch(level, false);
    ASSERT_GT(first.first, 0) << "the hint never showed";
    EXPECT_NEAR(first.first, 1.0, 0.1) << "once play is armed";
    EXPECT_NEAR(first.last - first.first, game::UIHandlerBase::kLevelHintSeconds, 0.1);
    EXPECT_EQ(first.text, "Water that goes into a portal comes out of the other one.");
    EXPECT_EQ(first.outcome.result, LevelOutcome::Result::Complete) << "play went on under it";
    EXPECT_EQ(first.outcome.stars, 3);
    EXPECT_EQ(sluice::StoredSettings::GetInt(game::SaveKeys::LevelHintKey(level), 0), 1);

    const Seen again = Watch(level, true);
    EXPECT_LT(again.first, 0) << "seen before: not again";
    EXPECT_EQ(again.outcome.frame, first.outcome.frame);
}

TEST(LevelHint, ALevelWithoutOneShowsNone) {
    EXPECT_LT(Watch(3, false).first, 0);
}

}  // namespace
