// Every shipped level completes with three stars from its recorded solution, fails from its
// failing input, and replays identically.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/GameSetup.h"
#include "game/LevelRun.h"

namespace {

namespace fs = std::filesystem;
using game::LevelOutcome;

game::GameContext& Context() {
    static game::GameContext context = [] {
        game::GameContext c;
        c.assets = SLUICE_ASSET_DIR;
        game::RegisterComponents(c.registry);
        c.levels.LoadFolder(c.assets / "levels", c.registry);
        return c;
    }();
    return context;
}

int LevelCount() {
    return static_cast<int>(Context().levels.maps().size());
}

// The shipped maps, counted from the folder so that every new level is replayed too.
int ShippedMapFiles() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(fs::path(SLUICE_ASSET_DIR) / "levels"))
        n += e.path().extension() == ".tmj" && e.path().filename().string().rfind("level_", 0) == 0;
    return n;
}

LevelOutcome Play(int level, const char* extension) {
    game::LevelRunOptions o;
    o.level = level;
    o.script = Context().levels.ScriptFor(level, extension);
    return game::PlayLevel(Context(), o);
}

TEST(ShippedLevels, AllMapsLoad) {
    EXPECT_GE(LevelCount(), 3);
    EXPECT_TRUE(Context().levels.errors().empty()) << Context().levels.errors().front();
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, SolutionCompletesWithThreeStarsAndTheFailingInputFails) {
    const int level = GetParam();
    ASSERT_LE(level, LevelCount()) << "level " << level << " did not load";
    ASSERT_TRUE(fs::exists(Context().levels.ScriptFor(level, ".solution")));
    ASSERT_TRUE(fs::exists(Context().levels.ScriptFor(level, ".fail")));
    const LevelOutcome win = Play(level, ".solution");
    EXPECT_EQ(win.result, LevelOutcome::Result::Complete) << game::Describe(win);
    EXPECT_EQ(win.stars, 3);
    EXPECT_EQ(win.fillPercent, 100);
    const LevelOutcome lose = Play(level, ".fail");
    EXPECT_EQ(lose.result, LevelOutcome::Result::Failed) << game::Describe(lose);
    EXPECT_LT(lose.fillPercent, 100);
    EXPECT_EQ(lose.waterLeft, 0) << "a level fails only once the water has run out";
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, ShippedMapFiles() + 1),
                         [](const auto& p) { return "level_" + std::to_string(p.param); });

TEST(ShippedLevels, ReplayIsDeterministic) {
    const LevelOutcome a = Play(1, ".solution");
    const LevelOutcome b = Play(1, ".solution");
    ASSERT_EQ(a.result, LevelOutcome::Result::Complete);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.waterLeft, b.waterLeft);
    EXPECT_EQ(a.particlesPoured, b.particlesPoured);
}

TEST(ShippedLevels, NoInputNeverDecides) {
    game::LevelRunOptions o;
    o.level = 1;
    o.maxSeconds = 5;
    const LevelOutcome idle = game::PlayLevel(Context(), o);
    EXPECT_EQ(idle.result, LevelOutcome::Result::Undecided);
    EXPECT_EQ(idle.waterLeft, 100);
}

TEST(LevelLibrary, ABadMapIsLeftOutWithItsErrorAndTheRestPlay) {
    const fs::path dir = fs::temp_directory_path() / "sluice-bad-levels";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(SLUICE_ASSET_DIR) / "levels" / "level_01.tmj", dir / "level_01.tmj");
    {
        std::ifstream in(fs::path(SLUICE_ASSET_DIR) / "levels" / "level_01.tmj");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find("\"velocityFactor\"");
        ASSERT_NE(at, std::string::npos);
        const auto value = text.find("\"value\"", at);
        text.replace(value, text.find('}', value) - value, "\"value\": \"fast\"");
        std::ofstream(dir / "level_02.tmj") << text;
        std::ofstream(dir / "level_03.tmj") << "{ not json";
    }
    game::GameContext c;
    game::RegisterComponents(c.registry);
    c.levels.LoadFolder(dir, c.registry);
    EXPECT_EQ(c.levels.maps().size(), 1u);
    ASSERT_GE(c.levels.errors().size(), 2u);
    bool named = false;
    for (const auto& e : c.levels.errors())
        named |= e.find("level_02.tmj") != std::string::npos &&
                 e.find("velocityFactor") != std::string::npos;
    EXPECT_TRUE(named);
    fs::remove_all(dir);
}

}  // namespace

namespace {

// Designers edit levels with the project file's custom types: it must declare exactly what
// the game's components take (regenerate with `sluice --write-tiled-project FILE`).
TEST(TiledProject, CommittedFileMatchesTheComponents) {
    std::ifstream in(fs::path(SLUICE_ASSET_DIR) / "levels" / "sluice.tiled-project");
    ASSERT_TRUE(in) << "assets/levels/sluice.tiled-project is missing";
    const std::string committed((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(committed, Context().registry.ProjectFileJson())
        << "run: sluice --write-tiled-project assets/levels/sluice.tiled-project";
}

}  // namespace
