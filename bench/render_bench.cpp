// One frame of a busy level through the software renderer at 540 x 960: up to 1,500 water
// particles, the level's props, a particle effect and the in-game display.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Widgets.h"

namespace {

using namespace sluice;

// Times one level scene in two ways: drawing it whole into an offscreen frame, and building only
// its draw list for the same 540 x 960 size. The scene builder is registered as a plain function
// with no captures, so the drop count reaches it through this global, which has to be set before
// the scene is built. Both benchmarks run 30 engine frames before timing starts.
int g_drops = 1500;

void BuildBusyLevel(Scene& s) {
    s.CreateObject("Camera")->Add<Camera>();
    // Returns the view so that a caller can go on to adjust the object, as the cannon barrel does
    // for its rotation.
    auto sprite = [&](const char* pic, Vec2 at, Vec2 size, int order) {
        SceneObject* o = s.CreateObject(pic);
        o->transform().SetPosition(at);
        auto* r = o->Add<SpriteView>();
        r->sprite = {pic};
        r->size = size;
        r->drawOrder = order;
        return r;
    };
    sprite("gradient", {0, 0}, {10.8f, 19.2f}, -100);
    // Steps 37 and 53 share no factor with 90 and 170, so x visits 90 columns from -4.5 to 4.4 and
    // y 170 rows from -8.5 to -0.05. Drop 1 lands at (-0.8, -5.85). The pair repeats only after
    // 1,530 drops, so 1,500 drops all get different places.
    for (int i = 0; i < g_drops; ++i) {
        // A deterministic heap of drops filling the lower half.
        const float x = -4.5f + static_cast<float>((i * 37) % 90) * 0.1f;
        const float y = -8.5f + static_cast<float>((i * 53) % 170) * 0.05f;
        sprite("water", {x, y}, {0.24f, 0.24f}, 2);
    }
    sprite("cannon_base", {-3, 4}, {2, 1.5f}, 6);
    sprite("cannon_barrel", {-3, 5}, {0.9f, 1.8f}, 5)->sceneObject()->transform().SetRotation(-35);
    sprite("glass", {2.5f, -4}, {3, 3}, 8);
    for (int i = 0; i < 4; ++i)
        sprite("pin", {0, static_cast<float>(i) * 1.5f - 2}, {3.4f, 0.3f}, 4);
    SceneObject* fx = s.CreateObject("Splash");
    auto* e = fx->Add<ParticleEffect>();
    e->looping = true;
    e->playOnAwake = true;
    e->rate = 60;
    SceneObject* counter = s.CreateObject("Counter");
    counter->Add<WorldText>()->text = "87";
    SceneObject* canvas = s.CreateObject("Canvas");
    canvas->Add<Canvas>();
    SceneObject* bar = s.CreateObject("Bar", canvas);
    auto* rt = bar->Add<UiRect>();
    rt->anchorLow = rt->anchorHigh = {0.5f, 1};
    rt->anchorOffset = {0, -90};
    rt->size = {1000, 150};
    bar->Add<Image>()->sprite = {"panel"};
    SceneObject* label = s.CreateObject("Level", bar);
    label->Add<UiRect>()->size = {400, 100};
    label->Add<Text>()->text = "LEVEL 12";
}

// Arg: water particles in the frame (0 shows what the rest of the frame costs).
void BM_RenderFrame(benchmark::State& state) {
    g_drops = static_cast<int>(state.range(0));
    EngineConfig config;
    config.screenWidth = 540;
    config.screenHeight = 960;
    Engine engine(config);
    engine.scenes().Register("busy", 0, BuildBusyLevel);
    engine.scenes().Load("busy");
    engine.RunFrames(30);
    OffscreenFrame frame(540, 960);
    // Without a usable frame the benchmark is reported as skipped with an error, and it must
    // return before the timed loop.
    if (!frame.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    frame.Render(engine);  // pictures and texts are made on first use
    // The engine is not ticked here, so each iteration draws the same scene state.
    for (auto _ : state) {
        frame.Render(engine);
        benchmark::DoNotOptimize(frame.Pixel(270, 480));
    }
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1500)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList1500Particles(benchmark::State& state) {
    // Set again because BM_RenderFrame may have left the global at 0.
    g_drops = 1500;
    Engine engine;
    engine.scenes().Register("busy", 0, BuildBusyLevel);
    engine.scenes().Load("busy");
    engine.RunFrames(30);
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(engine, 540, 960, list);
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_BuildDrawList1500Particles)->Unit(benchmark::kMillisecond);

}  // namespace
