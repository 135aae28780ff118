// Levels are numbered by their map files' names: a designer's map plays as the level it is,
// and a level that cannot be played keeps its number and offers a way on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "game/GameSetup.h"
#include "game/LevelRun.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"
#include "screens/LevelSelectionHandler.h"

using namespace game;

namespace {

namespace fs = std::filesystem;
using game::LevelLibrary;
using game::LevelOutcome;

// Checks how map file names become level numbers and what happens when a map cannot be read. The
// parameterized tests cover the name rule itself and then load each shipped map alone, while the
// DesignerMap tests play a single loaded map through PlayLevel. The UnplayableLevel fixture builds
// a temporary folder with a broken second map and drives the level scene through an engine. There
// the stored progress picks the level, so it has to be set before the scene loads.
const fs::path kLevels = fs::path(SLUICE_ASSET_DIR) / "levels";

// The label becomes the test's name suffix, where gtest accepts only letters, digits and
// underscores, so the file name with its dot cannot serve.
struct NameCase {
    const char* label;
    const char* file;
    int number;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of NameCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.file;
}

class FileNameNumber : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameNumber, IsReadFromTheName) {
    // The folder in front shows that only the last path component decides the number.
    EXPECT_EQ(LevelLibrary::NumberInFileName(fs::path("some/folder") / GetParam().file),
              GetParam().number);
}

// Zero means "not a numbered map". The digits must directly follow a leading "level_" and run up
// to ".tmj", so "level_5b.tmj" and "mylevel_05.tmj" both give 0, while "level_05.tmj" gives 5.
INSTANTIATE_TEST_SUITE_P(Names, FileNameNumber,
                         ::testing::Values(NameCase{"two_digits", "level_05.tmj", 5},
                                           NameCase{"one_digit", "level_7.tmj", 7},
                                           NameCase{"past_ten", "level_12.tmj", 12},
                                           NameCase{"no_number", "level_.tmj", 0},
                                           NameCase{"other_name", "bonus.tmj", 0},
                                           NameCase{"prefix_inside", "mylevel_05.tmj", 0},
                                           NameCase{"not_a_map", "level_05.solution", 0},
                                           NameCase{"letters", "level_5b.tmj", 0}),
                         [](const auto& p) { return std::string(p.param.label); });

// Runs while gtest registers the tests, before any test body. Directory order is unspecified, so
// sorting keeps the order of the tests stable.
std::vector<std::string> ShippedMapNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kLevels))
        if (LevelLibrary::NumberInFileName(e.path()) > 0) names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class EveryShippedMap : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryShippedMap, LoadsAsTheLevelItsNameNumbers) {
    game::GameContext c;
    game::RegisterComponents(c.registry);
    const fs::path file = kLevels / (GetParam() + ".tmj");
    ASSERT_TRUE(c.levels.LoadSingle(file, c.registry))
        << (c.levels.errors().empty() ? "" : c.levels.errors().front());
    const int number = LevelLibrary::NumberInFileName(file);
    // The count is the highest level number, not the number of maps loaded: level_05.tmj alone
    // gives 5. The assertion also guards the Find below.
    ASSERT_EQ(c.levels.count(), number);
    EXPECT_TRUE(c.levels.Find(number)->map);
    const sluice::AssetFile solution = c.levels.ScriptFor(number, ".solution");
    EXPECT_EQ(solution.reader.Describe(solution.name),
              (kLevels / (GetParam() + ".solution")).string());
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryShippedMap, ::testing::ValuesIn(ShippedMapNames()),
                         [](const auto& p) { return p.param; });

TEST(DesignerMap, PlaysAsTheLevelItsFileNameNumbers) {
    game::GameContext c;
    game::RegisterComponents(c.registry);
    ASSERT_TRUE(c.levels.LoadSingle(kLevels / "level_05.tmj", c.registry));
    ASSERT_EQ(c.levels.count(), 5);
    game::LevelRunOptions run;
    run.level = 5;
    run.script = c.levels.ScriptFor(5, ".solution");
    const LevelOutcome o = game::PlayLevel(c, run);
    EXPECT_EQ(o.result, LevelOutcome::Result::Complete) << game::Describe(o);
    EXPECT_EQ(o.stars, 3);
}

TEST(DesignerMap, PlaysAsTheLevelItIsToldToBe) {
    game::GameContext c;
    game::RegisterComponents(c.registry);
    // The explicit 9 overrides the 5 in the file name, so slots 1 to 9 exist and slot 5 has no
    // map.
    ASSERT_TRUE(c.levels.LoadSingle(kLevels / "level_05.tmj", c.registry, 9));
    ASSERT_EQ(c.levels.count(), 9);
    EXPECT_TRUE(c.levels.Find(9)->map);
    EXPECT_FALSE(c.levels.Find(5)->map);
    // Scripts follow the map's file name rather than its level number: level 9 still uses
    // level_05.fail.
    const sluice::AssetFile fail = c.levels.ScriptFor(9, ".fail");
    EXPECT_EQ(fail.reader.Describe(fail.name), (kLevels / "level_05.fail").string());
    game::LevelRunOptions run;
    // Level 5 is within the count but has no map, so playing it must end in an error that names
    // the level.
    run.level = 5;
    const LevelOutcome o = game::PlayLevel(c, run);
    EXPECT_EQ(o.result, LevelOutcome::Result::Error);
    EXPECT_NE(o.error.find("level 5 cannot be played"), std::string::npos) << o.error;
}

// A folder of three levels whose second one cannot be read.
class UnplayableLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("sluice-unplayable-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(kLevels / "level_01.tmj", dir_ / "level_01.tmj");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadFolder reads it.
        std::ofstream(dir_ / "level_02.tmj") << "{ not json";
        fs::copy_file(kLevels / "level_03.tmj", dir_ / "level_03.tmj");
        game::RegisterComponents(context_.registry);
        context_.levels.LoadFolder(sluice::AssetReader(dir_), "", context_.registry);
        game::ResetProcessState();
        // Each test starts with a new store, so progress saved by one test cannot choose the level
        // of the next.
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
    }
    void TearDown() override {
        sluice::StoredSettings::Install(nullptr);
        fs::remove_all(dir_);
    }

    // Plays the level scene at stored progress `level` for `frames` frames.
    void Open(sluice::Engine& engine, int level) {
        // The stored number is the level that opens, whatever the key's name suggests: 3 opens
        // level 3.
        sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, level);
        game::RegisterScenes(engine, context_);
        engine.scenes().Load(game::kLevelSceneName);
        engine.RunFrames(90);
    }

    // Gives an empty string when level_02 is not in the scene. Each text ends with a newline, so a
    // searched phrase may also span two neighbouring texts.
    static std::string ShownTexts(sluice::Engine& engine) {
        std::string all;
        sluice::SceneObject* root = engine.Find("level_02");
        if (!root) return all;
        std::vector<sluice::Text*> texts;
        root->GetAllInChildren<sluice::Text>(texts);
        for (auto* t : texts) all += t->text + "\n";
        return all;
    }

    fs::path dir_;
    game::GameContext context_;
};

TEST_F(UnplayableLevel, KeepsItsNumberSoTheNextLevelKeepsItsOwn) {
    // The unreadable map still counts; were it dropped, level_03.tmj would become level 2.
    ASSERT_EQ(context_.levels.count(), 3);
    sluice::Engine engine;
    // Declared after the engine it refers to, so it is destroyed first.
    sluice::PhysicsSystem physics(engine);
    Open(engine, 3);
    EXPECT_EQ(game::LevelSelectionHandler::currentLevel, 3);
    EXPECT_NE(engine.Find("level_03"), nullptr) << "level 3 is the third map, not the second";
    EXPECT_EQ(engine.Find("level_02"), nullptr);
}

TEST_F(UnplayableLevel, SaysSoAndItsButtonGoesOnToTheNextLevel) {
    sluice::Engine engine;
    sluice::PhysicsSystem physics(engine);
    Open(engine, 2);
    ASSERT_NE(engine.Find("level_02"), nullptr) << "the stand-in is shown";
    const std::string texts = ShownTexts(engine);
    EXPECT_NE(texts.find("LEVEL 2\nCANNOT BE PLAYED"), std::string::npos) << texts;
    EXPECT_NE(texts.find("level_02.tmj"), std::string::npos) << texts;

    sluice::SceneObject* next = engine.Find("Skip");
    ASSERT_NE(next, nullptr);
    sluice::InputEvent e;
    // The same event is reused for the release, so press and release land on the same point of the
    // button.
    e.screen = next->Get<sluice::UiRect>()->ScreenCenter();
    e.type = sluice::InputEvent::Type::PointerDown;
    engine.input().Queue(e);
    // A frame between the two events lets the press be handled before the release arrives.
    engine.Tick();
    e.type = sluice::InputEvent::Type::PointerUp;
    engine.input().Queue(e);
    engine.RunFrames(200);
    // Skipping moves the stored progress from 2 to 3, so the unreadable level does not hold the
    // player back.
    EXPECT_EQ(sluice::StoredSettings::GetInt(SaveKeys::levelsCompleted.name, 0), 3);
    EXPECT_EQ(game::LevelSelectionHandler::currentLevel, 3);
    EXPECT_NE(engine.Find("level_03"), nullptr);
}

}  // namespace
