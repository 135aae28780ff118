// The heaviest moment a level reaches: every drop the cannon's budget allows alive at once
// (521 pour steps of three drops: 1,563 fresh drops, layer 9) lying in a walled basin, plus a
// full glass of counted water (layer 11) held by a target, all of it particles of the liquid.
// One frame of our engine with one 0.02 s physics step (transform syncs, the bodies and the
// liquid, contact dispatch to the components, every component's moments) against a bare
// b2World holding the same drops as circle bodies (the water as it was before the liquid:
// fresh drops pass through each other, counted ones collide), stepped side by side.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "level_play/target/WaterDestroyer.h"
#include "level_play/target/WaterTrigger.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace {

using namespace sluice;
using game::WaterDestroyer;
using game::WaterTrigger;

constexpr int kFresh = 1563;
constexpr int kCounted = 115;  // what stays in a full glass: two of every seven entries
constexpr float kRadius = 0.1f;

struct DropSpec {
    Vec2 p;
    int layer;
};

std::vector<DropSpec> Drops() {
    std::vector<DropSpec> out;
    const float s = 2.05f * kRadius;
    for (int i = 0; i < kFresh; ++i)
        out.push_back({{-5.0f + (i % 48) * s, -8.5f + (i / 48) * s}, 9});
    for (int i = 0; i < kCounted; ++i)
        out.push_back({{2.2f + (i % 10) * s, 1.0f + (i / 10) * s}, 11});
    return out;
}

struct Box {
    Vec2 c, size;
};
const std::vector<Box> kWalls = {{{0, -9.7f}, {11, 0.4f}}, {{-5.4f, 0}, {0.3f, 19}},
                                 {{5.4f, 0}, {0.3f, 19}},  {{3.2f, 0.6f}, {2.6f, 0.2f}},
                                 {{1.95f, 2}, {0.2f, 3}},  {{4.45f, 2}, {0.2f, 3}}};

void BM_HeaviestLevelStep(benchmark::State& state) {
    // Ours: scene objects with colliders, bodies and the level's components.
    Engine engine;
    PhysicsSystem physics(engine);
    Physics::IgnoreLayerContacts(9, 9, true);
    Physics::IgnoreLayerContacts(9, 11, true);
    engine.scenes().Register("bench", 0, [](Scene& s) {
        for (const Box& w : kWalls) {
            SceneObject* o = s.CreateObject("wall");
            o->transform().SetPosition({w.c.x, w.c.y, 0});
            o->Add<BoxShape>()->size = w.size;
        }
        SceneObject* glass = s.CreateObject("glass");
        glass->transform().SetPosition({3.2f, 2.1f, 0});
        auto* trigger = glass->Add<BoxShape>();
        trigger->size = {2.3f, 2.8f};
        trigger->isTrigger = true;
        glass->Add<WaterTrigger>();
        SceneObject* drain = s.CreateObject("drain");
        drain->transform().SetPosition({0, -12, 0});
        auto* d = drain->Add<BoxShape>();
        d->size = {11, 1};
        d->isTrigger = true;
        drain->Add<WaterDestroyer>();
        SceneObject* water = s.CreateObject("water");
        for (const DropSpec& b : Drops()) {
            SceneObject* o = s.CreateObject("drop", water);
            o->layer = b.layer;
            o->transform().SetPosition({b.p.x, b.p.y, 0});
            o->Add<CircleShape>()->radius = kRadius;
            auto* body = o->Add<Body>();
            body->gravityScale = 4;
            body->liquid = true;
        }
    });
    engine.scenes().Load("bench");
    engine.Tick(0.02);

    for (int i = 0; i < 25; ++i) engine.Tick(0.02);  // entries counted and thinned, drops settled

    // Bare Box2D holding the same bodies as ours now do, with the same filters.
    b2World world({0, -9.81f});
    for (const Box& w : kWalls) {
        b2BodyDef def;
        def.position.Set(w.c.x, w.c.y);
        b2PolygonShape box;
        box.SetAsBox(w.size.x / 2, w.size.y / 2);
        world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    for (Body* rb : engine.FindAll<Body>()) {
        const Vec3 p = rb->transform().position();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.y);
        def.linearVelocity.Set(rb->velocity().x, rb->velocity().y);
        def.gravityScale = 4;
        b2CircleShape c;
        c.m_radius = kRadius;
        b2FixtureDef f;
        f.shape = &c;
        f.density = 1;
        f.friction = 0.4f;
        const bool fresh = rb->sceneObject()->layer == 9;
        f.filter.categoryBits = static_cast<uint16>(fresh ? 0x2 : 0x4);
        f.filter.maskBits =
            static_cast<uint16>(fresh ? 0x1 : 0x5);  // walls; counted water also itself
        world.CreateBody(&def)->CreateFixture(&f);
    }

    using Clock = std::chrono::steady_clock;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Tick(0.02);
        const auto t1 = Clock::now();
        world.Step(0.02f, 8, 3);
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        bare += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["bare_box2d_ms"] = bare / n;
    state.counters["overhead_pct"] = bare > 0 ? (ours / bare - 1) * 100 : 0;
    state.counters["bodies"] = static_cast<double>(physics.BodyCount());
    state.counters["bare_bodies"] = static_cast<double>(world.GetBodyCount());
}
BENCHMARK(BM_HeaviestLevelStep)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
