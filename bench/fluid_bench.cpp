// Cost of one 0.02 s step of water settling in a basin, as the particle liquid and, side by
// side, as Box2D circles that collide with each other (today's counted water).
//   BM_FluidBasin/N: N particles dropped as a loose block into a basin whose width grows with
//     N (the water stands about 1.5 units deep), settled for 1 s untimed, then timed.
//   BM_Box2DCircles/N: the same basin and block as one dynamic circle body per drop (radius
//     0.06, gravity scale 4). Only 1,000 and 2,000: above that one step takes seconds.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/ParticleFluid.h"

namespace {

using sluice::Vec2;

constexpr float kDt = 0.02f;
constexpr float kRadius = 0.06f;
const Vec2 kGravity{0, -9.81f * 4};

float BasinWidth(int count) {
    return std::max(3.0f, static_cast<float>(count) / 120.0f);
}

void Basin(b2World& world, float width) {
    b2BodyDef def;
    b2Body* ground = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.2f, 4, {-width / 2 - 0.2f, 3.8f}, 0);
    ground->CreateFixture(&box, 0);
    box.SetAsBox(0.2f, 4, {width / 2 + 0.2f, 3.8f}, 0);
    ground->CreateFixture(&box, 0);
    box.SetAsBox(width / 2 + 0.4f, 0.2f, {0, -0.2f}, 0);
    ground->CreateFixture(&box, 0);
}

// Block of drops 1.2 spacings apart, so they fall a little and settle.
template <typename F>
void DropBlock(int count, float width, F&& make) {
    const float s = kRadius * 2 * 1.2f;
    const int columns = std::max(1, static_cast<int>(width / s) - 1);
    for (int i = 0; i < count; ++i)
        make(Vec2{-width / 2 + s * (0.5f + static_cast<float>(i % columns)),
                  0.1f + s * static_cast<float>(i / columns)});
}

void BM_FluidBasin(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    b2World world({kGravity.x, kGravity.y});
    const float width = BasinWidth(count);
    Basin(world, width);
    sluice::ParticleFluid fluid(world);
    DropBlock(count, width, [&](Vec2 p) {
        sluice::FluidParticleDef d;
        d.position = p;
        d.layer = 11;
        fluid.Create(d);
    });
    for (int i = 0; i < 50; ++i) {
        world.Step(kDt, 8, 3);
        fluid.Step(kDt, kGravity);
    }
    double substeps = 0;
    for (auto _ : state) {
        world.Step(kDt, 8, 3);
        fluid.Step(kDt, kGravity);
        substeps += fluid.LastStep().substeps;
    }
    state.counters["particles"] = static_cast<double>(fluid.Count());
    state.counters["substeps"] = substeps / static_cast<double>(state.iterations());
    state.counters["pairs"] = static_cast<double>(fluid.LastStep().pairs);
}
BENCHMARK(BM_FluidBasin)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_Box2DCircles(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    b2World world({0, -9.81f});
    const float width = BasinWidth(count);
    Basin(world, width);
    b2CircleShape circle;
    circle.m_radius = kRadius;
    DropBlock(count, width, [&](Vec2 p) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {p.x, p.y};
        def.gravityScale = 4;
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&circle, 1);
    });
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
