// A collider's surface speed (a belt): Box2D bodies and liquid particles resting on it are
// carried along it, clockwise round the shape for a positive speed, and the speed leaves with
// the collider. Also the liquid found inside a collider's area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsTestSupport.h"

namespace sluice::testing_physics {
namespace {

constexpr Vec2 kGameGravity{0, -39.24f};

class SurfaceSpeed : public PhysicsTest {
  protected:
    SurfaceSpeed() { world.SetGravity(kGameGravity); }

    // A static belt of the given size, turned by `rotation` degrees, with this surface speed.
    ColliderHandle Belt(Vec2 centre, Vec2 size, float speed, float rotation = 0) {
        BodyDef def;
        def.type = BodyType::Static;
        def.position = centre;
        def.rotation = rotation;
        ColliderMaterial m;
        m.friction = 1;
        m.surfaceSpeed = speed;
        return world.AddBox(world.CreateBody(def), size, {}, 0, m);
    }
    BodyHandle Crate(Vec2 at) {
        BodyDef def;
        def.position = at;
        BodyHandle b = world.CreateBody(def);
        ColliderMaterial m;
        m.friction = 0.8f;
        world.AddBox(b, {0.6f, 0.6f}, {}, 0, m);
        return b;
    }
    ParticleHandle Drop(Vec2 at) {
        FluidParticleDef d;
        d.position = at;
        d.layer = 9;
        return world.Fluid().Create(d);
    }
    // A block of water, `columns` drops wide, resting on whatever is below.
    std::vector<ParticleHandle> Puddle(Vec2 lowerLeft, int columns, int rows) {
        std::vector<ParticleHandle> drops;
        const float s = world.Fluid().settings().radius * 2.2f;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                drops.push_back(Drop(lowerLeft + Vec2{s * (0.5f + c), s * (0.5f + r)}));
        return drops;
    }
    float MeanX(const std::vector<ParticleHandle>& drops) const {
        float sum = 0;
        int n = 0;
        for (ParticleHandle p : drops)
            if (world.Fluid().IsAlive(p)) {
                sum += world.Fluid().Position(p).x;
                ++n;
            }
        return n ? sum / static_cast<float>(n) : 0.0f;
    }
};

TEST_F(SurfaceSpeed, ACrateOnABeltTravelsAtTheBeltsSpeedInItsDirection) {
    struct Case {
        float speed;
        float rotation;  // a belt turned end over end still runs clockwise: right on top
        float expectedVx;
    };
    for (const Case c : {Case{2, 0, 2}, Case{-3, 0, -3}, Case{2, 180, 2}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " rotation " << c.rotation);
        const ColliderHandle belt = Belt({0, -0.25f}, {16, 0.5f}, c.speed, c.rotation);
        const BodyHandle crate = Crate({0, 0.31f});
        Run(1.5f);
        EXPECT_NEAR(world.LinearVelocity(crate).x, c.expectedVx, 0.05f);
        EXPECT_NEAR(world.Position(crate).x, c.expectedVx * 1.5f, 0.25f + 0.2f * std::abs(c.speed));
        world.DestroyBody(crate);
        world.DestroyBody(world.BodyOf(belt));
    }
}

TEST_F(SurfaceSpeed, WaterOnABeltEndsUpAtItsFarEnd) {
    // A belt 7 long, walled at its left end, runs over a cup beyond its right end; the puddle
    // starts at its left end (on a still belt it spreads, and only its front has run off by then).
    struct Case {
        float speed;
        bool reachesTheCup;
    };
    for (const Case c : {Case{3, true}, Case{0, false}, Case{-3, false}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        const ColliderHandle belt = Belt({1.5f, -0.25f}, {7, 0.5f}, c.speed);
        BodyDef wallDef;
        wallDef.type = BodyType::Static;
        const BodyHandle walls = world.CreateBody(wallDef);
        world.AddBox(walls, {0.2f, 2}, {-2.1f, 1}, 0);
        world.AddBox(walls, {3, 0.2f}, {6.2f, -2.1f}, 0);  // the cup under the belt's end
        world.AddBox(walls, {0.2f, 1.4f}, {4.6f, -1.4f}, 0);
        world.AddBox(walls, {0.2f, 2}, {7.8f, -1}, 0);
        const auto drops = Puddle({-2, 0}, 6, 3);
        Run(4);
        int inCup = 0;
        for (ParticleHandle p : drops) {
            const Vec2 at = world.Fluid().Position(p);
            if (world.Fluid().IsAlive(p) && at.x > 4.7f && at.y < -0.7f) ++inCup;
        }
        if (c.reachesTheCup)
            EXPECT_EQ(inCup, static_cast<int>(drops.size()));
        else
            EXPECT_LT(inCup, 4);
        for (ParticleHandle p : drops) world.Fluid().Destroy(p);
        world.DestroyBody(walls);
        world.DestroyBody(world.BodyOf(belt));
    }
}

TEST_F(SurfaceSpeed, WaterOnAStillSurfaceOrAfterTheSpeedIsClearedStaysPut) {
    const ColliderHandle belt = Belt({0, -0.25f}, {8, 0.5f}, 3);
    world.SetSurfaceSpeed(belt, 0);
    EXPECT_EQ(world.SurfaceSpeed(belt), 0);
    const auto drops = Puddle({-0.5f, 0}, 5, 2);
    const float start = MeanX(drops);
    Run(2);
    EXPECT_NEAR(MeanX(drops), start, 0.25f);
}

TEST_F(SurfaceSpeed, TheSpeedGoesWithItsCollider) {
    // Box2D hands a removed fixture's memory to the next one: the new collider in the same
    // place must not run like the belt it replaces.
    BodyDef def;
    def.type = BodyType::Static;
    const BodyHandle ground = world.CreateBody(def);
    ColliderMaterial belt;
    belt.friction = 1;
    belt.surfaceSpeed = 4;
    world.RemoveCollider(world.AddBox(ground, {8, 0.5f}, {0, -0.25f}, 0, belt));
    belt.surfaceSpeed = 0;
    const ColliderHandle still = world.AddBox(ground, {8, 0.5f}, {0, -0.25f}, 0, belt);
    EXPECT_EQ(world.SurfaceSpeed(still), 0);
    const auto drops = Puddle({-0.5f, 0}, 5, 2);
    const BodyHandle crate = Crate({-2, 0.31f});
    const float start = MeanX(drops);
    Run(1.5f);
    EXPECT_NEAR(MeanX(drops), start, 0.25f);
    EXPECT_NEAR(world.Position(crate).x, -2, 0.05f);
}

TEST_F(SurfaceSpeed, ParticlesInsideACollidersAreaAreFoundAndNoOthers) {
    world.SetGravity({0, 0});
    BodyDef def;
    def.type = BodyType::Static;
    def.position = {1, 1};
    def.rotation = 45;
    ColliderMaterial zone;
    zone.trigger = true;
    const ColliderHandle diamond = world.AddBox(world.CreateBody(def), {1, 1}, {}, 0, zone);
    const ParticleHandle centre = Drop({1, 1});
    const ParticleHandle nearTip = Drop({1.6f, 1});         // inside: the tip is at x 1.707
    const ParticleHandle boxCorner = Drop({1.45f, 1.45f});  // in the unturned box, not the diamond
    const ParticleHandle far = Drop({4, 4});
    const auto inside = world.ParticlesInside(diamond);
    auto has = [&](ParticleHandle p) {
        return std::find(inside.begin(), inside.end(), p) != inside.end();
    };
    EXPECT_EQ(inside.size(), 2u);
    EXPECT_TRUE(has(centre));
    EXPECT_TRUE(has(nearTip));
    EXPECT_FALSE(has(boxCorner));
    EXPECT_FALSE(has(far));
    EXPECT_TRUE(world.ParticlesInside(ColliderHandle{}).empty());
}

}  // namespace
}  // namespace sluice::testing_physics
