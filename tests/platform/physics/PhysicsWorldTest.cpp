/*
 * Steps small scenes through PhysicsWorld and checks motion, frozen axes, layer filtering, contact
 * events, enabling and destruction. A test sets gravity, layers and bodies first, then advances
 * time and compares positions with hand-worked values. Events are read after each Step, directly
 * or gathered by Run, and name the two sides by owner and body handle. Several tests change a body
 * between two runs, such as its layer, position or enabled state, to check that contacts already
 * made follow the change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace sluice {
namespace {

using testing_physics::kDt;
using testing_physics::PhysicsTest;

// --- Gravity -----------------------------------------------------------------------------

struct FallCase {
    const char* name;
    float gravityScale;
    float seconds;
};

class PhysicsFall : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(PhysicsFall, DropsHalfGTSquaredScaledByGravityScale) {
    const FallCase c = GetParam();
    // Starting at y = 100 with no floor keeps the fall free of contacts. The longest row, scale 4
    // for 2 s, drops about 78 m.
    BodyHandle b = Ball({0, 100}, 0, 2, 0.1f, {}, c.gravityScale);
    Run(c.seconds);
    // For scale 1 over 1 s this is 4.905 m, while 50 steps of 0.02 s add up to about 5.003 m,
    // within the 3 % allowed.
    const float expected = 0.5f * 9.81f * c.gravityScale * c.seconds * c.seconds;
    // Semi-implicit Euler overshoots by one step in n: 2 % at 50 steps.
    EXPECT_NEAR(100 - world.Position(b).y, expected, 0.03f * expected + 1e-4f);
    // Speed gains the same amount each step, so it is held to a tighter 1 %. The added 1e-4 keeps
    // the tolerance above zero in the ScaleZero row, where the expected value is 0.
    EXPECT_NEAR(world.LinearVelocity(b).y, -9.81f * c.gravityScale * c.seconds,
                0.01f * 9.81f * c.gravityScale * c.seconds + 1e-4f);
    EXPECT_FLOAT_EQ(world.Position(b).x, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, PhysicsFall,
                         ::testing::Values(FallCase{"ScaleOne", 1, 1}, FallCase{"ScaleFour", 4, 1},
                                           FallCase{"ScaleFourForTwoSeconds", 4, 2},
                                           FallCase{"ScaleZero", 0, 1},
                                           FallCase{"ScaleHalf", 0.5f, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, WorldGravityCanBeChanged) {
    // The new vector must replace the default pull, not add to it: x reaches about 0.5 * 2 * 1 = 1
    // m while y stays at zero.
    world.SetGravity({2, 0});
    BodyHandle b = Ball({0, 0});
    Run(1);
    EXPECT_NEAR(world.Position(b).x, 1.0f, 0.05f);
    EXPECT_NEAR(world.Position(b).y, 0, 1e-5f);
}

// --- Transforms and velocities -----------------------------------------------------------

TEST_F(PhysicsTest, TeleportAndAngularVelocityUseDegrees) {
    BodyDef def;
    // Without gravity the position can be compared exactly. The box is centred on the body, so
    // spinning does not move it either.
    def.gravityScale = 0;
    BodyHandle b = world.CreateBody(def);
    world.AddBox(b, {1, 1});
    world.SetTransform(b, {3, -2}, 90);
    EXPECT_EQ(world.Position(b), Vec2(3, -2));
    EXPECT_NEAR(world.Rotation(b), 90, 1e-4f);

    world.SetAngularVelocity(b, 45);
    EXPECT_NEAR(world.AngularVelocity(b), 45, 1e-4f);
    Run(2);
    // 90 degrees plus 2 s at 45 degrees per second. A reading wrapped round to -180 would fail
    // here.
    EXPECT_NEAR(world.Rotation(b), 180, 0.5f);
    EXPECT_EQ(world.Position(b), Vec2(3, -2));
}

// --- Freezing ----------------------------------------------------------------------------

struct FreezeCase {
    bool x, y, rotation;
};

class PhysicsFreeze : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(PhysicsFreeze, FrozenAxesKeepPositionAndZeroVelocity) {
    const FreezeCase c = GetParam();
    BodyDef def;
    def.position = {1, 5};
    def.lockX = c.x;
    def.lockY = c.y;
    def.fixedRotation = c.rotation;
    BodyHandle b = world.CreateBody(def);
    world.AddBox(b, {0.5f, 0.5f});
    // Velocity is set on both axes and on the rotation even where they are locked, so the lock has
    // to cancel it, not merely start from rest.
    world.SetLinearVelocity(b, {3, 2});
    world.SetAngularVelocity(b, 90);
    Run(1);

    const Vec2 p = world.Position(b), v = world.LinearVelocity(b);
    if (c.x) {
        // Frozen axes are held to float equality, while free ones get a tolerance for the stepping
        // error.
        EXPECT_FLOAT_EQ(p.x, 1);
        EXPECT_FLOAT_EQ(v.x, 0);
    } else {
        // Starts at 1 and moves at 3 m/s for 1 s.
        EXPECT_NEAR(p.x, 4, 0.05f);
    }
    if (c.y) {
        EXPECT_FLOAT_EQ(p.y, 5);
        EXPECT_FLOAT_EQ(v.y, 0);
    } else {
        EXPECT_LT(p.y, 5 + 2 - 4.5f);  // 2 up, about 4.9 down
    }
    if (c.rotation) {
        EXPECT_FLOAT_EQ(world.Rotation(b), 0);
    } else {
        // No torque acts on the box, so 1 s at 90 degrees per second turns it by 90.
        EXPECT_NEAR(world.Rotation(b), 90, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, PhysicsFreeze,
    ::testing::Values(FreezeCase{true, false, false}, FreezeCase{false, true, false},
                      FreezeCase{true, true, false}, FreezeCase{true, false, true},
                      FreezeCase{false, false, true}, FreezeCase{false, false, false}),
    [](const auto& p) {
        const FreezeCase& c = p.param;
        const std::string axes =
            std::string(c.x ? "X" : "") + (c.y ? "Y" : "") + (c.rotation ? "Rotation" : "");
        // A test name must not be empty, so the row with no locks needs a word of its own. A row
        // with X and rotation locked becomes FrozenXRotation.
        return axes.empty() ? std::string("NothingFrozen") : "Frozen" + axes;
    });

TEST_F(PhysicsTest, FrozenAxisActsRigidWhenHit) {
    world.SetGravity({0, 0});
    BodyDef def;
    def.position = {0, 0};
    def.lockX = true;
    // The ball strikes 0.5 above the wall's centre, which would otherwise spin the wall and take
    // energy from the rebound.
    def.fixedRotation = true;
    BodyHandle wall = world.CreateBody(def);
    world.AddBox(wall, {0.4f, 2});
    ColliderMaterial bouncy;
    bouncy.bounciness = 1;
    BodyHandle ball = Ball({-2, 0.5f}, 0, 2, 0.2f, bouncy);
    world.SetLinearVelocity(ball, {5, 0});
    // The ball travels 1.6 m to the contact in about 0.32 s, which leaves around 0.68 s for the
    // way back.
    Run(1);
    EXPECT_FLOAT_EQ(world.Position(wall).x, 0);
    EXPECT_FLOAT_EQ(world.LinearVelocity(wall).x, 0);
    // A rigid axis throws a bouncy ball back at full speed; a wall that merely gets put
    // back after each step would swallow the ball's momentum instead.
    EXPECT_NEAR(world.LinearVelocity(ball).x, -5, 0.5f);
    EXPECT_LT(world.Position(ball).x, -1.5f);
}

TEST_F(PhysicsTest, TeleportMovesTheFrozenPosition) {
    BodyDef def;
    def.lockX = true;
    def.position = {1, 0};
    BodyHandle b = world.CreateBody(def);
    world.AddBox(b, {0.5f, 0.5f});
    Run(0.2f);
    // The frozen x has to move along with the body. If the lock kept the old value, the body would
    // be pulled back to 1 over the next run.
    world.SetPosition(b, {4, 0});
    world.SetLinearVelocity(b, {5, 0});
    // Read before any step: the locked component must be dropped as soon as the velocity is set.
    EXPECT_FLOAT_EQ(world.LinearVelocity(b).x, 0);
    Run(0.5f);
    EXPECT_FLOAT_EQ(world.Position(b).x, 4);

    // With the locks off, the same velocity now moves the body 1 m in 0.2 s, from 4 to 5, which
    // also shows that no hold on x is left behind.
    world.SetLocks(b, false, false, false);
    world.SetLinearVelocity(b, {5, 0});
    Run(0.2f);
    EXPECT_NEAR(world.Position(b).x, 5, 0.05f);
}

// --- Collision events --------------------------------------------------------------------

TEST_F(PhysicsTest, CollisionEventReachesBothOwnersAfterTheStep) {
    BodyHandle floor = Floor(0, 100);
    BodyHandle ball = Ball({0.5f, 1.1f}, 0, 200, 0.1f);
    int touchStep = -1;
    ContactEvent hit;
    // Stops at the first event. The underside of the ball starts 1 m up, so contact comes after
    // roughly 0.45 s, well within the 100 steps.
    for (int i = 0; i < 100 && touchStep < 0; ++i) {
        world.Step(kDt);
        ASSERT_LE(world.Events().size(), 1u);
        if (!world.Events().empty()) {
            touchStep = i;
            // Copied by value because the loop and the later Step change the world's event list.
            hit = world.Events()[0];
        }
    }
    ASSERT_GE(touchStep, 0);
    EXPECT_EQ(hit.type, ContactEventType::CollisionBegan);
    // Compared as sets because the test does not rely on which body is side A in a collision.
    EXPECT_EQ((std::set<std::uint64_t>{hit.ownerA, hit.ownerB}),
              (std::set<std::uint64_t>{100, 200}));
    EXPECT_EQ((std::set<std::uint32_t>{hit.bodyA.index, hit.bodyB.index}),
              (std::set<std::uint32_t>{floor.index, ball.index}));
    EXPECT_NEAR(hit.point.x, 0.5f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0, 0.05f);
    // About sqrt(2 g h) = 4.4 for the 1 m drop, closing along the normal.
    EXPECT_NEAR(hit.relativeVelocity.Length(), 4.4f, 0.4f);
    const Vec2 vBrelA = hit.relativeVelocity;
    // The velocity is that of B relative to A, so a negative dot product means the bodies were
    // closing along the normal, whichever of them is A.
    EXPECT_LT(vBrelA.Dot(hit.normal), 0);

    world.Step(kDt);
    EXPECT_TRUE(world.Events().empty());  // resting contact does not begin again
}

// --- Layers ------------------------------------------------------------------------------

struct IgnoreCase {
    const char* name;
    int ballLayer, floorLayer;
    bool ignore9And10, thenAllowAgain;
    bool passesThrough;
};

class PhysicsIgnore : public PhysicsTest, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(PhysicsIgnore, IgnoredPairPassesThrough) {
    const IgnoreCase c = GetParam();
    // Ignored as (9, 10) but allowed again as (10, 9), so the AllowedAgain row passes only if the
    // order of the pair does not matter.
    if (c.ignore9And10) world.SetIgnoreLayerCollision(9, 10, true);
    if (c.thenAllowAgain) world.SetIgnoreLayerCollision(10, 9, false);
    Floor(c.floorLayer);
    BodyHandle ball = Ball({0, 0.5f}, c.ballLayer);
    const auto events = Run(1);
    if (c.passesThrough) {
        // One second of free fall from 0.5 ends near -4.4, far below the bottom of the slab at -1.
        EXPECT_LT(world.Position(ball).y, -1.5f);
        EXPECT_TRUE(events.empty());
    } else {
        EXPECT_NEAR(world.Position(ball).y, 0.1f, 0.02f);
        // The ball rests for the remainder of the second, yet only the first touch is reported.
        EXPECT_EQ(Count(events, ContactEventType::CollisionBegan), 1);
    }
}

// The two rows with both bodies on one layer check that ignoring 9 against 10 leaves 9 against 9
// and 10 against 10 colliding.
INSTANTIATE_TEST_SUITE_P(Pairs, PhysicsIgnore,
                         ::testing::Values(IgnoreCase{"BallOn9FloorOn10", 9, 10, true, false, true},
                                           IgnoreCase{"BallOn10FloorOn9", 10, 9, true, false, true},
                                           IgnoreCase{"BothOn9", 9, 9, true, false, false},
                                           IgnoreCase{"BothOn10", 10, 10, true, false, false},
                                           IgnoreCase{"AllowedAgain", 9, 10, true, true, false},
                                           IgnoreCase{"NeverIgnored", 9, 10, false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, IgnoreMatrixIsSymmetricAndDefaultsToCollide) {
    // Covers each ordered pair, including a layer with itself. ASSERT stops at the first failure
    // instead of printing one for each pair.
    for (int a = 0; a < kPhysicsLayerCount; ++a)
        for (int b = 0; b < kPhysicsLayerCount; ++b)
            ASSERT_FALSE(world.IsLayerCollisionIgnored(a, b));
    world.SetIgnoreLayerCollision(9, 11, true);
    EXPECT_TRUE(world.IsLayerCollisionIgnored(11, 9));
    EXPECT_FALSE(world.IsLayerCollisionIgnored(9, 10));
    EXPECT_FALSE(world.IsLayerCollisionIgnored(11, 11));
}

// The two ways a touching pair can become ignored: the body moves to another layer, or the matrix
// changes under both bodies.
enum class Refilter { BodyLayer, Matrix };

class PhysicsRefilter : public PhysicsTest, public ::testing::WithParamInterface<Refilter> {};

// A ball resting on a floor must drop through on the very next step once its pair is
// ignored, whichever way the pair changed.
TEST_P(PhysicsRefilter, RestingContactDropsOnTheNextStep) {
    // Set up front so that the BodyLayer case changes only the ball's layer later. It has no
    // effect while both bodies are on 9.
    world.SetIgnoreLayerCollision(9, 11, true);
    Floor(9);
    // Gravity scale 4 makes the drop in a single step large enough to tell from settling noise.
    BodyHandle ball = Ball({0, 0.3f}, 9, 2, 0.1f, {}, 4);
    Run(2);  // settled and asleep
    const float rest = world.Position(ball).y;
    ASSERT_NEAR(rest, 0.1f, 0.02f);

    if (GetParam() == Refilter::BodyLayer) {
        world.SetLayer(ball, 11);
        EXPECT_EQ(world.Layer(ball), 11);
    } else {
        world.SetIgnoreLayerCollision(9, 9, true);
    }
    // A single step, with no grace: a sleeping ball that is not woken, or an old contact that
    // still holds for one more step, would leave it at its resting height.
    world.Step(kDt);
    EXPECT_LT(world.Position(ball).y, rest - 0.01f);  // 4 g dt^2 = 0.016 in one step
    Run(0.5f);
    EXPECT_LT(world.Position(ball).y, -0.5f);
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsRefilter,
                         ::testing::Values(Refilter::BodyLayer, Refilter::Matrix),
                         [](const auto& p) {
                             return std::string(p.param == Refilter::BodyLayer ? "BodyLayer"
                                                                               : "Matrix");
                         });

TEST_F(PhysicsTest, CountedWaterLeavesFreshWaterButEntersTheTarget) {
    world.SetIgnoreLayerCollision(9, 11, true);
    // The target on layer 5 ignores 9, and the floor on layer 9 ignores 11. Moving the drop from 9
    // to 11 therefore flips both answers at once.
    world.SetIgnoreLayerCollision(5, 9, true);  // the target only takes counted water
    Floor(9);
    // Spans y from -2.5 to -1.5, below the slab, so the drop can reach it only by falling through
    // the floor.
    Trigger({0, -2}, {4, 1}, 5, 77);
    BodyHandle drop = Ball({0, 0.3f}, 9, 42, 0.1f, {}, 4);
    auto events = Run(1);
    EXPECT_EQ(Count(events, ContactEventType::TriggerEntered), 0);
    ASSERT_NEAR(world.Position(drop).y, 0.1f, 0.02f);

    world.SetLayer(drop, 11);
    events = Run(1);
    ASSERT_EQ(Count(events, ContactEventType::TriggerEntered), 1);
    // Safe to take the first event only because the floor is now ignored and adds no collision
    // event ahead of it.
    const auto& e = events[0];
    EXPECT_EQ(e.ownerA, 77u);  // side A is the trigger
    EXPECT_EQ(e.ownerB, 42u);
    EXPECT_EQ(e.bodyB, drop);
}

TEST_F(PhysicsTest, LayerChangeInsideAnAcceptingTriggerDoesNotEnterAgain) {
    world.SetGravity({0, 0});
    Trigger({0, 0}, {2, 2}, 0, 77);
    BodyHandle drop = Ball({-3, 0}, 9);
    world.SetLinearVelocity(drop, {5, 0});
    // 0.6 s at 5 m/s carries the drop from -3 to the middle of the trigger, which spans -1 to 1.
    auto events = Run(0.6f);
    ASSERT_EQ(Count(events, ContactEventType::TriggerEntered), 1);
    world.SetLinearVelocity(drop, {0, 0});
    // Both layers are accepted by the trigger on layer 0. If the change rebuilt the contact, the
    // drop would be reported, and so counted, a second time.
    world.SetLayer(drop, 11);  // what the target does with each particle it counts
    events = Run(0.5f);
    EXPECT_EQ(Count(events, ContactEventType::TriggerEntered), 0);
}

TEST_F(PhysicsTest, OutOfRangeLayersAreRefused) {
    std::vector<std::string> errors;
    auto old = Log::SetSink([&](LogLevel l, std::string_view line) {
        if (l == LogLevel::Error) errors.emplace_back(line);
    });
    // Layer 40 logs an error but the body is still created, since the next call can set its layer
    // to 9.
    BodyHandle b = Ball({0, 0}, 40);
    world.SetLayer(b, 9);
    world.SetLayer(b, -1);
    world.SetIgnoreLayerCollision(3, 32, true);
    // The sink refers to the local vector, so the old one must be back before the function
    // returns.
    Log::SetSink(old);
    EXPECT_EQ(world.Layer(b), 9);
    // One error each for layer 40, layer -1 and the pair with 32. The valid change to 9 logs
    // nothing, and the refused -1 leaves it in place.
    EXPECT_EQ(errors.size(), 3u);
}

// --- Triggers ----------------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerEntryFiresOncePerEntry) {
    world.SetGravity({0, 0});
    Trigger({0, 0}, {1, 1}, 0, 77);
    BodyHandle drop = Ball({-2, 0}, 9, 5);
    world.SetLinearVelocity(drop, {4, 0});
    // 1 s at 4 m/s goes from -2 to 2, right across the trigger, which spans -0.5 to 0.5.
    auto events = Run(1);  // in, through and out
    ASSERT_GT(world.Position(drop).x, 1);
    EXPECT_EQ(Count(events, ContactEventType::TriggerEntered), 1);
    EXPECT_EQ(Count(events, ContactEventType::CollisionBegan), 0);

    world.SetLinearVelocity(drop, {-4, 0});
    // 0.45 s is 22.5 steps, so rounding gives 22 or 23 and the drop stops at 0.24 or 0.16. Both
    // lie inside the trigger and within the tolerance of 0.05 around 0.2.
    const auto back = Run(0.45f);
    world.SetLinearVelocity(drop, {0, 0});
    // The drop stays still inside the trigger for 1 s, so a trigger that reported on each step
    // would show up here.
    const auto resting = Run(1);  // stays inside
    ASSERT_NEAR(world.Position(drop).x, 0.2f, 0.05f);
    EXPECT_EQ(Count(back, ContactEventType::TriggerEntered), 1);
    EXPECT_EQ(Count(resting, ContactEventType::TriggerEntered), 0);
}

// The shapes of the two sides and whether the mover is itself a trigger. The zone is a trigger in
// each row.
struct TriggerSideCase {
    bool triggerIsCircle, entrantIsCircle, entrantIsTrigger;
};

class PhysicsTriggerSide : public PhysicsTest,
                           public ::testing::WithParamInterface<TriggerSideCase> {};

// Box2D orders a contact's fixtures by shape type; the event must still name the trigger A.
TEST_P(PhysicsTriggerSide, TriggerIsAlwaysSideA) {
    const TriggerSideCase c = GetParam();
    world.SetGravity({0, 0});
    ColliderMaterial trigger;
    trigger.trigger = true;
    BodyDef zoneDef;
    zoneDef.type = BodyType::Static;
    zoneDef.owner = 77;
    BodyHandle zone = world.CreateBody(zoneDef);
    if (c.triggerIsCircle)
        world.AddCircle(zone, 0.5f, {}, trigger);
    else
        world.AddBox(zone, {1, 1}, {}, 0, trigger);

    BodyDef moverDef;
    moverDef.position = {-2, 0};
    // 0.5 s at 4 m/s takes the mover from -2 to the centre of the zone, so it enters and does not
    // leave.
    moverDef.linearVelocity = {4, 0};
    moverDef.owner = 5;
    BodyHandle mover = world.CreateBody(moverDef);
    ColliderMaterial m;
    m.trigger = c.entrantIsTrigger;
    if (c.entrantIsCircle)
        world.AddCircle(mover, 0.2f, {}, m);
    else
        world.AddBox(mover, {0.4f, 0.4f}, {}, 0, m);

    const auto events = Run(0.5f);
    // Two triggers produce an event for each side. A plain body entering produces one.
    ASSERT_EQ(events.size(), c.entrantIsTrigger ? 2u : 1u);
    EXPECT_EQ(events[0].type, ContactEventType::TriggerEntered);
    if (!c.entrantIsTrigger) {
        EXPECT_EQ(events[0].ownerA, 77u);
        EXPECT_EQ(events[0].bodyA, zone);
        EXPECT_EQ(events[0].ownerB, 5u);
        EXPECT_EQ(events[0].bodyB, mover);
    } else {  // each trigger entered the other
        // The order of the two events is not fixed, so the owners are compared as a set. The next
        // check makes sure the second event mirrors the first.
        EXPECT_EQ((std::set<std::uint64_t>{events[0].ownerA, events[1].ownerA}),
                  (std::set<std::uint64_t>{5, 77}));
        EXPECT_EQ(events[0].ownerB, events[1].ownerA);
    }
}

// The first four rows cover the pairings of box and circle with a plain entrant, so the trigger
// comes both first and second in the shape order. The last row makes the entrant a trigger too.
INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsTriggerSide,
                         ::testing::Values(TriggerSideCase{false, true, false},
                                           TriggerSideCase{true, false, false},
                                           TriggerSideCase{true, true, false},
                                           TriggerSideCase{false, false, false},
                                           TriggerSideCase{true, false, true}),
                         [](const auto& p) {
                             const TriggerSideCase& c = p.param;
                             return std::string(c.triggerIsCircle ? "Circle" : "Box") +
                                    "TriggerMeets" + (c.entrantIsCircle ? "Circle" : "Box") +
                                    (c.entrantIsTrigger ? "Trigger" : "Body");
                         });

TEST_F(PhysicsTest, FrozenAxisHoldsUnderSidewaysLoad) {
    BodyDef slopeDef;
    slopeDef.type = BodyType::Static;
    // A slope of 30 degrees turns the block's weight into a steady sideways push against its
    // frozen x.
    slopeDef.rotation = 30;
    BodyHandle slope = world.CreateBody(slopeDef);
    world.AddBox(slope, {10, 0.5f});
    BodyDef def;
    def.position = {0.3f, 1};
    def.lockX = true;
    def.fixedRotation = true;
    BodyHandle block = world.CreateBody(def);
    world.AddBox(block, {0.5f, 0.5f});
    // Ten balls of rising height and growing offset to the right, from 0.3 to 0.75, land on the
    // block one after another and load it off centre.
    for (int i = 0; i < 10; ++i) Ball({0.3f + 0.05f * i, 2.0f + 0.3f * i}, 0, 100 + i, 0.12f);
    for (int i = 0; i < 150; ++i) {
        world.Step(kDt);
        // Exact equality after each step, not a tolerance, so even the smallest drift, or one
        // corrected a step later, fails.
        ASSERT_EQ(world.Position(block).x, 0.3f) << "step " << i;
    }
}

TEST_F(PhysicsTest, TriggerObeysTheIgnoreMatrix) {
    world.SetIgnoreLayerCollision(4, 9, true);
    Trigger({0, -1}, {2, 1}, 4);
    Ball({0, 0.5f}, 9);
    // Both balls fall above the same trigger, which spans x -1 to 1, and differ in layer. They are
    // 0.5 apart, so they do not touch each other.
    BodyHandle other = Ball({0.5f, 0.5f}, 10, 6);
    const auto events = Run(1);
    ASSERT_EQ(Count(events, ContactEventType::TriggerEntered), 1);
    EXPECT_EQ(events[0].bodyB, other);
}

// --- Enabling ----------------------------------------------------------------------------

TEST_F(PhysicsTest, DisabledBodyHasNoContactsQueriesOrMotion) {
    BodyHandle floor = Floor(0, 100);
    // The floor is disabled after it was built, while the parked body is created disabled and gets
    // its collider later, so both routes are covered.
    world.SetEnabled(floor, false);
    BodyDef frozenDef;
    frozenDef.position = {5, 3};
    frozenDef.enabled = false;
    BodyHandle parked = world.CreateBody(frozenDef);
    world.AddCircle(parked, 0.5f);
    BodyHandle ball = Ball({0, 0.5f});

    EXPECT_FALSE(world.QueryPointFirst({0, -0.5f}).has_value());
    EXPECT_FALSE(world.QueryPointFirst({5, 3}).has_value());
    const auto events = Run(0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_LT(world.Position(ball).y, -0.5f);
    // Compared exactly: a disabled body must not feel gravity at all.
    EXPECT_EQ(world.Position(parked), Vec2(5, 3));

    world.SetEnabled(floor, true);
    world.SetEnabled(parked, true);
    EXPECT_TRUE(world.IsEnabled(floor));
    // Probes the floor away from the ball, which by now has fallen to about -0.7 and lies inside
    // the slab.
    auto hit = world.QueryPointFirst({3, -0.5f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->owner, 100u);
    EXPECT_TRUE(world.QueryPointFirst({5, 3}).has_value());
    // Lifts the ball out of the slab first, so that it lands on the enabled floor instead of
    // starting inside it.
    world.SetTransform(ball, {0, 0.5f}, 0);
    Run(1);
    EXPECT_NEAR(world.Position(ball).y, 0.1f, 0.02f);
    EXPECT_NEAR(world.Position(parked).y, 0.5f, 0.02f);  // woke up and fell onto the floor
}

// --- Destruction -------------------------------------------------------------------------

TEST_F(PhysicsTest, DestroyingBodiesWhileDispatchingEventsIsSafe) {
    Floor(0, 100);
    // The drops are 0.1 apart but 0.2 wide. Ignoring their own layer leaves the floor as the only
    // thing each can touch, so each gives one event.
    world.SetIgnoreLayerCollision(9, 9, true);
    std::vector<BodyHandle> drops;
    for (int i = 0; i < 20; ++i) drops.push_back(Ball({-1 + 0.1f * i, 0.3f}, 9, 1000 + i));
    std::set<std::uint64_t> seen;
    int staleDestroys = 0;
    for (int step = 0; step < 50; ++step) {
        world.Step(kDt);
        for (const ContactEvent& e : world.Events()) {
            // The owner comes from the event itself, which still holds it after the body is gone.
            // The world answers 0 for a dead handle.
            seen.insert(e.ownerA == 100 ? e.ownerB : e.ownerA);
            // Like a target that destroys what enters it, twice over.
            const BodyHandle drop = e.ownerA == 100 ? e.bodyB : e.bodyA;
            // The first call succeeds and the second must report false, so 20 drops give exactly
            // 20 stale destroys. The setters that follow must do nothing on a dead handle.
            if (!world.DestroyBody(drop)) ++staleDestroys;
            if (!world.DestroyBody(drop)) ++staleDestroys;
            world.SetLayer(drop, 11);
            world.SetLinearVelocity(drop, {1, 1});
            EXPECT_EQ(world.Owner(drop), 0u);
        }
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(staleDestroys, 20);
    // Only the floor is left.
    EXPECT_EQ(world.BodyCount(), 1u);

    // A reused slot never answers to an old handle.
    BodyHandle fresh = Ball({0, 3}, 0, 555);
    // The new body may take the slot of a destroyed drop, so each old handle is tried again. None
    // may destroy or alias the new one.
    for (BodyHandle old : drops) {
        EXPECT_FALSE(world.IsAlive(old));
        EXPECT_FALSE(world.DestroyBody(old));
    }
    EXPECT_TRUE(world.IsAlive(fresh));
    EXPECT_EQ(world.Owner(fresh), 555u);
}

TEST_F(PhysicsTest, DestroyingAFrozenBodyRemovesItsConstraint) {
    BodyDef def;
    def.lockX = true;
    BodyHandle a = world.CreateBody(def);
    world.AddCircle(a, 0.2f);
    EXPECT_TRUE(world.DestroyBody(a));
    Run(0.1f);
    // Has no locks of its own and may reuse the slot of the destroyed body. A constraint left
    // behind could then hold its x at 0.
    BodyHandle b = Ball({0, 0});
    world.SetLinearVelocity(b, {3, 0});
    Run(0.5f);
    // 0.5 s at 3 m/s without hindrance gives 1.5 m.
    EXPECT_NEAR(world.Position(b).x, 1.5f, 0.05f);  // the old slot's freeze is gone
}

}  // namespace
}  // namespace sluice

namespace sluice::testing_physics {
namespace {

// A pin pulled from under a crate that has fallen asleep on it: the crate must drop.
TEST_F(PhysicsTest, MovingASupportWakesWhatSleepsOnIt) {
    // The floor slab plays the pin, with its top at y = 0 under the crate.
    BodyHandle pin = Floor(0, 1, 0);
    BodyDef def;
    def.position = {0, 0.25f};
    def.owner = 2;
    BodyHandle crate = world.CreateBody(def);
    world.AddBox(crate, {0.5f, 0.5f});
    Run(4);  // long enough for Box2D to put the resting crate to sleep
    const float rested = world.Position(crate).y;
    // At x = 30 the slab spans 20 to 40, well clear of the crate at 0. A sleeping body is not
    // moved by the solver, so unless the move wakes it the crate would hang in the air.
    world.SetPosition(pin, {30, -0.5f});
    Run(0.5f);
    // Free fall for 0.5 s covers about 1.2 m, so a drop of 0.5 leaves a wide margin.
    EXPECT_LT(world.Position(crate).y, rested - 0.5f);
}

}  // namespace
}  // namespace sluice::testing_physics
