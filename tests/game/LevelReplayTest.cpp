// Every shipped level completes with three stars from its recorded solution, fails from its
// failing input, and both end exactly in their stored end states.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "EndStates.h"
#include "GameTestSupport.h"
#include "game/GameSetup.h"
#include "game/LevelRun.h"

namespace {

namespace fs = std::filesystem;
using game::LevelOutcome;

// Plays the shipped levels from their recorded input and checks the outcomes, then checks how the
// library treats broken maps and whether the committed Tiled project file is current. Play fetches
// a script by extension from the shared, read-only context and runs the level to its end. HasClass
// and CollectClass search a map's node tree, which is how the tests tell pipe levels from those
// with a glass to fill. The per-level suite is sized by counting map files, and its first
// assertion ties that count to what the library loaded.
int LevelCount() {
    return game_test::ShippedLevels().levels.count();
}

// The extension chooses the input: ".solution" for the winning run, ".fail" for the losing one.
// Calls share the loaded maps but nothing else that is visible here, so a level can be played
// repeatedly.
LevelOutcome Play(int level, const char* extension) {
    game::LevelRunOptions o;
    o.level = level;
    o.script = game_test::ShippedLevels().levels.ScriptFor(level, extension);
    return game::PlayLevel(game_test::ShippedLevels(), o);
}

// The message is evaluated just when the check fails, so front() is not reached on an empty list.
// The lower bound catches a folder that loads without errors because it is nearly empty.
TEST(ShippedLevels, AllMapsLoad) {
    EXPECT_GE(LevelCount(), 3);
    EXPECT_TRUE(game_test::ShippedLevels().levels.errors().empty())
        << game_test::ShippedLevels().levels.errors().front();
}

// Looks at a node before its children and stops at the first hit, at any depth of nesting.
bool HasClass(const std::vector<sluice::TiledNode>& nodes, std::string_view name) {
    for (const auto& n : nodes)
        if (n.className == name || HasClass(n.children, name)) return true;
    return false;
}

// A pipe level is won by connecting its pipe; it has no glass to fill.
// A timed bonus round: its clock ends it (a bonus glass in a level without a clock fills as
// any glass does).
bool TimedRound(int level) {
    const game::LevelSlot* slot = game_test::ShippedLevels().levels.Find(level);
    const sluice::TiledValue* timed =
        slot && slot->map ? slot->map->Property("timerLevel") : nullptr;
    return timed && timed->boolValue;
}

// A pipe level is won by connecting its pipe; it has no glass to fill.
bool WonByPipe(int level) {
    // A missing slot or a slot without a map counts as not a pipe level, so callers need no check
    // of their own.
    const game::LevelSlot* slot = game_test::ShippedLevels().levels.Find(level);
    return slot && slot->map && HasClass(slot->map->layers, "PipeConnector");
}

// Appends to out without clearing it, parents before their children. The pointers lead into the
// nodes passed in; here those belong to the shared context, which lives as long as the process.
void CollectClass(const std::vector<sluice::TiledNode>& nodes, std::string_view name,
                  std::vector<const sluice::TiledNode*>& out) {
    for (const auto& n : nodes) {
        if (n.className == name) out.push_back(&n);
        CollectClass(n.children, name, out);
    }
}

// What the player sees is how a pipe level is won: its target is the socket the pipe must
// reach, not a glass with a percentage that the connection does not need.
TEST(ShippedLevels, APipeLevelsGoalIsTheSocket) {
    // Counted so that the test cannot pass by finding no pipe level at all, which the last line
    // checks.
    int pipeLevels = 0;
    for (int level = 1; level <= LevelCount(); ++level) {
        const game::LevelSlot* slot = game_test::ShippedLevels().levels.Find(level);
        // A map that did not load is left to AllMapsLoad to report.
        if (!slot || !slot->map) continue;
        std::vector<const sluice::TiledNode*> pipes, targets;
        CollectClass(slot->map->layers, "PipeConnector", pipes);
        if (pipes.empty()) continue;
        ++pipeLevels;
        CollectClass(slot->map->layers, "WaterTrigger", targets);
        // An assertion and not an expectation, because targets[0] is read next.
        ASSERT_EQ(targets.size(), 1u) << "level " << level;
        const sluice::TiledNode& target = *targets[0];
        // The property holds the id of the object that the first pipe must reach.
        const sluice::TiledNode* socket =
            slot->map->FindObject(pipes[0]->Property("pointToConnect")->intValue);
        ASSERT_NE(socket, nullptr) << "level " << level;
        // Measures from the target's position and allows half its size on each axis, so the socket
        // must lie in the target's box, edges included. With a target 2 wide, an offset of 0.9
        // passes and 1.1 fails.
        const sluice::Vec2 d = socket->worldPosition - target.worldPosition;
        EXPECT_LE(std::abs(d.x), target.worldSize.x / 2) << "level " << level;
        EXPECT_LE(std::abs(d.y), target.worldSize.y / 2) << "level " << level;
        // An object reference of 0 means that none is set in Tiled, so a missing property and a 0
        // both mean no percentage text.
        const sluice::TiledValue* count = target.Property("_countTxt");
        EXPECT_TRUE(!count || count->intValue == 0) << "level " << level << " shows a percentage";
    }
    EXPECT_GE(pipeLevels, 1);
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, SolutionCompletesWithThreeStarsAndTheFailingInputFails) {
    const int level = GetParam();
    ASSERT_LE(level, LevelCount()) << "level " << level << " did not load";
    for (const char* extension : {".solution", ".fail"}) {
        const sluice::AssetFile script =
            game_test::ShippedLevels().levels.ScriptFor(level, extension);
        ASSERT_TRUE(script.reader.Exists(script.name)) << script.name;
    }
    const LevelOutcome win = Play(level, ".solution");
    EXPECT_EQ(win.result, LevelOutcome::Result::Complete) << game::Describe(win);
    EXPECT_EQ(win.stars, 3);
    if (!WonByPipe(level)) {
        EXPECT_EQ(win.fillPercent, 100);
    }
    const LevelOutcome lose = Play(level, ".fail");
    // Both end exactly as recorded: the same frame, water, particles and physics to the bit.
    const game::LevelSlot* slot = game_test::ShippedLevels().levels.Find(level);
    EXPECT_TRUE(game_test::MatchesEndStates(
        fs::path(slot->file).stem().string(),
        {{"solution", game_test::EndState(win)}, {"fail", game_test::EndState(lose)}}));
    if (TimedRound(level)) {
        // A bonus round cannot fail: its clock ends it, and the poor round pays less.
        EXPECT_EQ(lose.result, LevelOutcome::Result::Complete) << game::Describe(lose);
        EXPECT_LT(lose.stars, 3);
        EXPECT_LT(lose.bonusCoins, win.bonusCoins);
        return;
    }
    EXPECT_EQ(lose.result, LevelOutcome::Result::Failed) << game::Describe(lose);
    EXPECT_LT(lose.fillPercent, 100);
    // A level fails once the water has run out, or at once when poison reaches the glass.
    if (!lose.poisoned) {
        EXPECT_EQ(lose.waterLeft, 0) << "a level fails only once the water has run out";
    }
}

// The upper end is exclusive, hence the + 1: 12 map files give levels 1 to 12. This relies on the
// files being numbered from 1 without gaps; with files 1, 2 and 4 the range would stop at 3.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, game_test::ShippedMapFiles() + 1),
                         [](const auto& p) { return "level_" + std::to_string(p.param); });

// Compares the frame of the decision and the amounts of water, which would drift apart if anything
// in the run depended on real time or leftover state. The assertion makes sure that two finished
// runs are compared, not two equal errors.
TEST(ShippedLevels, ReplayIsDeterministic) {
    const LevelOutcome a = Play(1, ".solution");
    const LevelOutcome b = Play(1, ".solution");
    ASSERT_EQ(a.result, LevelOutcome::Result::Complete);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.waterLeft, b.waterLeft);
    EXPECT_EQ(a.particlesPoured, b.particlesPoured);
}

// No script is set, so nothing is poured. The five-second limit ends the run, which must come back
// undecided with the water still at 100.
TEST(ShippedLevels, NoInputNeverDecides) {
    game::LevelRunOptions o;
    o.level = 1;
    o.maxSeconds = 5;
    const LevelOutcome idle = game::PlayLevel(game_test::ShippedLevels(), o);
    EXPECT_EQ(idle.result, LevelOutcome::Result::Undecided);
    EXPECT_EQ(idle.waterLeft, 100);
}

TEST(LevelLibrary, ABadMapKeepsItsNumberWithItsErrorAndTheRestKeepTheirs) {
    const fs::path dir = fs::temp_directory_path() / "sluice-bad-levels";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(SLUICE_ASSET_DIR) / "levels" / "level_01.tmj", dir / "level_01.tmj");
    fs::copy_file(fs::path(SLUICE_ASSET_DIR) / "levels" / "level_01.tmj", dir / "level_04.tmj");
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
    c.levels.LoadFolder(sluice::AssetReader(dir), "", c.registry);
    ASSERT_EQ(c.levels.count(), 4);
    EXPECT_TRUE(c.levels.Find(1)->map);
    EXPECT_FALSE(c.levels.Find(2)->map);
    EXPECT_FALSE(c.levels.Find(3)->map);
    EXPECT_TRUE(c.levels.Find(4)->map) << "level 4 stays level 4";
    EXPECT_EQ(c.levels.Find(4)->file, "level_04.tmj");
    const std::string& why = c.levels.Find(2)->problem;
    EXPECT_NE(why.find("level_02.tmj"), std::string::npos) << why;
    EXPECT_NE(why.find("velocityFactor"), std::string::npos) << why;
    EXPECT_GE(c.levels.errors().size(), 2u);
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
    // Compares text and not parsed JSON, so a difference in spacing or key order fails as well.
    // Adding a component or changing one of its fields means writing the file again.
    EXPECT_EQ(committed, game_test::ShippedLevels().registry.ProjectFileJson())
        << "run: sluice --write-tiled-project assets/levels/sluice.tiled-project";
}

}  // namespace
