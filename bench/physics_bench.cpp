// Cost of one 0.02 s physics step in the heaviest level shape: a walled container with a
// target trigger and N water particles (gravity scale 4) dropped into it from a grid.
//   BM_FreshWater: fresh water (layer 9), which passes through itself, as poured water is
//     in play: falling, landing and spreading over the container floor.
//   BM_CountedPile: counted water (layer 11), which collides with itself, piled up. Play
//     never keeps many of these alive (the target removes five of every seven it counts);
//     this is the worst case, where Box2D's continuous collision pass dominates.
// PhysicsWorld and a bare b2World are built with the same bodies in the same order and
// stepped in lock-step, so both simulate the same thing (max_drift 0 confirms it); the
// counters give both costs per step and our overhead.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

using sluice::Vec2;

constexpr float kDt = 0.02f;
constexpr float kWidth = 10.8f;  // one screen wide
constexpr int kFreshWater = 9, kCountedWater = 11, kTargetLayer = 0, kWallLayer = 0;
constexpr float kGravityScale = 4;

struct Scene {
    int count;
    float radius;
    int velocityIterations, positionIterations;
    int layer;        // kFreshWater or kCountedWater
    int warmupSteps;  // untimed
    int measuredSteps;
};

Scene Fresh(int count, float radius, int vel, int pos) {
    return {count, radius, vel, pos, kFreshWater, 10, 100};  // 2 s of landing and spreading
}
Scene Counted(int count, float radius, int vel, int pos) {
    return {count, radius, vel, pos, kCountedWater, 50, 20};  // after 1 s: a heaving pile
}

struct Layout {
    std::vector<Vec2> particles;
    std::vector<Vec2> walls;  // closed loop
    Vec2 targetCentre, targetSize;
};

Layout MakeLayout(const Scene& s) {
    Layout l;
    const float spacing = 2.1f * s.radius;
    const int columns = static_cast<int>((kWidth - 0.4f) / spacing);
    const int rows = (s.count + columns - 1) / columns;
    const float height = std::max(19.2f, rows * spacing + 2.0f);
    for (int i = 0; i < s.count; ++i) {
        const int row = i / columns, col = i % columns;
        // Odd rows shifted so the heap does not stand in perfect columns.
        const float x =
            -kWidth / 2 + 0.2f + spacing * (col + 0.5f) + (row % 2 ? 0.3f * s.radius : 0);
        l.particles.push_back({x, 0.5f + spacing * (row + 0.5f)});
    }
    l.walls = {{-kWidth / 2, 0}, {kWidth / 2, 0}, {kWidth / 2, height}, {-kWidth / 2, height}};
    l.targetCentre = {0, 1.5f};
    l.targetSize = {kWidth - 0.2f, 3};
    return l;
}

struct OurScene {
    sluice::PhysicsWorld world;
    std::vector<sluice::BodyHandle> particles;

    OurScene(const Scene& s, const Layout& l) {
        world.SetIterations(s.velocityIterations, s.positionIterations);
        world.SetIgnoreLayerCollision(kFreshWater, kFreshWater, true);
        world.SetIgnoreLayerCollision(kFreshWater, kCountedWater, true);
        sluice::BodyDef wallDef;
        wallDef.type = sluice::BodyType::Static;
        wallDef.layer = kWallLayer;
        world.AddEdgeChain(world.CreateBody(wallDef), l.walls, true);
        sluice::BodyDef targetDef;
        targetDef.type = sluice::BodyType::Static;
        targetDef.position = l.targetCentre;
        targetDef.layer = kTargetLayer;
        sluice::ColliderMaterial trigger;
        trigger.trigger = true;
        world.AddBox(world.CreateBody(targetDef), l.targetSize, {}, 0, trigger);
        for (std::size_t i = 0; i < l.particles.size(); ++i) {
            sluice::BodyDef def;
            def.position = l.particles[i];
            def.gravityScale = kGravityScale;
            def.layer = s.layer;
            def.owner = i + 1;
            const sluice::BodyHandle b = world.CreateBody(def);
            world.AddCircle(b, s.radius);
            particles.push_back(b);
        }
    }

    std::uint64_t Step() {
        world.Step(kDt);
        std::uint64_t sum = 0;  // stands in for the engine's dispatch walk
        for (const auto& e : world.Events()) sum += e.ownerA ^ e.ownerB;
        return sum;
    }
};

struct BareScene {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> particles;
    int velocityIterations, positionIterations;

    static b2Filter Filter(int layer) {
        // The same matrix in Box2D's own bits: every layer used here is below 16.
        b2Filter f;
        f.categoryBits = static_cast<uint16>(1u << layer);
        f.maskBits = 0xFFFF;
        if (layer == kFreshWater) f.maskBits &= ~((1u << kFreshWater) | (1u << kCountedWater));
        if (layer == kCountedWater) f.maskBits &= ~(1u << kFreshWater);
        return f;
    }

    BareScene(const Scene& s, const Layout& l)
        : velocityIterations(s.velocityIterations), positionIterations(s.positionIterations) {
        b2BodyDef groundDef;  // PhysicsWorld keeps one for its freeze joints
        world.CreateBody(&groundDef);
        b2BodyDef wallDef;
        b2Body* walls = world.CreateBody(&wallDef);
        std::vector<b2Vec2> loop;
        for (Vec2 p : l.walls) loop.emplace_back(p.x, p.y);
        for (int pass = 0; pass < 2; ++pass) {  // two-sided, like PhysicsWorld's chains
            if (pass == 1) std::reverse(loop.begin(), loop.end());
            b2ChainShape chain;
            chain.CreateLoop(loop.data(), static_cast<int32>(loop.size()));
            b2FixtureDef fd;
            fd.shape = &chain;
            fd.friction = 0.4f;
            fd.filter = Filter(kWallLayer);
            walls->CreateFixture(&fd);
        }
        b2BodyDef targetDef;
        targetDef.position.Set(l.targetCentre.x, l.targetCentre.y);
        b2Body* target = world.CreateBody(&targetDef);
        b2PolygonShape box;
        box.SetAsBox(l.targetSize.x / 2, l.targetSize.y / 2);
        b2FixtureDef td;
        td.shape = &box;
        td.isSensor = true;
        td.friction = 0.4f;
        td.filter = Filter(kTargetLayer);
        target->CreateFixture(&td);
        for (Vec2 p : l.particles) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(p.x, p.y);
            def.gravityScale = kGravityScale;
            b2Body* b = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = s.radius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.friction = 0.4f;
            fd.density = 1;
            fd.filter = Filter(s.layer);
            b->CreateFixture(&fd);
            particles.push_back(b);
        }
    }

    void Step() { world.Step(kDt, velocityIterations, positionIterations); }
};

template <typename F>
double Seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void RunScene(benchmark::State& state, const Scene& scene) {
    const Layout layout = MakeLayout(scene);
    double ours = 0, bare = 0, drift = 0, movingCount = 0;
    for (auto _ : state) {
        OurScene a(scene, layout);
        BareScene b(scene, layout);
        for (int i = 0; i < scene.warmupSteps; ++i) {
            a.Step();
            b.Step();
        }
        double oursHere = 0;
        for (int i = 0; i < scene.measuredSteps; ++i) {
            // Alternate who goes first so neither always runs on a warm cache.
            if (i % 2) {
                oursHere += Seconds([&] { benchmark::DoNotOptimize(a.Step()); });
                bare += Seconds([&] { b.Step(); });
            } else {
                bare += Seconds([&] { b.Step(); });
                oursHere += Seconds([&] { benchmark::DoNotOptimize(a.Step()); });
            }
        }
        ours += oursHere;
        state.SetIterationTime(oursHere / scene.measuredSteps);
        for (std::size_t i = 0; i < a.particles.size(); ++i) {
            const Vec2 p = a.world.Position(a.particles[i]);
            const b2Vec2 q = b.particles[i]->GetPosition();
            drift = std::max(drift, static_cast<double>(std::hypot(p.x - q.x, p.y - q.y)));
            movingCount += b.particles[i]->IsAwake() ? 1 : 0;
        }
    }
    const double steps = static_cast<double>(state.iterations()) * scene.measuredSteps;
    state.counters["ours_us"] = ours / steps * 1e6;
    state.counters["bare_us"] = bare / steps * 1e6;
    state.counters["overhead_pct"] = (ours / bare - 1) * 100;
    state.counters["awake_pct"] =
        movingCount / (static_cast<double>(state.iterations()) * scene.count) * 100;
    state.counters["max_drift"] = drift;  // 0: both worlds simulated the same thing
}

constexpr int kVel = sluice::PhysicsWorld::kDefaultVelocityIterations;
constexpr int kPos = sluice::PhysicsWorld::kDefaultPositionIterations;
float Radius(std::int64_t cm) {
    return static_cast<float>(cm) / 100.0f;
}

// Heaviest level case at the default iterations, side by side.
void BM_FreshWater(benchmark::State& state) {
    RunScene(state, Fresh(static_cast<int>(state.range(0)), Radius(state.range(1)), kVel, kPos));
}
BENCHMARK(BM_FreshWater)
    ->ArgNames({"N", "r_cm"})
    ->ArgsProduct({{500, 1000, 1500, 2000}, {10, 15}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Self-colliding pile; beyond 1000 a step takes from a third of a second to a second.
void BM_CountedPile(benchmark::State& state) {
    RunScene(state, Counted(static_cast<int>(state.range(0)), Radius(state.range(1)), kVel, kPos));
}
BENCHMARK(BM_CountedPile)
    ->ArgNames({"N", "r_cm"})
    ->ArgsProduct({{250, 500, 1000}, {10, 15}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What the solver settings and the particle size (Box2D's fixed slop and broad-phase margin
// against the particle) cost.
void BM_FreshWaterSweep(benchmark::State& state) {
    RunScene(state, Fresh(2000, Radius(state.range(0)), static_cast<int>(state.range(1)),
                          static_cast<int>(state.range(2))));
}
void BM_CountedPileSweep(benchmark::State& state) {
    RunScene(state, Counted(500, Radius(state.range(0)), static_cast<int>(state.range(1)),
                            static_cast<int>(state.range(2))));
}
void SweepArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"r_cm", "vel", "pos"});
    for (int cm : {8, 10, 15, 20})
        for (auto [vel, pos] : {std::pair{8, 3}, std::pair{6, 2}, std::pair{4, 2}})
            b->Args({cm, vel, pos});
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FreshWaterSweep)->Apply(SweepArgs);
BENCHMARK(BM_CountedPileSweep)->Apply(SweepArgs);

}  // namespace
