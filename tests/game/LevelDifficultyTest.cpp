// The difficulty figure: the recorded solution replayed with small seeded deviations. Without
// deviations every run is the solution itself; with them the figure is the same for the same
// seed, and a level that is won by a narrow margin shows it.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "game/LevelDifficulty.h"
#include "game/LevelRun.h"

namespace {

using game::DifficultyOptions;
using game::LevelOutcome;

TEST(LevelDifficulty, AnUnperturbedRunEndsAsTheSolutionDoes) {
    game::GameContext& context = game_test::ShippedLevels();
    for (int level : {2, 13}) {
        game::LevelRunOptions o;
        o.level = level;
        o.script = context.levels.ScriptFor(level, ".solution");
        const LevelOutcome solution = game::PlayLevel(context, o);
        std::string error;
        const auto script = sluice::LoadInputScript(o.script, &error);
        ASSERT_TRUE(script) << error;
        o.input = sluice::PerturbInputScript(*script, {0, 0}, 99);
        EXPECT_EQ(game::Describe(game::PlayLevel(context, o)), game::Describe(solution))
            << "level " << level;

        DifficultyOptions still;
        still.runs = 3;
        still.bounds = {0, 0};
        const game::DifficultyResult r = game::MeasureDifficulty(context, level, still);
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.runs, 3);
        EXPECT_EQ(r.wins, 3) << "level " << level;
        EXPECT_EQ(r.threeStars, solution.stars == 3 ? 3 : 0) << "level " << level;
    }
}

TEST(LevelDifficulty, TheSameSeedGivesTheSameFigureAndLargerDeviationsLoseRuns) {
    game::GameContext& context = game_test::ShippedLevels();
    // Level 2 lobs over a wall into a shelf's glass: a late or misaimed lob misses.
    DifficultyOptions rough;
    rough.runs = 12;
    rough.seed = 5;
    rough.bounds = {0.3, 0.4f};
    const game::DifficultyResult a = game::MeasureDifficulty(context, 2, rough);
    const game::DifficultyResult b = game::MeasureDifficulty(context, 2, rough);
    ASSERT_TRUE(a.error.empty()) << a.error;
    EXPECT_EQ(a.wins, b.wins);
    EXPECT_EQ(a.threeStars, b.threeStars);
    EXPECT_LE(a.threeStars, a.wins);
    EXPECT_LT(a.wins, a.runs) << "nothing a player does wrong would lose this level";
    EXPECT_EQ(game::Describe(2, a),
              "level 2: " + std::to_string(a.wins) + " of 12 perturbed runs win (" +
                  std::to_string((a.wins * 100 + 6) / 12) + "%), " + std::to_string(a.threeStars) +
                  " with three stars (" + std::to_string((a.threeStars * 100 + 6) / 12) + "%)");
}

TEST(LevelDifficulty, ALevelWithoutASolutionSaysSo) {
    game::GameContext& context = game_test::ShippedLevels();
    const game::DifficultyResult r =
        game::MeasureDifficulty(context, context.levels.count() + 1, {});
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.runs, 0);
}

// Every level has a one-line title for the player and the table; the table names each
// level's props.
TEST(LevelDifficulty, EveryShippedLevelHasATitleOfOneLine) {
    game::GameContext& context = game_test::ShippedLevels();
    for (int level = 1; level <= context.levels.count(); ++level) {
        const std::string title = game::LevelTitle(context, level);
        EXPECT_FALSE(title.empty()) << "level " << level << " has no title";
        EXPECT_LE(title.size(), 32u) << "level " << level << ": " << title;
        EXPECT_EQ(title.find('\n'), std::string::npos) << "level " << level;
    }
}

TEST(LevelDifficulty, MechanicsComeFromTheMapsProps) {
    game::GameContext& context = game_test::ShippedLevels();
    struct Case {
        int level;
        const char* mechanics;
    };
    for (const Case& c :
         {Case{1, "aim"}, Case{3, "2 targets"}, Case{8, "portal"}, Case{9, "pins, switch"},
          Case{16, "timed bonus, coins"}, Case{26, "timed bonus, belt, coins"},
          Case{36, "timed bonus, mover, coins"}, Case{41, "pins, lava"},
          Case{42, "turning prop, coins"}})
        EXPECT_EQ(game::LevelMechanics(context, c.level), c.mechanics) << "level " << c.level;
}

}  // namespace
