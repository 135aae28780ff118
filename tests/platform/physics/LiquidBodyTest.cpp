// Scene objects whose Body is liquid: one particle each, reached through the same component
// API as bodies (velocity, layer, position, destruction) and heard through the same contact
// moments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace {

using namespace sluice;

constexpr double kFrame = 0.02;  // one physics step per frame

// Records what its object hears.
class Ear : public ComponentOf<Ear> {
  public:
    std::vector<Shape*> entered;
    std::vector<SceneObject*> touched;
    void OnTriggerEntered(Shape& other) override { entered.push_back(&other); }
    void OnCollisionBegan(const Contact& c) override { touched.push_back(c.sceneObject); }
};

class LiquidBody : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsSystem physics{engine};

    // Objects are made whole, then activated (as a scene or a clone is).
    SceneObject* Box(Vec2 centre, Vec2 size, int layer = 0, bool trigger = false) {
        engine.BeginConstruction();
        SceneObject* o = engine.CreateObject("box");
        o->layer = layer;
        o->transform().SetPosition({centre.x, centre.y, 0});
        auto* shape = o->Add<BoxShape>();
        shape->size = size;
        shape->isTrigger = trigger;
        engine.EndConstruction();
        return o;
    }

    SceneObject* Drop(Vec2 at, int layer = 9, bool withEar = false, SceneObject* parent = nullptr) {
        engine.BeginConstruction();
        SceneObject* o = engine.CreateObject("drop", parent);
        o->layer = layer;
        o->transform().SetLocalPosition({at.x, at.y, 0});
        o->Add<CircleShape>()->radius = 0.1f;
        auto* body = o->Add<Body>();
        body->liquid = true;
        body->gravityScale = 4;
        if (withEar) o->Add<Ear>();
        engine.EndConstruction();
        return o;
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            engine.Tick(kFrame);
    }
    ParticleFluid& fluid() { return physics.world().Fluid(); }
};

TEST_F(LiquidBody, IsOneParticleAndNoBox2DBody) {
    SceneObject* drop = Drop({0, 2});
    engine.Tick(kFrame);
    EXPECT_EQ(fluid().Count(), 1u);
    EXPECT_TRUE(physics.BodyOf(*drop).IsNull());
    EXPECT_FALSE(physics.ParticleOf(*drop).IsNull());
}

TEST_F(LiquidBody, EnteringATriggerIsHeardOnceOnBothSides) {
    SceneObject* glass = Box({0, 0}, {2, 1}, 0, true);
    Ear* glassEar = glass->Add<Ear>();
    Box({0, -1}, {4, 1});  // a floor inside and below the trigger, so the drop rests in it
    SceneObject* drop = Drop({0, 1.5f}, 9, true);
    Ear* dropEar = drop->Get<Ear>();
    Run(2);
    ASSERT_EQ(glassEar->entered.size(), 1u);
    EXPECT_EQ(glassEar->entered[0], drop->Get<Shape>());
    ASSERT_EQ(dropEar->entered.size(), 1u);
    EXPECT_EQ(dropEar->entered[0], glass->Get<Shape>());
}

TEST_F(LiquidBody, LandingIsACollisionOnBothSides) {
    SceneObject* floor = Box({0, -0.5f}, {4, 1});
    Ear* floorEar = floor->Add<Ear>();
    SceneObject* drop = Drop({0, 1}, 9, true);
    Ear* dropEar = drop->Get<Ear>();
    Run(1.5f);
    ASSERT_EQ(floorEar->touched.size(), 1u);
    EXPECT_EQ(floorEar->touched[0], drop);
    ASSERT_EQ(dropEar->touched.size(), 1u);
    EXPECT_EQ(dropEar->touched[0], floor);
    EXPECT_NEAR(drop->transform().position().y, 0.1f, 0.02f) << "rests on the floor";
}

TEST_F(LiquidBody, TheWaterTakesTheSizeOfItsDrops) {
    // As a cannon pours: a drop whose circle is 0.5 across a unit, cloned at a fifth of its
    // size, is a drop of radius 0.1, and it rests that high on a floor.
    Box({0, -0.5f}, {4, 1});
    SceneObject* drop = Drop({0, 1});
    drop->Get<CircleShape>()->radius = 0.5f;
    drop->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    Run(1.5f);
    EXPECT_NEAR(fluid().settings().radius, 0.1f, 1e-6f);
    EXPECT_NEAR(drop->transform().position().y, 0.1f, 0.02f);
    EXPECT_EQ(fluid().Count(), 1u);
}

TEST_F(LiquidBody, VelocityAndPositionReachTheParticleAndComeBack) {
    Physics::SetGravity({0, 0});
    SceneObject* drop = Drop({0, 0});
    engine.Tick(kFrame);
    drop->Get<Body>()->SetVelocity({3, 0});
    Run(1);
    EXPECT_NEAR(drop->transform().position().x, 3, 0.1f);
    EXPECT_NEAR(drop->Get<Body>()->velocity().x, 3, 0.01f);
    drop->transform().SetPosition({-2, 1, 0});  // a teleport
    engine.Tick(kFrame);
    EXPECT_NEAR(fluid().Position(physics.ParticleOf(*drop)).x, -2 + 3 * 0.02f, 0.01f);
}

// Replays are compared by this digest: one rounding of one drop, or a crate turned by the
// smallest step, must change it; reading it changes nothing.
TEST_F(LiquidBody, TheStateDigestSeesTheSmallestChange) {
    Box({0, -1}, {4, 0.2f});
    SceneObject* crate = Box({1, 0.5f}, {0.4f, 0.4f});
    crate->Add<Body>();
    Drop({0, 0});
    SceneObject* drop = Drop({0.3f, 0});
    Run(0.5f);
    const std::uint64_t digest = physics.StateDigest();
    EXPECT_EQ(physics.StateDigest(), digest);

    const ParticleHandle p = physics.ParticleOf(*drop);
    const Vec2 at = fluid().Position(p);
    fluid().SetPosition(p, {std::nextafter(at.x, 1.0f), at.y});
    EXPECT_NE(physics.StateDigest(), digest);
    fluid().SetPosition(p, at);
    EXPECT_EQ(physics.StateDigest(), digest);

    PhysicsWorld& world = physics.world();
    const BodyHandle body = physics.BodyOf(*crate);
    const float turned = world.Rotation(body);
    world.SetRotation(body, std::nextafter(turned, 90.0f));
    EXPECT_NE(physics.StateDigest(), digest);
}

TEST_F(LiquidBody, ALayerChangeReachesTheParticle) {
    Physics::IgnoreLayerContacts(11, 5, true);
    Box({0, -0.5f}, {4, 1}, 5);
    SceneObject* drop = Drop({0, 0.5f});
    Run(1);
    EXPECT_GT(drop->transform().position().y, 0) << "fresh water rests on the layer-5 floor";
    drop->layer = 11;
    Run(1);
    EXPECT_LT(drop->transform().position().y, -2) << "counted water falls through it";
}

TEST_F(LiquidBody, DestroyingTheObjectRemovesTheParticle) {
    SceneObject* drop = Drop({0, 0});
    engine.Tick(kFrame);
    const ParticleHandle p = physics.ParticleOf(*drop);
    Destroy(drop);
    engine.Tick(kFrame);
    EXPECT_FALSE(fluid().IsAlive(p));
    EXPECT_EQ(fluid().Count(), 0u);
}

TEST_F(LiquidBody, FreshWaterMeetsFreshWaterWhateverTheLayerPairs) {
    // The bodies' switch for fresh water with itself does not thin the liquid: poured into a
    // narrow box, 300 drops stand as a column rather than collapsing to a film.
    Physics::IgnoreLayerContacts(9, 9, true);
    Box({0, -0.5f}, {2, 1});
    Box({-0.6f, 2}, {0.2f, 4});
    Box({0.6f, 2}, {0.2f, 4});
    for (int i = 0; i < 300; ++i)
        Drop(
            {-0.4f + 0.08f * static_cast<float>(i % 10), 0.1f + 0.1f * static_cast<float>(i / 10)});
    Run(3);
    float top = 0;
    for (Body* b : engine.FindAll<Body>()) top = std::max(top, b->transform().position().y);
    // 300 drops 0.12 apart in a 1 unit wide box stand about 3.5 units deep.
    EXPECT_GT(top, 2.8f);
}

TEST_F(LiquidBody, DropsUnderATurnedScaledContainerSitWhereTheirTransformSays) {
    Physics::SetGravity({0, 0});
    engine.BeginConstruction();
    SceneObject* container = engine.CreateObject("water");
    container->transform().SetPosition({1, 2, 0});
    container->transform().SetRotation(90);
    container->transform().SetLocalScale({2, 2, 1});
    engine.EndConstruction();
    SceneObject* drop = Drop({0.5f, 0}, 9, false, container);  // 1 unit up the container's x
    engine.Tick(kFrame);
    const ParticleHandle p = physics.ParticleOf(*drop);
    EXPECT_NEAR(fluid().Position(p).x, 1, 1e-4f);
    EXPECT_NEAR(fluid().Position(p).y, 3, 1e-4f);
    drop->Get<Body>()->SetVelocity({2, 0});
    Run(0.5f);
    const Vec3 seen = drop->transform().position();
    EXPECT_NEAR(seen.x, fluid().Position(p).x, 1e-4f);
    EXPECT_NEAR(seen.y, fluid().Position(p).y, 1e-4f);
    EXPECT_NEAR(seen.x, 2, 0.05f);
    // Moving the container carries its drops along.
    container->transform().SetPosition({-3, 2, 0});
    engine.Tick(kFrame);
    EXPECT_NEAR(fluid().Position(p).x, -3 + 1 + 2 * 0.02f, 0.05f);
}

TEST_F(LiquidBody, ADropFarOutsideTheLevelIsRemovedWithItsObject) {
    Physics::SetGravity({0, 0});
    Box({0, -0.5f}, {4, 1});  // the level: one floor
    SceneObject* stray = Drop({0, 1});
    Ref<SceneObject> strayRef = stray;
    SceneObject* kept = Drop({1, 1});
    engine.Tick(kFrame);
    stray->Get<Body>()->SetVelocity({40, 0});
    Run(0.5f);
    EXPECT_TRUE(strayRef.Get() != nullptr) << "20 units out it is still in play";
    Run(0.5f);
    EXPECT_TRUE(strayRef.Get() == nullptr) << "40 units out it is gone";
    EXPECT_EQ(fluid().Count(), 1u);
    EXPECT_FALSE(physics.ParticleOf(*kept).IsNull());
}

TEST_F(LiquidBody, ASwitchedOffShapeDoesNotWidenTheLevel) {
    Physics::SetGravity({0, 0});
    Box({0, -0.5f}, {4, 1});  // the level: one floor
    // Far away, and switched off: Box2D keeps no boxes for it.
    sluice::BodyDef def;
    def.type = sluice::BodyType::Static;
    def.position = {60, 0};
    const sluice::BodyHandle off = physics.world().CreateBody(def);
    physics.world().AddBox(off, {1, 1});
    physics.world().SetEnabled(off, false);
    SceneObject* stray = Drop({60, 1});
    Ref<SceneObject> strayRef = stray;
    Drop({1, 1});
    Run(0.5f);
    EXPECT_TRUE(strayRef.Get() == nullptr) << "only shapes in play bound the level";
    EXPECT_EQ(fluid().Count(), 1u);
}

}  // namespace
