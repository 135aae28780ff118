// A designer records a solution by playing it: the input the level is given, as it arrives
// (between frames, with hovering moves and wheel turns a script has no words for), is written
// as an input script that replays headless to the same end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameTestSupport.h"
#include "game/LevelRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/InputRecorder.h"
#include "platform/core/InputScript.h"
#include "platform/render/Camera.h"

namespace {

namespace fs = std::filesystem;
using game::LevelOutcome;
using sluice::InputEvent;
using sluice::ScriptEvent;

// Queues the level's solution as a window would: screen points, each event a few
// milliseconds into a frame, a hovering move and a wheel turn among them.
void QueueLikeAPlayer(sluice::Engine& engine, const sluice::InputScript& solution) {
    const double start = engine.clock().realTime;
    const sluice::Camera* camera = sluice::Camera::Current();
    ASSERT_NE(camera, nullptr);
    sluice::Vec2 last{};
    auto queue = [&engine](InputEvent::Type type, sluice::Vec2 screen, double at) {
        InputEvent e;
        e.type = type;
        e.screen = screen;
        e.at = at;
        engine.input().Queue(e);
    };
    queue(InputEvent::Type::PointerMove, {300, 300}, start + 0.3);  // nothing held: no drag
    InputEvent wheel;
    wheel.type = InputEvent::Type::Wheel;
    wheel.wheel = {0, 1};
    wheel.at = start + 0.4;
    engine.input().Queue(wheel);
    for (const ScriptEvent& e : solution.events) {
        const double at = start + e.at + 0.007;
        if (e.kind == ScriptEvent::Kind::Key) continue;
        sluice::Vec2 p = e.point;
        if (e.kind == ScriptEvent::Kind::Release && p.x < 0)
            p = last;
        else if (e.world)
            p = camera->WorldToScreen({p.x, p.y, 0}).xy();
        last = p;
        queue(e.kind == ScriptEvent::Kind::Press  ? InputEvent::Type::PointerDown
              : e.kind == ScriptEvent::Kind::Move ? InputEvent::Type::PointerMove
                                                  : InputEvent::Type::PointerUp,
              p, at);
    }
}

class RecordedByPlaying : public testing::TestWithParam<int> {};

TEST_P(RecordedByPlaying, ReplaysToTheSameEnd) {
    const int level = GetParam();
    game::GameContext& context = game_test::ShippedLevels();
    std::string error;
    const auto solution =
        sluice::LoadInputScript(context.levels.ScriptFor(level, ".solution"), &error);
    ASSERT_TRUE(solution) << error;
    const fs::path file =
        fs::temp_directory_path() / ("recorded_level_" + std::to_string(level) + ".solution");

    game::LevelRunOptions played;
    played.level = level;
    played.recordInput = file;
    played.whenLoaded = [&solution](sluice::Engine& engine) {
        QueueLikeAPlayer(engine, *solution);
    };
    const LevelOutcome live = game::PlayLevel(context, played);
    ASSERT_EQ(live.result, LevelOutcome::Result::Complete) << game::Describe(live);

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("# " + game::Describe(live) + "\n", 0), 0u) << text.str();
    EXPECT_EQ(text.str().find("screen"), std::string::npos) << "points are world points";

    game::LevelRunOptions replay;
    replay.level = level;
    replay.script = sluice::AssetReader::Loose(file);
    const LevelOutcome again = game::PlayLevel(context, replay);
    EXPECT_EQ(game::Describe(again), game::Describe(live));
    EXPECT_EQ(again.frame, live.frame);
    EXPECT_EQ(again.stars, live.stars);
    EXPECT_EQ(again.particlesPoured, live.particlesPoured);
}

// Aiming by the barrel's handle, pins, a pipe drawn by dragging, a prop dragged into place.
INSTANTIATE_TEST_SUITE_P(Levels, RecordedByPlaying, testing::Values(1, 5, 12, 17));

TEST(InputRecorder, WritesWhatTakesEffectAtItsFramesTime) {
    sluice::InputState input;
    // World points are screen points halved, to see the mapping used.
    sluice::InputRecorder recorder(input, 10.0, [](sluice::Vec2 p) { return p * 0.5f; });
    auto queue = [&input](InputEvent::Type type, sluice::Vec2 p, double at) {
        InputEvent e;
        e.type = type;
        e.screen = p;
        e.at = at;
        input.Queue(e);
    };
    queue(InputEvent::Type::PointerMove, {8, 8}, 10.05);  // hovering: left out
    queue(InputEvent::Type::PointerDown, {2, 4}, 10.15);  // takes effect at 10.2
    queue(InputEvent::Type::PointerDown, {6, 6}, 10.25);  // already held: not a press
    queue(InputEvent::Type::PointerMove, {4, 6}, 10.35);  // a drag
    queue(InputEvent::Type::PointerUp, {10, 20}, 10.45);  // let go elsewhere: moves there
    InputEvent key;
    key.type = InputEvent::Type::KeyDown;
    key.key = sluice::Key::L;
    key.at = 10.55;
    input.Queue(key);
    for (double t = 10.1; t < 10.75; t += 0.1) input.BeginFrame(t);
    EXPECT_EQ(sluice::FormatInputScript(recorder.script()),
              "0.2000 press world 1.00000 2.00000\n"
              "0.4000 move world 2.00000 3.00000\n"
              "0.5000 move world 5.00000 10.00000\n"
              "0.5000 release\n"
              "0.6000 key L\n");
}

}  // namespace
