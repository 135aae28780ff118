// Every operation named in the game resolves: the buttons of the three scenes and of the
// shipped maps name registered operations with fitting arguments, and no delayed call or
// sequence started by name is refused while the shipped sessions and levels play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/GameRuntime.h"
#include "game/LevelRun.h"
#include "game/SessionRun.h"
#include "platform/Log.h"
#include "platform/ui/Widgets.h"

namespace {

namespace fs = std::filesystem;

// The bindings of every button of the loaded scenes, active or not, that do not resolve.
std::vector<std::string> UnresolvedBindings(sluice::Engine& engine, int& bindings) {
    std::vector<std::string> bad;
    engine.scenes().ForEachLoadedScene([&](const sluice::Scene& scene) {
        for (const auto& root : scene.roots()) {
            std::vector<sluice::Button*> buttons;
            root->GetAllInChildren<sluice::Button>(buttons, true);
            for (const sluice::Button* b : buttons) {
                for (const auto& named : b->namedClickActions) {
                    ++bindings;
                    const sluice::Component* target = named.target.Get();
                    const std::string why =
                        target ? target->CheckCall(named.operation) : "has no target";
                    if (!why.empty())
                        bad.push_back("button " + b->name() + " \"" + named.operation +
                                      "\": " + why);
                }
            }
        }
    });
    return bad;
}

// Collects the error lines logged while it lives.
class ErrorLines {
  public:
    ErrorLines()
        : previous_(sluice::Log::SetSink([this](sluice::LogLevel level, std::string_view line) {
              if (level == sluice::LogLevel::Error) lines_.emplace_back(line);
          })) {}
    ~ErrorLines() { sluice::Log::SetSink(previous_); }
    // The lines about a named operation that could not be run.
    std::vector<std::string> Refusals() const {
        std::vector<std::string> out;
        for (const std::string& l : lines_)
            if (l.find("operation") != std::string::npos || l.find("sequence") != std::string::npos)
                out.push_back(l);
        return out;
    }

  private:
    std::vector<std::string> lines_;
    sluice::Log::Sink previous_;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

struct SceneCase {
    const char* scene;
    int minBindings;  // the scene's data wires at least this many buttons by name
};

class SceneBindings : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneBindings, EveryButtonNamesAnOperationItsTargetHas) {
    game::ResetProcessState();
    const game::RuntimeOptions options = game_test::LoopbackRuntime();
    game::GameRuntime runtime(options);
    runtime.engine().scenes().Load(GetParam().scene);
    runtime.engine().RunFrames(2);
    ASSERT_EQ(runtime.engine().scenes().activeSceneName(), GetParam().scene);
    int bindings = 0;
    const std::vector<std::string> bad = UnresolvedBindings(runtime.engine(), bindings);
    EXPECT_TRUE(bad.empty()) << Joined(bad);
    EXPECT_GE(bindings, GetParam().minBindings);
}

// The level scene holds the root of every shipped map.
INSTANTIATE_TEST_SUITE_P(ThreeScenes, SceneBindings,
                         ::testing::Values(SceneCase{game::kFirstSceneName, 4},
                                           SceneCase{game::kMenuSceneName, 10},
                                           SceneCase{game::kLevelSceneName, 10}),
                         [](const auto& c) { return std::string(c.param.scene); });

class SessionCalls : public ::testing::TestWithParam<fs::path> {};

TEST_P(SessionCalls, NoNamedCallIsRefused) {
    ErrorLines errors;
    // Whether the session reaches its end is the sessions' own test; here only the calls.
    game_test::RunOnLoopback(GetParam());
    EXPECT_TRUE(errors.Refusals().empty()) << Joined(errors.Refusals());
}

std::vector<fs::path> ShippedSessions() {
    std::vector<fs::path> out;
    for (const auto& e :
         fs::directory_iterator(fs::path(SLUICE_SOURCE_DIR) / "tests/game/sessions"))
        if (e.path().extension() == ".session") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(ShippedSessions, SessionCalls, ::testing::ValuesIn(ShippedSessions()),
                         [](const auto& c) {
                             std::string n = c.param.stem().string();
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// One case per shipped map, so that they spread over test shards.
class LevelCalls : public ::testing::TestWithParam<int> {};

TEST_P(LevelCalls, NoNamedCallIsRefusedWhileTheLevelPlays) {
    game::GameContext& context = game_test::ShippedLevels();
    ASSERT_GE(context.levels.count(), GetParam());
    ErrorLines errors;
    for (const char* script : {".solution", ".fail"}) {
        game::LevelRunOptions o;
        o.level = GetParam();
        o.script = context.levels.ScriptFor(GetParam(), script);
        game::PlayLevel(context, o);
    }
    EXPECT_TRUE(errors.Refusals().empty()) << Joined(errors.Refusals());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelCalls,
                         ::testing::Range(1, game_test::ShippedMapFiles() + 1),
                         [](const auto& p) { return "level_" + std::to_string(p.param); });

}  // namespace
