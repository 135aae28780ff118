// Cost of a frame of the engine loop with many live components and waiting sequences.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace sluice {
namespace {

// Times the engine's tick on one scene whose root holds the requested number of children. Each
// child turns itself every frame, and some also start a coroutine that stays suspended. Two ticks
// run untimed before the measured loop, and the count of live sequences is reported after it.
class Spinner : public ComponentOf<Spinner> {
  public:
    float angle = 0;
    void EveryFrame() override {
        angle += 90 * GameClock::frameTime();
        transform().SetLocalRotation(angle);
    }
};

class Waiter : public ComponentOf<Waiter> {
  public:
    void BeforeFirstFrame() override {
        StartRoutine([]() -> Routine {
            // The endless loop keeps the sequence from finishing. The lambda captures nothing, so
            // the coroutine does not depend on the temporary closure, which is gone once
            // StartRoutine returns.
            for (;;) co_await WaitSeconds(3600);
        }());
    }
};

void BM_FrameWithManyObjects(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int sequences = static_cast<int>(state.range(1));
    Engine engine;
    engine.scenes().Register("bench", 0, [&](Scene& s) {
        SceneObject* root = s.CreateObject("root");
        for (int i = 0; i < objects; ++i) {
            SceneObject* o = s.CreateObject("o", root);
            o->Add<Spinner>();
            // With {2000, 1000}, objects 0 to 999 turn and wait, while 1000 to 1999 only turn.
            if (i < sequences) o->Add<Waiter>();
        }
    });
    engine.scenes().Load("bench");
    engine.Tick();
    engine.Tick();
    for (auto _ : state) engine.Tick();
    state.counters["live_sequences"] = static_cast<double>(engine.scheduler().SequenceCount());
}
BENCHMARK(BM_FrameWithManyObjects)->Args({2000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sluice
