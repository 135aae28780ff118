/*
 * Builds colliders on bodies in a PhysicsWorld and checks where they are solid, which sizes and
 * outlines are refused, and how they bounce. Shapes are probed either with point queries, which
 * need no stepping, or by dropping a ball on them and running the simulation. The parameterised
 * suites pair a struct of inputs and expected results with a fixture derived from PhysicsTest, so
 * each row gets its own fresh world. Refusal tests create an ErrorLog before the bad calls,
 * because it only sees errors logged while it is alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace sluice {
namespace {

using testing_physics::kDt;
using testing_physics::PhysicsTest;

// Collects error lines for the life of a test.
class ErrorLog {
  public:
    // The sink captures this, so the object must stay where it was built: a copy would not receive
    // lines and would restore the old sink a second time. Each line is copied into a string
    // because the view is only known to be good during the call.
    ErrorLog() {
        old_ = Log::SetSink([this](LogLevel l, std::string_view line) {
            if (l == LogLevel::Error) lines.emplace_back(line);
        });
    }
    // The destructor body runs before the members are destroyed, so the sink is unhooked while the
    // vector it writes to still exists.
    ~ErrorLog() { Log::SetSink(old_); }
    std::vector<std::string> lines;

  private:
    Log::Sink old_;
};

// Rotation is in degrees. Fields not set here keep the BodyDef defaults, and callers adjust them
// on the returned copy before creating the body.
BodyDef StaticAt(Vec2 p, float rotation = 0, std::uint64_t owner = 0) {
    BodyDef def;
    def.type = BodyType::Static;
    def.position = p;
    def.rotation = rotation;
    def.owner = owner;
    return def;
}

// --- Shapes and placement ----------------------------------------------------------------

enum class Layout { OffsetBox, TurnedBox, OffsetCircle, BoxOnTurnedBody };

// One point that must hit and one that must miss. Both are in world space, with the body at the
// origin.
struct PlacementCase {
    const char* name;
    Layout shape;
    Vec2 inside, outside;
};

class PhysicsPlacement : public PhysicsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PhysicsPlacement, ColliderCoversWhereItWasPut) {
    const PlacementCase c = GetParam();
    // Only this layout turns the body itself. The others move or turn the collider within an
    // unturned body, so the two transforms are tested apart.
    BodyHandle b =
        world.CreateBody(StaticAt({0, 0}, c.shape == Layout::BoxOnTurnedBody ? 90.0f : 0.0f));
    switch (c.shape) {
        case Layout::OffsetBox:
            // Sizes are full widths, not half extents: 2 by 1 centred on (1, 0) covers x 0 to 2
            // and y -0.5 to 0.5. With half extents the outside probe (-0.1, 0) would hit.
            world.AddBox(b, {2, 1}, {1, 0});
            break;
        case Layout::TurnedBox:
            // Turned by 90 degrees, the 2 by 0.2 bar stands upright and covers x -0.1 to 0.1 and y
            // -1 to 1.
            world.AddBox(b, {2, 0.2f}, {}, 90);
            break;
        case Layout::OffsetCircle:
            // The rim row's outside point (0.4, 1.6) is about 0.57 from the centre (0, 2): beyond
            // the 0.5 radius but still inside the circle's bounding box, so a test of bounds alone
            // would wrongly hit.
            world.AddCircle(b, 0.5f, {0, 2});
            break;
        case Layout::BoxOnTurnedBody:
            // The body's quarter turn carries the local offset (1, 0) to (0, 1) in the world,
            // which is why (1, 0) must miss.
            world.AddBox(b, {0.5f, 0.5f}, {1, 0});
            break;
    }
    EXPECT_TRUE(world.QueryPointFirst(c.inside).has_value());
    EXPECT_FALSE(world.QueryPointFirst(c.outside).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsPlacement,
    ::testing::Values(
        PlacementCase{"OffsetBoxFarEnd", Layout::OffsetBox, {1.9f, 0.4f}, {-0.1f, 0}},
        PlacementCase{"OffsetBoxNearEnd", Layout::OffsetBox, {0.1f, -0.4f}, {1, 0.6f}},
        PlacementCase{"TurnedBox", Layout::TurnedBox, {0, 0.9f}, {0.9f, 0}},
        PlacementCase{"OffsetCircleAwayFromTheBody", Layout::OffsetCircle, {0.3f, 2.3f}, {0, 0}},
        PlacementCase{"OffsetCircleRim", Layout::OffsetCircle, {0, 1.6f}, {0.4f, 1.6f}},
        PlacementCase{"BoxOnTurnedBody", Layout::BoxOnTurnedBody, {0, 1}, {1, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, BadBoxAndCircleSizesAreRefused) {
    ErrorLog log;
    BodyHandle b = world.CreateBody(BodyDef{});
    // Each refusal must give a null handle and exactly one error line. NaN gets its own call
    // because a plain "size <= 0" comparison is false for it.
    EXPECT_TRUE(world.AddBox(b, {0, 1}).IsNull());
    EXPECT_TRUE(world.AddBox(b, {1, -1}).IsNull());
    EXPECT_TRUE(world.AddCircle(b, 0).IsNull());
    EXPECT_TRUE(world.AddCircle(b, std::numeric_limits<float>::quiet_NaN()).IsNull());
    EXPECT_EQ(log.lines.size(), 4u);
    // Stepping afterwards would show a bad size that had leaked into the body as a position that
    // is no longer finite.
    Run(0.1f);
    EXPECT_TRUE(std::isfinite(world.Position(b).y));
}

// --- Point queries -----------------------------------------------------------------------

TEST_F(PhysicsTest, PointQueryFindsNewestColliderFirstIncludingTriggers) {
    world.SetGravity({0, 0});
    BodyHandle target = world.CreateBody(StaticAt({0, 0}, 0, 10));
    ColliderMaterial triggerMat;
    triggerMat.trigger = true;
    // Created first, so it must come last in query results. It covers -2 to 2 on both axes.
    const ColliderHandle area = world.AddBox(target, {4, 4}, {}, 0, triggerMat);
    BodyDef pinDef = StaticAt({0, 0}, 0, 20);
    pinDef.layer = 12;
    BodyHandle pin = world.CreateBody(pinDef);
    // The shaft reaches up to y = 1.5 and the knob is centred there with radius 0.3, so both
    // contain (0, 1.4) while only the shaft contains the origin.
    const ColliderHandle shaft = world.AddBox(pin, {0.2f, 3});
    const ColliderHandle knob = world.AddCircle(pin, 0.3f, {0, 1.5f});

    auto all = world.QueryPointAll({0, 1.4f});  // shaft, knob and trigger overlap here
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, knob);
    EXPECT_EQ(all[1].collider, shaft);
    EXPECT_EQ(all[2].collider, area);
    EXPECT_EQ(all[0].owner, 20u);
    EXPECT_EQ(all[0].layer, 12);
    EXPECT_FALSE(all[0].trigger);
    EXPECT_TRUE(all[2].trigger);
    EXPECT_EQ(all[2].body, target);

    auto first = world.QueryPointFirst({0, 0});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->collider, shaft);
    EXPECT_EQ(first->body, pin);

    // Only the trigger covers this point, which shows that the single-hit query reports triggers
    // as well.
    first = world.QueryPointFirst({1.5f, -1.5f});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->owner, 10u);
    EXPECT_FALSE(world.QueryPointFirst({3, 3}).has_value());
    EXPECT_TRUE(world.QueryPointAll({3, 3}).empty());
}

TEST_F(PhysicsTest, PointInsideAClosedWallLoopHitsNothing) {
    BodyHandle walls = world.CreateBody(StaticAt({0, 0}));
    const std::vector<Vec2> loop{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    ASSERT_FALSE(world.AddEdgeChain(walls, loop, true).IsNull());
    // A chain is a set of edges with no interior, so neither the middle of the loop nor a point
    // right on an edge counts as a hit.
    EXPECT_FALSE(world.QueryPointFirst({0, 0}).has_value());
    EXPECT_FALSE(world.QueryPointFirst({2, 0}).has_value());

    // The walls must still be solid to bodies. The ball falls 1.9 m in about 0.6 s and then has
    // time to settle one radius above the lower wall at y = -2.
    BodyHandle ball = Ball({0, 0});
    Run(1.5f);
    EXPECT_NEAR(world.Position(ball).y, -2 + 0.1f, 0.03f);
}

TEST_F(PhysicsTest, OpenChainHoldsABallInItsValley) {
    BodyHandle ground = world.CreateBody(StaticAt({0, 0}));
    const std::vector<Vec2> vee{{-2, 1}, {0, 0}, {2, 1}};
    ASSERT_FALSE(world.AddEdgeChain(ground, vee, false).IsNull());
    BodyHandle ball = Ball({0, 1.5f}, 0, 2, 0.1f);
    Run(2);
    // The sides rise 1 in 2, so a ball of radius 0.1 touching both has its centre about 0.11 above
    // the vertex. The bounds leave room for settling but fail if it slips through or rolls out.
    EXPECT_NEAR(world.Position(ball).x, 0, 0.05f);
    EXPECT_GT(world.Position(ball).y, 0.05f);
    EXPECT_LT(world.Position(ball).y, 0.3f);
}

TEST_F(PhysicsTest, TooShortChainsAreRefused) {
    ErrorLog log;
    BodyHandle ground = world.CreateBody(StaticAt({0, 0}));
    const std::vector<Vec2> one{{0, 0}};
    // The last two points are 1 mm apart and count as one. That leaves two usable points: enough
    // for an open chain, too few for a closed loop.
    const std::vector<Vec2> twoAndEcho{{0, 0}, {1, 0}, {1.001f, 0}};
    const std::vector<Vec2> nan{{0, 0}, {std::numeric_limits<float>::quiet_NaN(), 1}};
    EXPECT_TRUE(world.AddEdgeChain(ground, one, false).IsNull());
    EXPECT_TRUE(world.AddEdgeChain(ground, twoAndEcho, true).IsNull());
    EXPECT_TRUE(world.AddEdgeChain(ground, nan, false).IsNull());
    EXPECT_FALSE(world.AddEdgeChain(ground, twoAndEcho, false).IsNull());
    // Four calls but three errors, since the accepted open chain must log nothing.
    EXPECT_EQ(log.lines.size(), 3u);
}

// --- Polygons ----------------------------------------------------------------------------

TEST_F(PhysicsTest, ConcaveCupIsSplitNotFilled) {
    BodyHandle cup = world.CreateBody(StaticAt({0, 0}, 0, 9));
    // U shape, clockwise on purpose.
    const std::vector<Vec2> outline{{-1, 0},      {-1, 1},   {-0.6f, 1}, {-0.6f, 0.3f},
                                    {0.6f, 0.3f}, {0.6f, 1}, {1, 1},     {1, 0}};
    const ColliderHandle c = world.AddPolygon(cup, outline);
    ASSERT_FALSE(c.IsNull());
    // A convex hull of the outline would cover this point, so a miss shows that the concavity was
    // kept.
    EXPECT_FALSE(world.QueryPointFirst({0, 0.6f}).has_value());  // the hollow
    EXPECT_EQ(world.QueryPointAll({0.8f, 0.8f}).size(), 1u);     // an arm, one hit per collider
    EXPECT_EQ(world.QueryPointFirst({0, 0.15f})->collider, c);   // the base

    BodyHandle ball = Ball({0, 2});
    Run(2);
    // The ball rests on the base at y = 0.3, one radius up, with a small allowance for contact.
    // Had the cup been filled to its rim at y = 1 it would stop near 1.1.
    EXPECT_NEAR(world.Position(ball).y, 0.3f + 0.1f + 0.01f, 0.03f);
}

TEST_F(PhysicsTest, PointOnASplitSeamCountsOnce) {
    BodyHandle ell = world.CreateBody(StaticAt({0, 0}));
    const std::vector<Vec2> outline{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    ASSERT_FALSE(world.AddPolygon(ell, outline).IsNull());
    // Any convex split of an L cuts at its inner corner, so that point lies on two pieces.
    EXPECT_EQ(world.QueryPointAll({1, 1}).size(), 1u);
    // The notch of the L is empty, while the next two probes lie near the far ends of its two
    // legs.
    EXPECT_FALSE(world.QueryPointFirst({1.5f, 1.5f}).has_value());
    EXPECT_TRUE(world.QueryPointFirst({1.9f, 0.1f}).has_value());
    EXPECT_TRUE(world.QueryPointFirst({0.1f, 1.9f}).has_value());
}

// Points are local to the body, and the probe is added to the body's position before the query.
struct OutlineCase {
    const char* name;
    std::vector<Vec2> points;
    bool accepted;
    Vec2 probe;  // inside when accepted
};

std::vector<Vec2> RegularPolygon(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) p.push_back(Rotate({r, 0}, 360.0f * i / n));
    return p;
}

// Even corners are tips at radius 1 (0, 72, 144 degrees and so on) and odd ones are notches at
// radius 0.4 (36, 108 and so on).
std::vector<Vec2> Star() {
    std::vector<Vec2> p;
    for (int i = 0; i < 10; ++i) p.push_back(Rotate({i % 2 ? 0.4f : 1.0f, 0}, 36.0f * i));
    return p;
}

class PhysicsOutline : public PhysicsTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(PhysicsOutline, AcceptsSimpleOutlinesAndRefusesBrokenOnesWithAnError) {
    const OutlineCase& c = GetParam();
    ErrorLog log;
    BodyHandle b = world.CreateBody(BodyDef{});
    const ColliderHandle h = world.AddPolygon(b, c.points);
    EXPECT_EQ(!h.IsNull(), c.accepted);
    EXPECT_EQ(log.lines.size(), c.accepted ? 0u : 1u);
    if (c.accepted) {
        EXPECT_TRUE(world.QueryPointFirst(world.Position(b) + c.probe).has_value());
    } else {
        // This repeats the count as an ASSERT so that a missing error ends the test before
        // lines[0] is read from an empty vector.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("polygon"), std::string::npos);
    }
    Run(0.2f);  // the body, shaped or not, still simulates
    EXPECT_TRUE(std::isfinite(world.Position(b).y));
    // The body starts at y = 0, so ten steps of gravity must take it below zero even when its
    // polygon was refused.
    EXPECT_LT(world.Position(b).y, 0);
}

// Serves as a bad coordinate in the outline rows and as the "not changed" mark in the bounce rows.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The 16-gon, 32-gon and star have more corners than one Box2D polygon holds by default (8), so
// accepting them means building several pieces. In the bow tie the edges cross at (0.5, 0.5), and
// the dot-sized triangle has legs of only 1 mm.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PhysicsOutline,
    ::testing::Values(
        OutlineCase{"triangle", {{0, 0}, {1, 0}, {0, 1}}, true, {0.2f, 0.2f}},
        OutlineCase{"clockwise_square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, {0.5f, 0.5f}},
        OutlineCase{"sixteen_gon", RegularPolygon(16, 1), true, {0.9f, 0.1f}},
        OutlineCase{"thirty_two_gon", RegularPolygon(32, 1), true, {-0.95f, 0}},
        OutlineCase{"star", Star(), true, {0.9f, 0}},
        OutlineCase{
            "collinear_extras", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, true, {0.5f, 0.5f}},
        OutlineCase{"bow_tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, {}},
        OutlineCase{"two_points", {{0, 0}, {1, 0}}, false, {}},
        OutlineCase{"on_a_line", {{0, 0}, {1, 0}, {2, 0}}, false, {}},
        OutlineCase{"one_point_thrice", {{0, 0}, {0, 0}, {0, 0}}, false, {}},
        OutlineCase{"dot_sized", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, false, {}},
        OutlineCase{"not_finite", {{0, 0}, {1, 0}, {kNaN, 1}}, false, {}},
        OutlineCase{"empty", {}, false, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, StarNotchesStayEmpty) {
    BodyHandle b = world.CreateBody(StaticAt({0, 0}));
    ASSERT_FALSE(world.AddPolygon(b, Star()).IsNull());
    EXPECT_TRUE(world.QueryPointFirst({0, 0}).has_value());
    // At 36 degrees the outline comes in to 0.4, so 0.6 is outside. At 72 degrees a tip reaches 1,
    // so the same distance is inside.
    EXPECT_FALSE(world.QueryPointFirst(Rotate({0.6f, 0}, 36)).has_value());  // between two tips
    EXPECT_TRUE(world.QueryPointFirst(Rotate({0.6f, 0}, 72)).has_value());   // in a tip
}

// --- Materials ---------------------------------------------------------------------------

struct BounceCase {
    const char* name;
    float created;
    float changedTo;               // NaN: not changed
    float minRebound, maxRebound;  // of the 2 m drop height
};

class PhysicsBounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(PhysicsBounce, ReboundFollowsBounciness) {
    const BounceCase c = GetParam();
    Floor();
    ColliderMaterial m;
    m.bounciness = c.created;
    BodyDef def;
    // With radius 0.1 this puts the underside of the ball 2 m above the floor, the height the
    // rebound is divided by.
    def.position = {0, 2.1f};
    BodyHandle ball = world.CreateBody(def);
    const ColliderHandle col = world.AddCircle(ball, 0.1f, {}, m);
    // Changed before the first step, so the new value must already apply at the first impact.
    if (!std::isnan(c.changedTo)) world.SetBounciness(col, c.changedTo);
    EXPECT_FLOAT_EQ(world.Bounciness(col), std::isnan(c.changedTo) ? c.created : c.changedTo);

    bool landed = false;
    float peak = -1;
    for (int i = 0; i < 150; ++i) {
        world.Step(kDt);
        // Heights count only after the first event. Otherwise the starting height would be taken
        // for the peak and each row would seem to rebound fully.
        landed = landed || !world.Events().empty();
        if (landed) peak = std::max(peak, world.Position(ball).y - 0.1f);
    }
    ASSERT_TRUE(landed);
    EXPECT_GE(peak / 2, c.minRebound);
    EXPECT_LE(peak / 2, c.maxRebound);
}

// Rebound height goes with the square of the bounciness: 0.5 gives about 0.25 of the drop, inside
// the 0.18 to 0.3 band.
INSTANTIATE_TEST_SUITE_P(Bounciness, PhysicsBounce,
                         ::testing::Values(BounceCase{"CreatedBouncy", 1, kNaN, 0.85f, 1.05f},
                                           BounceCase{"ChangedToBouncy", 0, 1, 0.85f, 1.05f},
                                           BounceCase{"CreatedDead", 0, kNaN, 0, 0.03f},
                                           BounceCase{"ChangedToDead", 1, 0, 0, 0.03f},
                                           BounceCase{"CreatedHalf", 0.5f, kNaN, 0.18f, 0.3f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, FloorBouncinessCountsToo) {
    ColliderMaterial bouncy;
    bouncy.bounciness = 1;
    // Bounciness is set on the floor only and the ball keeps the default material.
    Floor(0, 1, 0, bouncy);
    BodyHandle ball = Ball({0, 2.1f});
    float peak = -1;
    bool falling = true;
    for (int i = 0; i < 150; ++i) {
        world.Step(kDt);
        // The first upward velocity marks the rebound, so the initial height of 2.1 never enters
        // the peak.
        if (world.LinearVelocity(ball).y > 0) falling = false;
        if (!falling) peak = std::max(peak, world.Position(ball).y);
    }
    EXPECT_GT(peak, 1.8f);
}

TEST_F(PhysicsTest, ColliderCanBecomeATriggerOrBeRemoved) {
    BodyHandle floor = world.CreateBody(StaticAt({0, -0.5f}, 0, 1));
    const ColliderHandle slab = world.AddBox(floor, {20, 1});
    // The pad lies wholly inside the slab with its top at the same height, so ball b rests over
    // both.
    const ColliderHandle pad = world.AddBox(floor, {1, 1}, {5, 0});
    BodyHandle a = Ball({0, 0.3f}, 0, 2);
    BodyHandle b = Ball({5, 0.3f}, 0, 3);
    Run(1);
    ASSERT_NEAR(world.Position(a).y, 0.1f, 0.02f);

    world.SetTrigger(slab, true);
    EXPECT_TRUE(world.IsTrigger(slab));
    world.SetTransform(a, {0, 1}, 0);  // a fresh entry through what is now a trigger
    // The first removal succeeds and the second reports false, because the handle is already dead.
    EXPECT_TRUE(world.RemoveCollider(pad));
    EXPECT_FALSE(world.RemoveCollider(pad));
    EXPECT_FALSE(world.IsAlive(pad));
    const auto under = world.QueryPointAll({5, -0.5f});
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0].collider, slab);
    const auto events = Run(1);
    EXPECT_LT(world.Position(a).y, -1);
    EXPECT_LT(world.Position(b).y, -1);
    // One entry in all: ball a was lifted clear and falls in again, while b was already resting on
    // the slab when it became a trigger.
    EXPECT_EQ(Count(events, ContactEventType::TriggerEntered), 1);
    EXPECT_EQ(world.BodyOf(slab), floor);
}

}  // namespace
}  // namespace sluice
