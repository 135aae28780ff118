// The stored end states: a written file compares equal to the same states, and a state that
// moved, or a file that is missing, fails and says where and what.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EndStates.h"

namespace {

namespace fs = std::filesystem;
using game_test::MatchesEndStates;

TEST(EndStates, WrittenStatesMatchAndAMovedOneFailsNamingBoth) {
    const fs::path folder = fs::temp_directory_path() / "end-states";
    fs::create_directories(folder);
    game::LevelOutcome win;
    win.result = game::LevelOutcome::Result::Complete;
    win.frame = 740;
    win.stateDigest = 0x0123456789abcdefull;
    game::LevelOutcome lose;
    lose.result = game::LevelOutcome::Result::Failed;
    const game_test::EndStateLines stored = {{"solution", game_test::EndState(win)},
                                             {"fail", game_test::EndState(lose)}};
    ASSERT_TRUE(MatchesEndStates("level_07", stored, folder, true));
    EXPECT_TRUE(MatchesEndStates("level_07", stored, folder, false));

    // One rounding somewhere, with every other figure the same.
    game::LevelOutcome drifted = win;
    drifted.stateDigest ^= 1;
    const auto moved = MatchesEndStates(
        "level_07", {{"solution", game_test::EndState(drifted)}, stored[1]}, folder, false);
    ASSERT_FALSE(moved);
    const std::string why = moved.message();
    EXPECT_NE(why.find("level_07.end"), std::string::npos) << why;
    EXPECT_NE(why.find("solution stored: " + stored[0].second), std::string::npos) << why;
    EXPECT_NE(why.find("solution now:    " + game_test::EndState(drifted)), std::string::npos)
        << why;
    EXPECT_EQ(why.find("fail "), std::string::npos) << "the fail line did not move: " << why;

    // A label the file does not have (a new input) is a difference too.
    EXPECT_FALSE(MatchesEndStates("level_07", {{"bonus", stored[0].second}}, folder, false));
    const auto missing = MatchesEndStates("level_08", stored, folder, false);
    ASSERT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("make end-states"), std::string::npos);
}

}  // namespace
