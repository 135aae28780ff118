// From the menu's PLAY to the level on screen, as a player sees it: frames paced like a 60 Hz
// display, wall time from the press to the first frame of the level scene (the goal: under
// 1 s on this machine), and as a counter to the end of the level's light fade-in shade.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "screens/UIHandlerBase.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs paced frames until done() or the limit; false at the limit.
template <typename Done>
bool RunPaced(sluice::Engine& engine, Done done, int limitFrames = 60 * 20) {
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    for (int n = 0; n < limitFrames; ++n) {
        const auto t0 = Clock::now();
        engine.Tick(1.0 / 60);
        if (done()) return true;
        std::this_thread::sleep_until(t0 + frame);
    }
    return false;
}

bool Press(sluice::Engine& engine, const char* name) {
    sluice::SceneObject* o = engine.Find(name);
    auto* rect = o ? o->Get<sluice::UiRect>() : nullptr;
    if (!rect || !o->Get<sluice::Button>()) return false;
    sluice::InputEvent e;
    e.screen = rect->ScreenCenter();
    e.at = engine.clock().realTime;
    e.type = sluice::InputEvent::Type::PointerDown;
    engine.input().Queue(e);
    e.type = sluice::InputEvent::Type::PointerUp;
    e.at += 1.0 / 60;
    engine.input().Queue(e);
    return true;
}

bool InLevelScene(sluice::Engine& engine) {
    const sluice::Scene* s = engine.scenes().activeScene();
    return s && s->name() == game::UIHandlerBase::GameSceneName;
}

// The level is drawn without its fade-in shade.
bool LevelUncovered(sluice::Engine& engine) {
    if (!InLevelScene(engine)) return false;
    const sluice::SceneObject* fade = engine.Find("Fade");
    return !fade;  // Find sees active objects only
}

void BM_MenuToLevel(benchmark::State& state) {
    double fadeGoneMs = 0;
    for (auto _ : state) {
        game::RuntimeOptions options;
        options.assets = SLUICE_ASSET_DIR;
        options.memoryStore = true;
        options.overrides = {"http://127.0.0.1:9/", "http://127.0.0.1:9/apps/",
                             "http://127.0.0.1:9/location", false};
        game::GameRuntime runtime(options);
        sluice::Engine& engine = runtime.engine();
        sluice::StoredSettings::SetString("IsGotWelcomeGift", "true");
        runtime.LoadFirstScene();
        auto menuSettled = [&] {
            const sluice::Scene* s = engine.scenes().activeScene();
            return s && s->buildIndex() == 1 && engine.Find("Play");
        };
        if (!RunPaced(engine, menuSettled)) {
            state.SkipWithError("the menu did not open");
            return;
        }
        for (int i = 0; i < 90; ++i) engine.Tick(1.0 / 60);  // the home page settles
        if (!Press(engine, "Play")) {
            state.SkipWithError("no PLAY button");
            return;
        }
        const auto start = Clock::now();
        if (!RunPaced(engine, [&] { return InLevelScene(engine); })) {
            state.SkipWithError("the level scene did not load");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!RunPaced(engine, [&] { return LevelUncovered(engine); })) {
            state.SkipWithError("the level's fade-in did not end");
            return;
        }
        fadeGoneMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["fade_gone_ms"] =
        benchmark::Counter(fadeGoneMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MenuToLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
