/*
 * Gives each physics test a fresh PhysicsWorld and short calls to fill it with bodies, step it and
 * tally its events. The builders return only the body handle, so a test that needs the collider
 * handle has to add the collider itself.
 */
#pragma once
// Small scene builders shared by the physics tests; every test runs on the fixed 0.02 s step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace sluice::testing_physics {

inline constexpr float kDt = 0.02f;

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsWorld world;

    // Rounds instead of truncating, since a float quotient can land just under a whole number: 0.2
    // s must give 10 steps, not 9.
    int Steps(float seconds) const { return static_cast<int>(std::lround(seconds / kDt)); }

    // Steps for the given game time and returns every event recorded on the way.
    std::vector<ContactEvent> Run(float seconds) {
        std::vector<ContactEvent> all;
        for (int i = 0; i < Steps(seconds); ++i) {
            world.Step(kDt);
            // Events() holds only the latest step's events, so they are copied out before the next
            // Step replaces them.
            all.insert(all.end(), world.Events().begin(), world.Events().end());
        }
        return all;
    }

    // Static slab whose top face is at y = top.
    BodyHandle Floor(int layer = 0, std::uint64_t owner = 1, float top = 0,
                     ColliderMaterial material = {}) {
        BodyDef def;
        def.type = BodyType::Static;
        // The slab is 1 high, so its centre sits half a unit below the wanted top. It spans x from
        // -10 to 10.
        def.position = {0, top - 0.5f};
        def.layer = layer;
        def.owner = owner;
        BodyHandle b = world.CreateBody(def);
        world.AddBox(b, {20, 1}, {}, 0, material);
        return b;
    }

    BodyHandle Ball(Vec2 at, int layer = 0, std::uint64_t owner = 2, float radius = 0.1f,
                    ColliderMaterial material = {}, float gravityScale = 1) {
        BodyDef def;
        // The body type stays at its default, which is dynamic. The position is the ball's centre,
        // so a ball at rest on the floor reads y = radius.
        def.position = at;
        def.layer = layer;
        def.owner = owner;
        def.gravityScale = gravityScale;
        BodyHandle b = world.CreateBody(def);
        world.AddCircle(b, radius, {}, material);
        return b;
    }

    BodyHandle Trigger(Vec2 centre, Vec2 size, int layer = 0, std::uint64_t owner = 3) {
        BodyDef def;
        def.type = BodyType::Static;
        def.position = centre;
        def.layer = layer;
        def.owner = owner;
        BodyHandle b = world.CreateBody(def);
        ColliderMaterial m;
        m.trigger = true;
        world.AddBox(b, size, {}, 0, m);
        return b;
    }

    static int Count(const std::vector<ContactEvent>& events, ContactEventType type) {
        int n = 0;
        for (const auto& e : events) n += e.type == type ? 1 : 0;
        return n;
    }
};

}  // namespace sluice::testing_physics
