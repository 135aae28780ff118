// Every shipped level replayed headless from its solution and from its failing input, as the
// tests do: the slowest physics step of the run (the engine's sync, the bodies and the
// liquid, wall-clock) and the replay speed (game seconds per wall second, whole frames with
// every component, no drawing). One iteration per level and script.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "../tests/game/GameTestSupport.h"
#include "game/GameSetup.h"
#include "game/LevelRun.h"
#include "platform/files/AssetReader.h"
#include "platform/physics/Physics.h"

namespace {

void Replay(benchmark::State& state, const char* extension) {
    const int level = static_cast<int>(state.range(0));
    double slowest = 0, wall = 0, game = 0;
    std::uint64_t steps = 0;
    for (auto _ : state) {
        game::LevelRunOptions o;
        o.level = level;
        o.script = game_test::ShippedLevels().levels.ScriptFor(level, extension);
        o.afterFrame = [&](sluice::Engine&) {
            if (const sluice::PhysicsSystem* p = sluice::PhysicsSystem::Current()) {
                slowest = std::max(slowest, p->SlowestStepMs());
                steps = p->StepCount();
            }
            return true;
        };
        const auto t0 = std::chrono::steady_clock::now();
        const game::LevelOutcome out = game::PlayLevel(game_test::ShippedLevels(), o);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game += out.time;
        state.SetLabel(game::Describe(out));
    }
    state.counters["slowest_step_ms"] = slowest;
    state.counters["physics_steps"] = static_cast<double>(steps);
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
}

void BM_LevelSolution(benchmark::State& state) {
    Replay(state, ".solution");
}
void BM_LevelFail(benchmark::State& state) {
    Replay(state, ".fail");
}
// One run per shipped map, however many there are: counted from the folder, since the
// levels themselves are loaded only once the benchmarks run.
void EveryLevel(benchmark::internal::Benchmark* b) {
    std::string error;
    int maps = 0;
    for (const std::string& name :
         sluice::AssetReader::Desktop(SLUICE_ASSET_DIR).List("levels", &error))
        maps += name.ends_with(".tmj");
    for (int level = 1; level <= maps; ++level) b->Arg(level);
}
BENCHMARK(BM_LevelSolution)->Apply(EveryLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFail)->Apply(EveryLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
