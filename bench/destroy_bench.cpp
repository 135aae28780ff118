// Cost of the frame that destroys many objects at once (a level's water emptied, a scene
// unloaded): it must stay linear in the number of objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"

namespace sluice {
namespace {

class Marker : public ComponentOf<Marker> {};

// range(0) objects, each with a component; range(1): 1 puts them under one parent, 0 makes
// each a root of the scene.
void BM_DestroyManyInOneFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const bool underOneParent = state.range(1) != 0;
    Engine engine;
    engine.scenes().Register("bench", 0, [](Scene&) {});
    engine.scenes().Load("bench");
    engine.Tick();
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject* parent = underOneParent ? engine.CreateObject("parent") : nullptr;
        std::vector<SceneObject*> made;
        made.reserve(static_cast<std::size_t>(objects));
        for (int i = 0; i < objects; ++i) {
            SceneObject* o = engine.CreateObject("o", parent);
            o->Add<Marker>();
            made.push_back(o);
        }
        engine.Tick();
        for (SceneObject* o : made) engine.Destroy(o);
        state.ResumeTiming();
        engine.Tick();
        state.PauseTiming();
        if (parent) engine.Destroy(parent);
        engine.Tick();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_DestroyManyInOneFrame)
    ->Args({1000, 1})
    ->Args({6000, 1})
    ->Args({6000, 0})
    ->Unit(benchmark::kMillisecond);

// A scene of range(0) root objects unloaded by loading another (the level left for the menu).
void BM_UnloadSceneOfManyRoots(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    engine.scenes().Register("full", 0, [objects](Scene& s) {
        for (int i = 0; i < objects; ++i) s.CreateObject("o")->Add<Marker>();
    });
    engine.scenes().Register("empty", 1, [](Scene&) {});
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().Load("full");
        engine.Tick();
        engine.scenes().Load("empty");
        state.ResumeTiming();
        engine.Tick();
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_UnloadSceneOfManyRoots)->Arg(1000)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sluice
