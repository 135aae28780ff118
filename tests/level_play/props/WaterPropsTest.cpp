// Crates, belts and boosters with real water, on the game clock (60 frames and 50 physics
// steps a second, the water falling at four times the world's gravity as the cannon's does).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../MechanicsTestSupport.h"
#include "level_play/props/Belt.h"
#include "level_play/props/Booster.h"
#include "level_play/props/Crate.h"

namespace mechanics_test {
namespace {

using game::Belt;
using game::Booster;
using game::Crate;

class WaterProps : public MechanicsTest {
  protected:
    float dropRadius = 0.06f;  // the liquid's own size: other sizes start it afresh

    // Takes the centre and the full size, so a centre at y -0.25 with a height of 0.5 puts the top
    // face at y 0, the floor level many of these tests use.
    SceneObject* Wall(Vec2 centre, Vec2 size, float rotation = 0) {
        return Make("wall", {centre.x, centre.y}, nullptr, [&](SceneObject& o) {
            o.transform().SetRotation(rotation);
            Box(o, size)->material.friction = 1;
        });
    }
    SceneObject* Drop(Vec2 at, Vec2 velocity = {}) {
        return Make("drop", {at.x, at.y}, nullptr, [&](SceneObject& o) {
            o.layer = 9;
            o.Add<sluice::CircleShape>()->radius = dropRadius;
            auto* body = o.Add<sluice::Body>();
            body->liquid = true;
            body->gravityScale = 4;
            body->SetVelocity(velocity);
        });
    }
    // Drops poured from a point, one every other frame, as a cannon does. Water that strays
    // far out of the world is removed with its object, so they are held by references.
    using Drops = std::vector<sluice::Ref<SceneObject>>;
    // Game time passes while pouring: two frames a drop, so 60 drops take 2 s and the first have
    // long landed when the last leaves. The start height cycles through 0, 0.02 and 0.04 so that
    // neighbouring drops do not begin at the same point.
    Drops Pour(Vec2 from, Vec2 velocity, int count) {
        Drops drops;
        for (int i = 0; i < count; ++i) {
            drops.emplace_back(Drop(from + Vec2{0, 0.02f * static_cast<float>(i % 3)}, velocity));
            Frames(2);
        }
        return drops;
    }
    // A drop whose object is already gone counts as not matching, so lost water lowers the result
    // instead of being read through an empty reference.
    static int CountWhere(const Drops& drops, auto where) {
        int n = 0;
        for (const auto& d : drops)
            if (d && where(d->transform().position().xy())) ++n;
        return n;
    }
    static void DestroyAll(const Drops& drops) {
        for (const auto& d : drops)
            if (d) sluice::Destroy(d.Get());
    }
    // No Body is added here, because the Crate component is expected to bring its own, as the
    // first crate test checks.
    SceneObject* MakeCrate(Vec2 at, float weight) {
        return Make("crate", {at.x, at.y}, nullptr, [&](SceneObject& o) {
            Box(o, {0.6f, 0.6f})->material.friction = 0.6f;
            o.Add<Crate>()->weight = weight;
        });
    }
    Belt* MakeBelt(Vec2 centre, Vec2 size, float speed) {
        return Make("belt", {centre.x, centre.y}, nullptr,
                    [&](SceneObject& o) {
                        Box(o, size)->material.friction = 1;
                        o.Add<Belt>()->speed = speed;
                    })
            ->Get<Belt>();
    }
    // The rotation aims the push: at 0 degrees it runs along positive x. The box is a trigger so
    // that water can pass through it.
    Booster* MakeBooster(Vec2 centre, Vec2 size, float rotation, float speed) {
        return Make("booster", {centre.x, centre.y}, nullptr,
                    [&](SceneObject& o) {
                        o.transform().SetRotation(rotation);
                        Box(o, size)->isTrigger = true;
                        o.Add<Booster>()->speed = speed;
                    })
            ->Get<Booster>();
    }
};

// ---- Crate ----

TEST_F(WaterProps, ACrateIsADynamicBodyThatFallsAndRests) {
    Wall({0, -0.25f}, {6, 0.5f});
    SceneObject* crate = MakeCrate({0, 2}, 0.6f);
    ASSERT_NE(crate->Get<sluice::Body>(), nullptr);
    EXPECT_EQ(crate->Get<sluice::Body>()->type, sluice::BodyType::Dynamic);
    Seconds(1.5);
    // The floor's top is at y 0 and the crate is 0.6 high, so it rests with its centre at 0.3.
    EXPECT_NEAR(crate->transform().position().y, 0.3f, 0.03f);
}

TEST_F(WaterProps, AStreamShovesALightCrateOffItsLedgeButNotAHeavyOne) {
    struct Case {
        float weight;
        bool shoved;
    };
    for (const Case c : {Case{0.4f, true}, Case{8, false}}) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight);
        // The ledge ends at x 1.2 and the crate is 0.6 wide, so a centre beyond 1.5 means that an
        // upright crate has cleared the edge altogether. The stream of 90 drops lasts 3 s.
        SceneObject* ledge = Wall({0, -0.25f}, {2.4f, 0.5f});
        SceneObject* crate = MakeCrate({0.5f, 0.3f}, c.weight);
        Seconds(0.3);
        const auto drops = Pour({-2.5f, 0.3f}, {9, 1.5f}, 90);
        Seconds(1);
        EXPECT_EQ(crate->transform().position().x > 1.5f, c.shoved)
            << "crate at " << crate->transform().position().x;
        DestroyAll(drops);
        sluice::Destroy(crate);
        sluice::Destroy(ledge);
        Frames(2);
    }
}

TEST_F(WaterProps, AStreamAtTheTopOfATallCrateTipsItOver) {
    Wall({0, -0.25f}, {8, 0.5f});
    SceneObject* crate = Make("crate", {0.5f, 0.6f}, nullptr, [&](SceneObject& o) {
        Box(o, {0.3f, 1.2f})->material.friction = 1;
        o.Add<Crate>()->weight = 0.5f;
    });
    // The cosine is 1 when upright and 0 when lying on either side, so the direction of the fall
    // does not matter. Below 0.5 means tipped by more than 60 degrees.
    auto upright = [&] { return std::cos(crate->transform().rotation() * sluice::kDegToRad); };
    Seconds(0.5);
    EXPECT_NEAR(upright(), 1, 1e-3) << "stands by itself";
    const auto drops = Pour({-2.5f, 1.05f}, {10, 0.5f}, 60);
    Seconds(1);
    EXPECT_LT(upright(), 0.5) << "knocked over";
    DestroyAll(drops);
}

// ---- Belt ----

TEST_F(WaterProps, ACrateOnABeltIsCarriedAndReverseBringsItBack) {
    Belt* belt = MakeBelt({0, -0.25f}, {8, 0.5f}, 2);
    SceneObject* crate = MakeCrate({0, 0.3f}, 0.6f);
    Seconds(1);
    const float afterOne = crate->transform().position().x;
    // At full belt speed the crate would cover 2 units in the second; the lower bound leaves time
    // for friction to bring it up to speed. After the reversal it must first be braked, so 1.5
    // units back are asked for out of a possible 3.
    EXPECT_GT(afterOne, 1.4f);
    EXPECT_NEAR(crate->Get<sluice::Body>()->velocity().x, 2, 0.1f);
    belt->Reverse();
    EXPECT_EQ(belt->speed, -2);
    Seconds(1.5);
    EXPECT_LT(crate->transform().position().x, afterOne - 1.5f);
    EXPECT_NEAR(crate->Get<sluice::Body>()->velocity().x, -2, 0.1f);
}

TEST_F(WaterProps, ATapTurnsATappableBeltRoundAndIsNotAPour) {
    struct Case {
        bool tappable;
        float speedAfterTap;
    };
    for (const Case c : {Case{true, -2}, Case{false, 2}}) {
        SCOPED_TRACE(testing::Message() << "tappable " << c.tappable);
        Belt* belt = MakeBelt({0, -2}, {4, 0.4f}, 2);
        belt->tappable = c.tappable;
        Frames(1);
        // The point (1.5, -2) lies on the belt and (0, -3) below it. A belt that is not tappable
        // must refuse even a press on itself, and the tap then leaves its speed alone.
        EXPECT_EQ(belt->Grabs({1.5f, -2}), c.tappable);
        EXPECT_FALSE(belt->Grabs({0, -3}));
        Tap({1.5f, -2});
        EXPECT_EQ(belt->speed, c.speedAfterTap);
        sluice::Destroy(belt->sceneObject());
        Frames(1);
    }
}

TEST_F(WaterProps, WaterPouredOnABeltIsCarriedOverItsFarEndIntoACup) {
    struct Case {
        float speed;
        bool inCup;
    };
    for (const Case c : {Case{3, true}, Case{-3, false}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        Belt* belt = MakeBelt({0, -0.25f}, {6, 0.5f}, c.speed);
        // The first wall closes the left end of the belt, so water driven that way piles up there.
        // The other three form a cup beyond the right end at x 3: a floor with its top at y -2, a
        // near side up to y -0.7 and a higher far side.
        std::vector<SceneObject*> walls = {
            Wall({-3.1f, 0.5f}, {0.2f, 2}), Wall({4.2f, -2.1f}, {2.2f, 0.2f}),
            Wall({3.2f, -1.4f}, {0.2f, 1.4f}), Wall({5.2f, -1.2f}, {0.2f, 2})};
        const auto drops = Pour({-2.5f, 1}, {0, -1}, 60);
        Seconds(3.5);
        const int inCup =
            CountWhere(drops, [](Vec2 p) { return p.x > 3.3f && p.x < 5.1f && p.y < -0.7f; });
        if (c.inCup)
            EXPECT_EQ(inCup, 60);
        else
            EXPECT_EQ(inCup, 0);
        DestroyAll(drops);
        for (SceneObject* w : walls) sluice::Destroy(w);
        sluice::Destroy(belt->sceneObject());
        Frames(2);
    }
}

TEST_F(WaterProps, ABeltBuiltBeforeTheWaterCarriesItWhateverSizeItsDropsAre) {
    // The liquid starts afresh at the first drop's size; the belt built before it must still
    // carry that water.
    dropRadius = 0.09f;
    // Has to come before the pour: the point is a belt that exists before the liquid takes its
    // size from the first drop.
    MakeBelt({0, -0.25f}, {6, 0.5f}, 3);
    Wall({-3.1f, 0.5f}, {0.2f, 2});
    Wall({4.2f, -2.1f}, {2.2f, 0.2f});
    Wall({3.2f, -1.4f}, {0.2f, 1.4f});
    Wall({5.2f, -1.2f}, {0.2f, 2});
    const auto drops = Pour({-2.5f, 1}, {0, -1}, 40);
    Seconds(3.5);
    // Confirms that the liquid really runs at the new radius; otherwise the count below would not
    // test the change of size.
    ASSERT_NEAR(physics.world().Fluid().settings().radius, 0.09f, 1e-6f);
    EXPECT_EQ(CountWhere(drops, [](Vec2 p) { return p.x > 3.3f && p.x < 5.1f && p.y < -0.7f; }),
              40);
}

TEST_F(WaterProps, TheBeltsStudsRideItsTopFaceTheWayItRuns) {
    Belt* belt = MakeBelt({0, 0}, {2, 0.4f}, -1.5f);
    Frames(1);
    std::vector<SceneObject*> studs;
    for (const auto& child : belt->sceneObject()->children()) studs.push_back(child.get());
    ASSERT_EQ(studs.size(), 5u);  // one every 0.4 units of its length
    const float before = studs[2]->transform().localPosition().x;
    for (SceneObject* s : studs) {
        EXPECT_NEAR(s->transform().localPosition().y, 0.1f, 1e-4f);
        EXPECT_GE(s->transform().localPosition().x, -1.0f);
        EXPECT_LE(s->transform().localPosition().x, 1.0f);
    }
    Seconds(0.1);
    // At -1.5 units a second, 0.1 s moves a stud by -0.15. The middle one of the five is followed,
    // and the time is kept short beside the belt's length of 2.
    EXPECT_NEAR(studs[2]->transform().localPosition().x, before - 0.15f, 0.03f);
}

// ---- Booster ----

TEST_F(WaterProps, ABoosterSendsWaterOverAWallItWouldNotClearOtherwise) {
    // A wall 2 high at x 0; the water leaves at 5 units/s up a slope and falls short of it.
    struct Case {
        bool boosted;
        bool overTheWall;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "boosted " << c.boosted);
        // A floor with its top at y 0, the wall to be cleared, and two side walls that keep the
        // water in. The wall's right face is at x 0.15, so the count from x 0.2 takes in what has
        // passed it.
        std::vector<SceneObject*> walls = {Wall({0, -0.5f}, {10, 1}), Wall({0, 1}, {0.3f, 2}),
                                           Wall({-4.9f, 2}, {0.2f, 4}), Wall({4.9f, 2}, {0.2f, 4})};
        // Null in the unboosted case, which is why the clean-up below tests it first.
        Booster* booster = c.boosted ? MakeBooster({-2.5f, 0.7f}, {1, 0.8f}, 65, 16) : nullptr;
        const auto drops = Pour({-2.8f, 0.3f}, {2.5f, 4.3f}, 40);
        Seconds(2);
        const int over = CountWhere(drops, [](Vec2 p) { return p.x > 0.2f; });
        if (c.overTheWall)
            EXPECT_GT(over, 36);
        else
            EXPECT_EQ(over, 0);
        DestroyAll(drops);
        for (SceneObject* w : walls) sluice::Destroy(w);
        if (booster) sluice::Destroy(booster->sceneObject());
        Frames(2);
    }
}

TEST_F(WaterProps, ABoosterTurnsWaterAlongItsDirectionAndNeverSlowsIt) {
    sluice::Physics::SetGravity({0, 0});
    MakeBooster({0, 0}, {4, 4}, 0, 10)->pull = 1000;  // all of the gaps in one step
    struct Case {
        Vec2 in;
        Vec2 out;
    };
    // The part across the push is removed, and the part along it is raised to 10 if lower, even
    // from -4. A drop already at 15 keeps its 15, as the booster's speed is a minimum and not a
    // target.
    for (const Case c : {Case{{0, 3}, {10, 0}}, Case{{-4, -1}, {10, 0}}, Case{{15, 2}, {15, 0}}}) {
        SCOPED_TRACE(testing::Message() << "in " << c.in.x << "," << c.in.y);
        SceneObject* drop = Drop({-0.5f, 0}, c.in);
        // Three frames are 0.05 s, enough for two physics steps of 0.02 s. Even at 15 units a
        // second the drop moves 0.75 at most, from x -0.5 to 0.25, and stays inside the box, which
        // reaches to 2.
        Frames(3);  // a physics step with the drop inside
        const Vec2 v = drop->Get<sluice::Body>()->velocity();
        EXPECT_NEAR(v.x, c.out.x, 0.05f);
        EXPECT_NEAR(v.y, c.out.y, 0.05f);
        sluice::Destroy(drop);
        Frames(1);
    }
}

}  // namespace
}  // namespace mechanics_test
