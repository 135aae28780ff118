// Cost of the tween manager per frame with many live tweens, and of target lookups.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/TweenManager.h"

namespace sluice {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Endless scale pulses, the most common long-lived tween in a level.
void BM_TweenUpdateEndlessPulses(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Vec3> scales(n, Vec3::One());
    TweenManager tm;
    for (int i = 0; i < n; ++i) {
        Vec3* s = &scales[i];
        tm.To(
              s, [s] { return *s; }, [s](Vec3 v) { *s = v; }, Vec3::One() * 1.2f, 0.5f)
            .Repeat(-1, RepeatMode::Yoyo);
    }
    for (auto _ : state) {
        tm.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(scales.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdateEndlessPulses)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TweenUpdatePunches(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Vec3> scales(n, Vec3::One());
    TweenManager tm;
    for (int i = 0; i < n; ++i) {
        Vec3* s = &scales[i];
        tm.Punch(
              s, [s] { return *s; }, [s](Vec3 v) { *s = v; }, Vec3::One() * 0.1f, 1.0f, 10, 1.0f)
            .Repeat(-1, RepeatMode::Yoyo);
    }
    for (auto _ : state) {
        tm.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(scales.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdatePunches)->Arg(1000);

// Coin bursts: ten short tweens started and finished over and over.
void BM_TweenShortLivedChurn(benchmark::State& state) {
    std::vector<float> values(10, 0.0f);
    TweenManager tm;
    for (auto _ : state) {
        for (float& v : values) {
            float* p = &v;
            tm.To(
                p, [p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 0.05f);
        }
        for (int f = 0; f < 4; ++f) tm.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_TweenShortLivedChurn);

// Killing one object's tweens while many others run (an object destroyed mid-level).
void BM_TweenKillTarget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(n, 0.0f);
    TweenManager tm;
    for (int i = 0; i < n; ++i) {
        float* p = &values[i];
        tm.To(
              p, [p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 1.0f)
            .Repeat(-1);
    }
    float victim = 0.0f;
    for (auto _ : state) {
        tm.To(
            &victim, [&] { return victim; }, [&](float x) { victim = x; }, 1.0f, 1.0f);
        benchmark::DoNotOptimize(tm.StopTweensOf(&victim));
    }
}
BENCHMARK(BM_TweenKillTarget)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace sluice
