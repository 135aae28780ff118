// Cost and quality of the particle liquid, one 0.02 s step at a time.
//   BM_FluidBasin/N: N particles dropped as a loose block into a basin whose width grows with
//     N (the water stands about 1.5 units deep), settled for 1 s untimed, then timed.
//   BM_FluidStream/N/threads: the game's own load, a settled pool of N fed by a cannon (three
//     drops a step at 22 units/s) for 3 s: mean and worst step, substeps a step.
//   BM_FluidSplash/N: the block falling into the basin, the first 2 s: each step timed, p99
//     and the worst over the mean.
//   BM_FluidQuality/N: the pool after 5 s: height over the ideal, density p99 over rest,
//     closest pair over a diameter; and drops through the 0.1 unit walls of a cup hit at 40.
//   BM_Box2DCircles/N: the same basin and block as one dynamic circle body per drop (radius
//     0.06, gravity scale 4). Only 1,000 and 2,000: above that one step takes seconds.
//   BM_MixedKinds, BM_WaterOnLava: kinds of liquid that react (see there).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "../tests/platform/physics/FluidScenes.h"
#include "platform/physics/ParticleFluid.h"

namespace {

using sluice::Vec2;
using namespace sluice::fluid_scenes;

constexpr float kRadius = 0.06f;

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

sluice::FluidSettings WithThreads(int threads) {
    sluice::FluidSettings s;
    s.threads = threads;
    return s;
}

void BM_FluidBasin(benchmark::State& state) {
    FluidBasin basin(static_cast<int>(state.range(0)));
    basin.Step(50);
    double substeps = 0;
    for (auto _ : state) {
        basin.Step();
        substeps += basin.fluid.LastStep().substeps;
    }
    state.counters["particles"] = static_cast<double>(basin.fluid.Count());
    state.counters["substeps"] = substeps / static_cast<double>(state.iterations());
    state.counters["pairs"] = static_cast<double>(basin.fluid.LastStep().pairs);
}
BENCHMARK(BM_FluidBasin)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_FluidStream(benchmark::State& state) {
    FluidBasin basin(static_cast<int>(state.range(0)),
                     WithThreads(static_cast<int>(state.range(1))));
    basin.Step(75);
    double substeps = 0, worst = 0;
    std::uint32_t step = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        basin.Pour(step++);
        basin.world.Step(kDt, 8, 3);
        basin.fluid.Step(kDt, kGravity);
        worst = std::max(worst, Milliseconds(t0));
        substeps += basin.fluid.LastStep().substeps;
    }
    state.counters["particles"] = static_cast<double>(basin.fluid.Count());
    state.counters["substeps"] = substeps / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_FluidStream)
    ->ArgsProduct({{1000, 2000, 5000, 10000}, {1, 4}})
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond);

void BM_FluidSplash(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        FluidBasin basin(count);
        times.clear();
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            basin.Step();
            times.push_back(Milliseconds(t0));
        }
    }
    double mean = 0;
    for (double t : times) mean += t;
    mean /= static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    const double p99 = times[times.size() * 99 / 100];
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["p99_over_mean"] = p99 / mean;
    state.counters["worst_over_mean"] = times.back() / mean;
}
BENCHMARK(BM_FluidSplash)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_FluidQuality(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FluidBasin basin(count);
        basin.Step(250);
        const auto points = basin.Points();
        state.counters["height_over_ideal"] = basin.HeightOverIdeal();
        state.counters["density_p99"] = DensityOverRest(points, basin.fluid.settings(), 0.99f);
        state.counters["closest_pair"] = ClosestPairOverDiameter(points, kRadius);
        const CupHit hit = HitACup(40);
        state.counters["cup_through_40"] = hit.through;
        state.counters["cup_spilled_40"] = hit.spilled;
    }
}
BENCHMARK(BM_FluidQuality)->Arg(1000)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Box2DCircles(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    b2World world({0, -9.81f});
    const float width = BasinWidth(count);
    Basin(world, width);
    b2CircleShape circle;
    circle.m_radius = kRadius;
    const float s = kRadius * 2 * 1.2f;
    const int columns = std::max(1, static_cast<int>(width / s) - 1);
    for (int i = 0; i < count; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {-width / 2 + s * (0.5f + static_cast<float>(i % columns)),
                        0.1f + s * static_cast<float>(i / columns)};
        def.gravityScale = 4;
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&circle, 1);
    }
    for (int i = 0; i < 50; ++i) world.Step(kDt, 8, 3);
    for (auto _ : state) world.Step(kDt, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
}
BENCHMARK(BM_Box2DCircles)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

#include "platform/render/LiquidLayer.h"

namespace {

// BM_LiquidLayer: the liquid picture of 3,000 particles (a settled pool and a falling stream)
// for a 540 x 960 target, half the reference canvas.
void BM_LiquidLayer(benchmark::State& state) {
    std::vector<Vec2> points;
    for (int i = 0; i < 2500; ++i)
        points.push_back(
            {-4.5f + 0.12f * static_cast<float>(i % 75) + 0.06f * static_cast<float>((i / 75) & 1),
             -8 + 0.104f * static_cast<float>(i / 75)});
    for (int i = 0; i < 500; ++i)
        points.push_back(
            {0.3f * std::sin(static_cast<float>(i)), -4.5f + 0.02f * static_cast<float>(i)});
    sluice::LiquidLayer layer;
    const sluice::LiquidView view{{-5.4f, -9.6f}, 50};
    for (auto _ : state) {
        layer.Render(points, view, 540, 960);
        benchmark::DoNotOptimize(layer.pixels().data());
    }
    state.counters["particles"] = static_cast<double>(points.size());
}
BENCHMARK(BM_LiquidLayer)->Unit(benchmark::kMillisecond);

}  // namespace

#include "platform/physics/LiquidStone.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Kinds of liquid in a PhysicsWorld (so the stone water and lava make is in the step too), in a
// basin 8 units wide.
//   BM_MixedKinds/threads: 5,000 particles of all four kinds in a basin 12 units wide, settled
//     for 1 s: 2,000 lava on one side of a wall, 1,500 water, 750 poison and 750 coins on the
//     other; then a cannon's
//     stream of water (three drops a step at 10 units/s) lands on the lava and hardens:
//     100 steps timed, mean and worst step, pairs reacted, substeps.
//   BM_WaterOnLava: 2,000 water falling as a block onto a settled 2,000 lava pool, every step
//     of the first 2 s timed: the worst step, and the stone made.
class KindBasin {
  public:
    // Inner width 2 half; the walls 12 units high.
    explicit KindBasin(int threads, float half = 4) : world({0, -39.24f}) {
        sluice::FluidSettings settings;
        settings.threads = threads;
        world.ResetFluid(settings);
        Wall({0, -0.5f}, {2 * half + 2, 1});
        Wall({-half - 0.4f, 6}, {0.8f, 12});
        Wall({half + 0.4f, 6}, {0.8f, 12});
    }
    void Wall(Vec2 centre, Vec2 size) {
        sluice::BodyDef def;
        def.type = sluice::BodyType::Static;
        def.position = centre;
        world.AddBox(world.CreateBody(def), size);
    }
    void Block(sluice::LiquidKind kind, Vec2 lowerLeft, int columns, int count) {
        const float s = 2 * kRadius;
        for (int i = 0; i < count; ++i) {
            const int row = i / columns;
            sluice::FluidParticleDef d;
            d.position = {lowerLeft.x + s * (static_cast<float>(i % columns) + 0.5f * (row & 1)),
                          lowerLeft.y + s * 0.866f * static_cast<float>(row)};
            d.layer = 9;
            d.kind = kind;
            world.Fluid().Create(d);
        }
    }
    sluice::PhysicsWorld world;
};

void BM_MixedKinds(benchmark::State& state) {
    KindBasin basin(static_cast<int>(state.range(0)), 6);
    basin.Wall({0, 3.5f}, {0.2f, 7});  // lava on the left, the rest on the right
    basin.Block(sluice::LiquidKind::Lava, {-5.9f, 0.07f}, 48, 2000);
    basin.Block(sluice::LiquidKind::Water, {0.2f, 0.07f}, 48, 1500);
    basin.Block(sluice::LiquidKind::Poison, {0.2f, 3.5f}, 48, 750);
    basin.Block(sluice::LiquidKind::Coins, {0.2f, 5.3f}, 48, 750);
    for (int i = 0; i < 50; ++i) basin.world.Step(kDt);
    // A cannon's stream of water onto the lava: it hardens as it lands, step after step.
    double worst = 0, substeps = 0;
    int reactions = 0;
    std::uint32_t step = 0;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            sluice::FluidParticleDef d;
            d.position = {
                -3.5f + 0.4f * static_cast<float>(k) + 0.01f * static_cast<float>(step % 7), 8};
            d.velocity = {0, -10};
            d.layer = 9;
            basin.world.Fluid().Create(d);
        }
        ++step;
        const auto t0 = std::chrono::steady_clock::now();
        basin.world.Step(kDt);
        worst = std::max(worst, Milliseconds(t0));
        reactions += static_cast<int>(basin.world.Fluid().Reactions().size());
        substeps += basin.world.Fluid().LastStep().substeps;
    }
    state.counters["particles"] = static_cast<double>(basin.world.Fluid().Count());
    state.counters["reacted_pairs"] = reactions;
    state.counters["stone_cells"] = static_cast<double>(basin.world.Stone().Pieces().size());
    state.counters["substeps"] = substeps / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_MixedKinds)->Arg(1)->Arg(4)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_WaterOnLava(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        KindBasin basin(1);
        basin.Block(sluice::LiquidKind::Lava, {-3.9f, 0.07f}, 64, 2000);
        for (int i = 0; i < 50; ++i) basin.world.Step(kDt);
        basin.Block(sluice::LiquidKind::Water, {-3.0f, 1.5f}, 48, 2000);
        state.ResumeTiming();
        double worst = 0;
        int reactions = 0;
        for (int i = 0; i < 100; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            basin.world.Step(kDt);
            worst = std::max(worst, Milliseconds(t0));
            reactions += static_cast<int>(basin.world.Fluid().Reactions().size());
        }
        state.counters["worst_ms"] = worst;
        state.counters["reacted_pairs"] = reactions;
        state.counters["stone_cells"] = static_cast<double>(basin.world.Stone().Pieces().size());
    }
}
BENCHMARK(BM_WaterOnLava)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
