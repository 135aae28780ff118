// The shipped scripted session: from the first scene through the menu into levels 1 to 3.
#include "game/SessionRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ScriptedSession, LevelsOneToThreeFromTheMenu) {
    const game::SessionResult r =
        game::RunSession(SLUICE_ASSET_DIR, SLUICE_SOURCE_DIR "/tests/game/sessions/levels_1_to_3.session");
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<std::string> pages = {
        "Menu: page 0",             "Menu: page 3",             "MainGame_Canon_2: page 0",
        "MainGame_Canon_2: page 2", "MainGame_Canon_2: page 0", "MainGame_Canon_2: page 2",
        "MainGame_Canon_2: page 0", "MainGame_Canon_2: page 2"};
    EXPECT_EQ(r.pages, pages);
    EXPECT_EQ(r.storedProgress, 3) << "Next unlocked levels 2 and 3";
    // Three results of 1.5 times a score of 50 to 99 each, credited to the wallet.
    EXPECT_EQ(r.coins, 288);
    EXPECT_EQ(r.bestScore, 72);
}

TEST(ScriptedSession, AScriptErrorNamesItsLine) {
    const auto path = std::filesystem::temp_directory_path() / "sluice-bad.session";
    std::ofstream(path) << "until scene Menu\nclick Nowhere\n";
    const game::SessionResult r = game::RunSession(SLUICE_ASSET_DIR, path);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("line 2: no active button \"Nowhere\""), std::string::npos) << r.error;
}

}  // namespace
