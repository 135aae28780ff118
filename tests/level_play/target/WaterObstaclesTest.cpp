// The small water-path components and the level root's own timed chest.
#include "../LevelPlayFixture.h"
#include "level_play/target/Obstacle.h"
#include "level_play/target/ParticleDestroyer.h"
#include "level_play/target/WaterDestroyer.h"
#include "level_play/target/WaterHitObstacle.h"

using namespace game;

namespace level_play_test {
namespace {

using game::ContractType;
using game::Obstacle;
using game::ParticleDestroyer;
using game::WaterDestroyer;
using game::WaterHitObstacle;

// Starts a session on one root with two effect templates, so tests can count the clones that the
// water components leave behind. Drops are either handed straight to a component's contact
// handlers or left to fall in the physics, where parts are built inactive and switched on last.
// Layer 9 is fresh water and layer 11 counted water; other layers serve as controls.
class ObstacleTest : public LevelPlayTest {
  protected:
    ObstacleTest() {
        root = AddLevelRoot();
        // The templates are given to the GameManager and not to the drains, so a clone shows that
        // a drain fetched its effect from the session.
        StartSession(0, [&](game::GameManager& gm) {
            waterFx = MakeEffectTemplate("waterFx");
            lavaFx = MakeEffectTemplate("lavaFx");
            gm.waterContactEffect = waterFx;
            gm.lavaWaterContactEffect = lavaFx;
        });
    }
    // The inactive holder keeps the template itself out of play; what the tests count are its
    // clones.
    sluice::ParticleEffect* MakeEffectTemplate(const std::string& name) {
        SceneObject* holder = engine.CreateObject(name + "Holder");
        holder->Activate(false);
        return engine.CreateObject(name, holder)->Add<sluice::ParticleEffect>();
    }
    // Effects already marked as destroyed are left out, even if the engine still lists them.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto* fx : engine.FindAll<sluice::ParticleEffect>())
            if (fx->sceneObject()->name == name && !fx->sceneObject()->IsDestroyed()) ++n;
        return n;
    }
    // Comes without a collider: the caller adds the shape that it then passes as the contact.
    SceneObject* Drop(int layer, Vec3 at = {1, 2, 0}) {
        SceneObject* d = engine.CreateObject("drop", root);
        d->layer = layer;
        d->transform().SetPosition(at);
        return d;
    }

    // Colliders take their shape when they become active, so parts are built inactive.
    SceneObject* Inactive(const std::string& name, Vec3 at) {
        SceneObject* o = engine.CreateObject(name, root);
        o->Activate(false);
        o->transform().SetPosition(at);
        return o;
    }
    // Returned inactive, so the caller must activate it before it can fall.
    SceneObject* Ball(int layer, Vec3 at) {
        SceneObject* b = Inactive("ball", at);
        b->layer = layer;
        b->Add<sluice::CircleShape>()->radius = 0.2f;
        b->Add<sluice::Body>();
        return b;
    }

    SceneObject* root = nullptr;
    sluice::ParticleEffect* waterFx = nullptr;
    sluice::ParticleEffect* lavaFx = nullptr;
};

// Each row expects an effect for all twenty drops or for none, because the priorities used, 9 and
// -1, leave nothing to chance.
struct DrainCase {
    const char* name;
    int priority;
    ContractType contact;
    bool byCollision;
    int waterEffects, lavaEffects;  // out of 20 drops
};

class WaterDestroyerCase : public ObstacleTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(WaterDestroyerCase, RemovesWaterAndClonesTheMatchingEffect) {
    const DrainCase c = GetParam();
    SceneObject* drainObject = engine.CreateObject("drain", root);
    auto* drain = drainObject->Add<WaterDestroyer>();
    drain->particlePriority = c.priority;
    drain->_contactType = c.contact;
    auto* ownCollider = drainObject->Add<sluice::BoxShape>();

    std::vector<sluice::Ref<SceneObject>> drops;
    for (int i = 0; i < 20; ++i) {
        // Alternates fresh and counted water, ten drops of each; both have to be removed.
        SceneObject* d = Drop(i % 2 == 0 ? 9 : 11);
        auto* col = d->Add<sluice::CircleShape>();
        drops.emplace_back(d);
        if (c.byCollision) {
            // Filled in by hand with the drop, its shape and the drain's own shape, so the handler
            // runs without a physics step.
            sluice::Contact hit;
            hit.sceneObject = d;
            hit.shape = col;
            hit.ownShape = ownCollider;
            drain->OnCollisionBegan(hit);
        } else {
            drain->OnTriggerEntered(*col);
        }
    }
    // Gives the engine a frame to carry out the destruction before the references are read.
    engine.Tick();
    for (auto& d : drops) EXPECT_FALSE(d);
    EXPECT_EQ(CountNamed("waterFx(Clone)"), c.waterEffects);
    EXPECT_EQ(CountNamed("lavaFx(Clone)"), c.lavaEffects);
    for (auto* fx : engine.FindAll<sluice::ParticleEffect>())
        if (fx->sceneObject()->name.find("(Clone)") != std::string::npos) {
            // The clone must stand at the drop's place, Drop's default of (1, 2), and not at the
            // drain's.
            EXPECT_NEAR(fx->transform().position().x, 1, 1e-5f);
            EXPECT_NEAR(fx->transform().position().y, 2, 1e-5f);
        }
}

// The contact type matters for collisions alone: the trigger row asks for acid and still expects
// 20 water effects, while acid by collision gives 20 lava effects.
INSTANTIATE_TEST_SUITE_P(
    Contacts, WaterDestroyerCase,
    ::testing::Values(DrainCase{"NeverAtNine", 9, ContractType::water, false, 0, 0},
                      DrainCase{"TriggerAlwaysWater", -1, ContractType::acid, false, 20, 0},
                      DrainCase{"CollisionWater", -1, ContractType::water, true, 20, 0},
                      DrainCase{"CollisionAcid", -1, ContractType::acid, true, 0, 20}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ObstacleTest, WaterDestroyerDefaultPriorityLeavesAnEffectForAboutOneDropInTen) {
    SceneObject* drainObject = engine.CreateObject("drain", root);
    auto* drain = drainObject->Add<WaterDestroyer>();
    for (int i = 0; i < 1000; ++i) {
        SceneObject* d = Drop(9);
        drain->OnTriggerEntered(*d->Add<sluice::CircleShape>());
        // Lets the removed drops go in batches of 100, so they do not pile up to 1000.
        if (i % 100 == 99) engine.Tick();
    }
    engine.Tick();
    const int effects = CountNamed("waterFx(Clone)");
    // One in ten of 1000 drops is 100 on average. With independent draws the standard deviation is
    // about 9.5, so bounds 40 away are rarely missed by chance.
    EXPECT_GT(effects, 60);
    EXPECT_LT(effects, 140);
}

TEST_F(ObstacleTest, WaterDestroyerLeavesOtherObjectsAlone) {
    SceneObject* drainObject = engine.CreateObject("drain", root);
    auto* drain = drainObject->Add<WaterDestroyer>();
    // At -1 water would leave an effect for certain, so finding none here is due to the layer and
    // not to luck.
    drain->particlePriority = -1;
    sluice::Ref<SceneObject> prop = Drop(0);
    drain->OnTriggerEntered(*prop->Add<sluice::BoxShape>());
    engine.Tick();
    EXPECT_TRUE(prop);
    EXPECT_EQ(CountNamed("waterFx(Clone)"), 0);
}

TEST_F(ObstacleTest, ObstacleTurnsFreshWaterIntoCountedWater) {
    SceneObject* rock = Inactive("rock", {0, -2, 0});
    rock->Add<sluice::BoxShape>()->size = {4, 1};
    rock->Add<Obstacle>();
    SceneObject* fresh = Ball(9, {-1, 0, 0});
    // The control: it lands on the same rock, whose width of 4 reaches both balls, but must keep
    // its layer.
    SceneObject* other = Ball(4, {1, 0, 0});
    for (SceneObject* o : {rock, fresh, other}) o->Activate(true);
    RunFor(1.5);
    EXPECT_EQ(fresh->layer, 11);
    EXPECT_EQ(other->layer, 4);
}

TEST_F(ObstacleTest, WaterHitObstacleMakesWaterBounce) {
    auto dropOnto = [&](float bounce) {
        // The bounce also sets the place, x = 0 and x = 10, so the two balls fall side by side
        // without meeting.
        SceneObject* floor = Inactive("floor", {bounce * 10, -2, 0});
        auto* box = floor->Add<sluice::BoxShape>();
        box->size = {2, 1};
        auto* hit = floor->Add<WaterHitObstacle>();
        hit->_collider = box;
        hit->bounceNess = bounce;
        SceneObject* ball = Ball(9, {bounce * 10, 0, 0});
        floor->Activate(true);
        ball->Activate(true);
        return ball;
    };
    SceneObject* dead = dropOnto(0);
    SceneObject* lively = dropOnto(1);
    // The floor's top is at -1.5, so a ball of radius 0.2 rests at -1.3. Dropping below -1.1
    // counts as having landed, and peaks are gathered from then on, so the starting height is not
    // taken for a bounce.
    float deadLow = 10, livelyLow = 10, deadPeak = -10, livelyPeak = -10;
    for (int i = 0; i < 90; ++i) {
        engine.Tick();
        const float d = dead->transform().position().y, l = lively->transform().position().y;
        deadLow = std::min(deadLow, d);
        livelyLow = std::min(livelyLow, l);
        if (deadLow < -1.1f) deadPeak = std::max(deadPeak, d);
        if (livelyLow < -1.1f) livelyPeak = std::max(livelyPeak, l);
    }
    ASSERT_LT(deadLow, -1.1f);
    ASSERT_LT(livelyLow, -1.1f);
    // The lively ball must climb at least 0.7 above its resting height, while the dead one may not
    // get back above -1.1.
    EXPECT_GT(livelyPeak, -0.6f);
    EXPECT_LT(deadPeak, -1.1f);
}

TEST_F(ObstacleTest, ParticleDestroyerRemovesWhatHitsItAndPlaysItsEffect) {
    SceneObject* floor = Inactive("floor", {0, -2, 0});
    floor->Add<sluice::BoxShape>()->size = {6, 1};
    auto* pd = floor->Add<ParticleDestroyer>();
    auto* fx = engine.CreateObject("poof", root)->Add<sluice::ParticleEffect>();
    pd->particleDestroyer = fx;
    // Layer 0 is not water: unlike WaterDestroyer, this component removes such an object too.
    sluice::Ref<SceneObject> rock = Ball(0, {2, 0, 0});
    floor->Activate(true);
    rock->Activate(true);
    ASSERT_TRUE(RunUntil([&] { return !rock; }, 2));
    EXPECT_TRUE(fx->isPlaying());
    // The effect was made elsewhere and must move to the impact: x from the ball, y near -1.5 +
    // 0.2 = -1.3, where its centre is on contact.
    EXPECT_NEAR(fx->transform().position().x, 2, 0.05f);
    EXPECT_NEAR(fx->transform().position().y, -1.3f, 0.15f);
}

TEST_F(ObstacleTest, LevelInfoOpensItsChestThreeSecondsAfterTheRootAppears) {
    SceneObject* level = AddLevelRoot();
    SceneObject* chest = engine.CreateObject("chest", level);
    auto* anim = chest->Add<sluice::AnimationController>();
    level->Get<LevelInfo>()->treasureBox = chest;
    SceneObject* plain = AddLevelRoot();  // no chest: only the sound
    // This half second must not count, since the roots are not yet activated. If it did, 0.5 + 2.9
    // = 3.4 s would have opened the chest before the first check.
    RunFor(0.5);
    level->Activate(true);
    // Takes a root without a treasureBox through the same three seconds, which must pass without a
    // chest to open.
    plain->Activate(true);
    RunFor(2.9);
    EXPECT_FALSE(anim->SwitchOn("open"));
    // Together with the 2.9 s above this makes 3.05 s, just past the opening time.
    RunFor(0.15);
    EXPECT_TRUE(anim->SwitchOn("open"));
}

}  // namespace
}  // namespace level_play_test
