// The shipped scripted sessions: from the first scene through the menu into play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EndStates.h"
#include "GameTestSupport.h"
#include "game/SessionRun.h"

namespace {

TEST(ScriptedSession, LevelsOneToThreeFromTheMenu) {
    const game::SessionResult r =
        game_test::RunOnLoopback(SLUICE_SOURCE_DIR "/tests/game/sessions/levels_1_to_3.session");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(game_test::MatchesEndState("levels_1_to_3.session", r));
    EXPECT_EQ(r.pages, game_test::FromMenuIntoPlay({0, 2, 0, 2, 0, 2}));
    EXPECT_EQ(r.storedProgress, 4) << "each win unlocked the next level, the third one too";
    // Three results of 1.5 times a score of 50 to 99 each, credited to the wallet.
    EXPECT_EQ(r.coins, 342);
    EXPECT_EQ(r.bestScore, 91);
}

TEST(ScriptedSession, FailingAndGoingOn) {
    const game::SessionResult r = game_test::RunOnLoopback(
        SLUICE_SOURCE_DIR "/tests/game/sessions/fail_and_continue.session");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(game_test::MatchesEndState("fail_and_continue.session", r));
    // Level 1: fail, the free continue, won. Level 2: fail, the free continue, fail, the offer,
    // its end on the fail page, retry, won.
    const auto pages = game_test::FromMenuIntoPlay({0, 1, 0, 2, 0, 1, 0, 1, 3, 1, 0, 2});
    EXPECT_EQ(r.pages, pages);
    EXPECT_EQ(r.storedProgress, 3) << "level 2's win unlocked level 3";
    // Level 1 scores 99 (148 coins). On level 2 the first fail page shows 198 and credits 99;
    // the one after the offer is the same attempt's and credits nothing; the win scores 63
    // (94 coins).
    EXPECT_EQ(r.bestScore, 198);
    EXPECT_EQ(r.coins, 148 + 99 + 94);
}

TEST(ScriptedSession, OutOfWaterAfterTheFishPageStillFails) {
    const game::SessionResult r = game_test::RunOnLoopback(
        SLUICE_SOURCE_DIR "/tests/game/sessions/five_levels_then_out_of_water.session");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(game_test::MatchesEndState("five_levels_then_out_of_water.session", r));
    ASSERT_GE(r.pages.size(), 3u);
    const std::vector<std::string> last(r.pages.end() - 3, r.pages.end());
    const std::vector<std::string> want = {"MainGame_Canon_2: page 6", "MainGame_Canon_2: page 0",
                                           "MainGame_Canon_2: page 1"};
    EXPECT_EQ(last, want) << "the new-fish page (and the fish page it opens), level 6 in play, "
                             "its fail page";
    EXPECT_EQ(r.storedProgress, 6);
}

TEST(ScriptedSession, AScriptErrorNamesItsLine) {
    const auto path = std::filesystem::temp_directory_path() / "sluice-bad.session";
    std::ofstream(path) << "wait 1\nclick Nowhere\n";
    const game::SessionResult r = game_test::RunOnLoopback(path);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("line 2: no active button \"Nowhere\""), std::string::npos) << r.error;
}

// A name with spaces is waited for whole: the home page's "Daily" button is shown at once, its
// popup "Daily Reward" only once the button is pressed.
TEST(ScriptedSession, UntilShownWaitsForTheWholeName) {
    const auto path = std::filesystem::temp_directory_path() / "sluice-until-shown.session";
    const std::string start = "wait 3\nclick Accept\nuntil scene Menu\nwait 1\n";
    game::SessionOptions options;
    options.limitSeconds = 30;
    options.overrides.offline = true;
    std::ofstream(path) << start << "until shown Daily Reward\n";
    game::SessionResult r = game::RunSession(SLUICE_ASSET_DIR, path, options);
    EXPECT_TRUE(r.hitLimit) << "the popup never opened, so the wait ran out: " << r.error;
    std::ofstream(path) << start
                        << "click Daily\nuntil shown Daily Reward\nwait 3.5\nclick Claim\n";
    r = game::RunSession(SLUICE_ASSET_DIR, path, options);
    EXPECT_TRUE(r.ok) << r.error;
}

}  // namespace
