// Moving and interactive props on the game clock.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../MechanicsTestSupport.h"
#include "level_play/cannon/WaterCreator.h"
#include "level_play/props/AutoDestroy.h"
#include "level_play/props/ButtonTrigger.h"
#include "level_play/props/DragBase.h"
#include "level_play/props/DragMover.h"
#include "level_play/props/DragRotator.h"
#include "level_play/props/MovableObject.h"
#include "level_play/props/PingPongMove.h"
#include "level_play/props/Rotator.h"
#include "level_play/props/ScaleTween.h"
#include "level_play/props/Teleport.h"
#include "level_play/props/TileOffsetMove.h"
#include "level_play/props/TriggerBaseObjectMove.h"
#include "platform/core/Random.h"
#include "platform/ui/Widgets.h"

using namespace game;

namespace mechanics_test {
namespace {

using game::AutoDestroy;
using game::ButtonTrigger;
using game::DragBase;
using game::DragMover;
using game::DragRotator;
using game::MovableObject;
using game::PingPongMove;
using game::Rotator;
using game::ScaleTween;
using game::Teleport;
using game::TileOffsetMove;
using game::TriggerBaseObjectMove;

using sluice::Vec3;

constexpr float kEps = 1e-3f;

class MechProps : public MechanicsTest {
  protected:
    // A dynamic drop on the given layer, with no gravity so its velocity stays as set.
    SceneObject* Drop(int layer, Vec3 at = {0, 0}) {
        return Make("drop", at, nullptr, [&](SceneObject& o) {
            o.layer = layer;
            o.Add<sluice::CircleShape>()->radius = 0.1f;
            o.Add<sluice::Body>()->gravityScale = 0;
        });
    }
    static sluice::Vec2 Velocity(SceneObject* o) { return o->Get<sluice::Body>()->velocity(); }
};

// ---- DragMover ----

class MechDragMovers : public MechProps {
  protected:
    // Positions are given in world space even with a parent. The rail sits at x 1, so the ends at
    // world x -1 and 3 become local -2 and 2, and the mover starts at local 0.
    void SetUp() override {
        rail = Point("rail", {1, 2});
        SceneObject* p1 = Point("p1", {-1, 2}, rail);  // local x -2
        SceneObject* p2 = Point("p2", {3, 2}, rail);   // local x +2
        indicator = Point("indicator", {0, 0});
        // Starts inactive, so finding it active after a press shows that the mover turned it on.
        indicator->Activate(false);
        mover = Make("mover", {1, 2}, rail, [&](SceneObject& o) {
                    auto* box = Box(o, {1, 1});
                    auto* m = o.Add<DragMover>();
                    m->_collider = box;
                    m->p1 = p1;
                    m->p2 = p2;
                    m->_transformer = indicator;
                })->Get<DragMover>();
        Frames(1);
    }
    Vec3 Local() const { return mover->transform().localPosition(); }
    // Measures the length of the difference, so a wrong y or z fails too, although the failure
    // message prints x alone.
    void ExpectLocal(Vec3 want) const {
        EXPECT_NEAR((Local() - want).Length(), 0, kEps) << Local().x;
    }
    SceneObject* rail = nullptr;
    SceneObject* indicator = nullptr;
    DragMover* mover = nullptr;
};

// World x becomes rail x by taking away 1 and is then held between the ends: 2 gives 1, 4.5 gives
// 3.5 and stops at 2, -4.5 gives -5.5 and stops at -2. The finger's y leaves no trace.
TEST_F(MechDragMovers, DraggedBeyondP2StaysAtP2WithLocalYAndZForcedToZero) {
    Press({1, 2});
    EXPECT_TRUE(indicator->activeOwn());
    Move({2, 5});
    ExpectLocal({1, 0, 0});
    Move({4.5f, -3});
    ExpectLocal({2, 0, 0});
    Move({-4.5f, 0});
    ExpectLocal({-2, 0, 0});
    Release({-4.5f, 0});
    EXPECT_FALSE(indicator->activeOwn());
    // A drag still live would bring the mover to local 1 here.
    Move({2, 2});
    ExpectLocal({-2, 0, 0});
}

// The flag is cleared after SetUp has already run a frame, so it must be honoured when the press
// comes. The same press and move would otherwise give local 1.
TEST_F(MechDragMovers, NotInteractableDoesNothing) {
    mover->isInteractable = false;
    Press({1, 2});
    Move({2, 2});
    ExpectLocal({0, 0, 0});
    EXPECT_FALSE(indicator->activeOwn());
}

// The base has no shape here, so the 0.7 has to travel through _dragBase to the material of the
// mover's own collider.
TEST_F(MechDragMovers, CopiesItsBouncinessFromItsDragBase) {
    auto* base = Make("base", {4, 4}, nullptr, [](SceneObject& o) {
                     o.Add<DragBase>()->bounceNess = 0.7f;
                 })->Get<DragBase>();
    auto* second = Make("second", {-3, -3}, nullptr, [&](SceneObject& o) {
                       auto* box = Box(o, {1, 1});
                       auto* m = o.Add<DragMover>();
                       m->_dragBase = base;
                       m->_collider = box;
                   })->Get<DragMover>();
    Frames(1);
    EXPECT_FLOAT_EQ(second->_collider->material.bounciness, 0.7f);
}

// A deflection needs both type 2 and a drop on layer 9. It replaces the velocity with the exit's
// right axis times velocityMultiply, here (0, 1) times 6, so nothing of the incoming (1, -1)
// remains, and it puts the drop on layer 11.
TEST_F(MechProps, DeflectingMoverSendsFreshWaterOutAlongItsExit) {
    struct Case {
        int type;
        int layer;
        bool deflects;
    };
    SceneObject* exit = Point("exit", {0, 0});
    exit->transform().SetRotation(90);  // right axis points up
    // Each refusal differs from the first case in one value. Layer 11 is where a deflected drop
    // ends up, so a drop is not deflected a second time.
    for (const Case c :
         {Case{2, 9, true}, Case{2, 0, false}, Case{2, 11, false}, Case{0, 9, false}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " layer " << c.layer);
        DragMover* m = Make("deflector", {0, 0}, nullptr, [&](SceneObject& o) {
                           auto* d = o.Add<DragMover>();
                           d->type = c.type;
                           d->wayOut = exit;
                           d->velocityMultiply = 6;
                       })->Get<DragMover>();
        SceneObject* drop = Drop(c.layer, {3, 3});
        drop->Get<sluice::Body>()->SetVelocity({1, -1});
        m->OnTriggerEntered(*drop->Get<sluice::Shape>());
        if (c.deflects) {
            EXPECT_EQ(drop->layer, 11);
            EXPECT_NEAR(Velocity(drop).x, 0, kEps);
            EXPECT_NEAR(Velocity(drop).y, 6, kEps);
        } else {
            EXPECT_EQ(drop->layer, c.layer);
            EXPECT_NEAR(Velocity(drop).x, 1, kEps);
        }
        sluice::Destroy(m->sceneObject());
        sluice::Destroy(drop);
        Frames(1);
    }
}

// ---- DragRotator ----

TEST_F(MechProps, DragRotatorGivesItsBouncinessAndShowsItsIndicatorWhileHeld) {
    SceneObject* indicator = Point("indicator", {0, 0});
    auto* rot = Make("wheel", {2, 0}, nullptr, [&](SceneObject& o) {
                    Box(o, {1, 1});
                    auto* r = o.Add<DragRotator>();
                    // The rotator holds its bounciness itself, unlike the mover, which takes it
                    // from a DragBase.
                    r->bounciness = 0.5f;
                    r->_transformer = indicator;
                })->Get<DragRotator>();
    Frames(1);
    EXPECT_FLOAT_EQ(rot->sceneObject()->Get<sluice::Shape>()->material.bounciness, 0.5f);
    // The press lands 0.4 right of the centre, inside the box whose half width is 0.5. Holding it
    // there shows that turning comes from a change in the finger's direction, not from where it
    // touches.
    Press({2.4f, 0});
    Frames(9);
    EXPECT_NEAR(rot->transform().rotation(), 0, kEps) << "a finger held still turns nothing";
    EXPECT_TRUE(indicator->activeOwn());
    Release({2.4f, 0});
    Frames(1);
    EXPECT_FALSE(indicator->activeOwn());
    EXPECT_EQ(rot->transform().position(), (Vec3{2, 0}));
}

// One path of the finger round the prop. The expected turn is the sum of the steps times rotSpeed
// and is not wrapped, so a full circle back to the starting direction still counts as 360 degrees
// before scaling.
struct SwingCase {
    const char* name;
    std::vector<float> fingerDeg;  // the finger's direction from the prop, frame by frame
    float rotSpeed;
    float turned;  // degrees, anticlockwise
};
// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failing
// case would be shown as the raw bytes of the struct.
void PrintTo(const SwingCase& c, std::ostream* os) {
    *os << c.name;
}

class DragRotatorSwing : public MechProps, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(DragRotatorSwing, TurnsWithTheFingerAroundIt) {
    const SwingCase c = GetParam();
    auto* rot = Make("plank", {2, 0}, nullptr, [&](SceneObject& o) {
                    Box(o, {1, 1});
                    o.Add<DragRotator>()->rotSpeed = c.rotSpeed;
                })->Get<DragRotator>();
    Frames(1);
    // Gives a point 0.4 from the prop's centre at (2, 0), so 90 degrees is (2, 0.4). That circle
    // fits inside the unit box however the box is turned, so the press lands on the prop.
    auto finger = [](float deg) {
        const float r = deg * sluice::kDegToRad;
        return Vec3{2 + 0.4f * std::cos(r), 0.4f * std::sin(r)};
    };
    Press(finger(c.fingerDeg.front()));
    // The first angle was the press, so the moves start at the second. No step in the cases
    // exceeds 90 degrees, which leaves no doubt which way round the finger went.
    for (std::size_t i = 1; i < c.fingerDeg.size(); ++i) Move(finger(c.fingerDeg[i]));
    Release(finger(c.fingerDeg.back()));
    // This point lies at 45 degrees, where no case ends, so a drag still in progress would show as
    // extra turning.
    Move({2.4f, 0.4f});  // after the release the finger no longer turns it
    Frames(2);
    EXPECT_NEAR(rot->transform().rotation(), c.turned, 0.05f);
}

// At half speed four steps of -90 give -360 times 0.5, or -180; back and forth gives 60 - 40 = 20.
// The last argument names each case, and GoogleTest wants letters, digits or underscores there, so
// the names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Swings, DragRotatorSwing,
    ::testing::Values(SwingCase{"AnticlockwiseQuarter", {0, 45, 90}, 1, 90},
                      SwingCase{"ClockwiseQuarter", {0, -45, -90}, 1, -90},
                      SwingCase{
                          "ClockwiseFullTurnAtHalfSpeed", {0, -90, -180, -270, -360}, 0.5f, -180},
                      SwingCase{"BackAndForth", {0, 60, 20}, 1, 20}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Rotator ----

TEST_F(MechProps, RotatorFirstReversesAfterFourSecondsThenEveryFourToSixSeconds) {
    auto* r = Make("fan", {0, 0}, nullptr, [](SceneObject& o) {
                  auto* rot = o.Add<Rotator>();
                  rot->rotationSpeed = 1;
                  // With 3 here, the gaps after the first flip are expected to be 4 seconds plus
                  // an extra of up to 2.
                  rot->randomRotChangeTimer = 3;
              })->Get<Rotator>();
    std::vector<double> flips;
    float sign = 1;
    // A minute at 60 frames a second, advanced singly so that a flip is timed to within a frame,
    // about 0.017 s. With 6 seconds at most between flips it yields ten or more, well over the six
    // required below.
    for (int f = 0; f < 60 * 60; ++f) {
        Frames(1);
        if (r->rotationSpeed != sign) {
            sign = r->rotationSpeed;
            flips.push_back(Now());
        }
    }
    ASSERT_GE(flips.size(), 6u);
    EXPECT_NEAR(flips[0], 4, 0.03);
    std::set<long> gaps;
    for (std::size_t i = 1; i < flips.size(); ++i) {
        const double gap = flips[i] - flips[i - 1];
        EXPECT_GT(gap, 3.97);
        EXPECT_LT(gap, 6.03);
        // Rounding to whole seconds leaves 4, 5 or 6, so a jitter of one frame around a steady 4
        // does not pass as variation.
        gaps.insert(std::lround(gap));
    }
    EXPECT_GT(gaps.size(), 1u) << "the extra delay should vary";
}

// The angle is 50 times the speed times the time left after the delay: 50 * 2 * 2 = 200, or 100
// with a delay of one second. One frame turns it by about 1.7 degrees, which the tolerance of 2
// covers. With gameDepended set it stays at 0 here.
TEST_F(MechProps, RotatorTurnsFiftyTimesItsSpeedInDegreesPerSecondAfterItsDelay) {
    struct Case {
        bool gameDepended;
        float beginDelay;
        float expectedAfterTwoSeconds;
    };
    for (const Case c : {Case{false, 0, 200}, Case{false, 1, 100}, Case{true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.gameDepended << " " << c.beginDelay);
        auto* r = Make("fan", {0, 0}, nullptr, [&](SceneObject& o) {
                      auto* rot = o.Add<Rotator>();
                      rot->rotationSpeed = 2;
                      rot->gameDepended = c.gameDepended;
                      rot->beginDelay = c.beginDelay;
                  })->Get<Rotator>();
        Seconds(2);
        EXPECT_NEAR(r->transform().localRotation(), c.expectedAfterTwoSeconds, 2);
        sluice::Destroy(r->sceneObject());
        Frames(1);
    }
}

// ---- PingPongMove, TriggerBaseObjectMove, ButtonTrigger ----

TEST_F(MechProps, PingPongBetweenPointsWaitsItsDelayBeforeEachLeg) {
    SceneObject* a = Point("a", {0, 0});
    SceneObject* b = Point("b", {4, 0});
    auto* mover = Make("platform", {0, 0}, nullptr, [&](SceneObject& o) {
                      auto* p = o.Add<PingPongMove>();
                      p->withinPoints = true;
                      p->pnt1 = a;
                      p->pnt2 = b;
                      // A leg takes 1 s after a wait of 0.5 s, so the platform reaches b at 1.5 s,
                      // leaves at 2, is back at a at 3 and leaves again at 3.5. The last check, at
                      // 4.1 s, finds it near x 2.4.
                      p->duration = 1;
                      p->delay = 0.5f;
                  })->Get<PingPongMove>();
    auto x = [&] { return mover->transform().position().x; };
    Seconds(0.45);
    EXPECT_NEAR(x(), 0, kEps);
    Seconds(0.55);  // 1.0: halfway through the first leg, linear
    EXPECT_NEAR(x(), 2, 0.1f);
    Seconds(0.6);  // 1.6: waiting at b
    EXPECT_NEAR(x(), 4, kEps);
    Seconds(0.9);  // 2.5: halfway back
    EXPECT_NEAR(x(), 2, 0.1f);
    Seconds(0.6);  // 3.1: back at a, waiting again
    EXPECT_NEAR(x(), 0, kEps);
    Seconds(1);  // 4.1: on its way out again
    EXPECT_GT(x(), 1);
}

// endVal is an x coordinate, not a distance: from 1 the platform goes to -3, passing -1 after half
// of the 2 s. As a distance it would have ended at -2. The way back takes another 2 s.
TEST_F(MechProps, PingPongAlongXYoyosBetweenStartAndEndValue) {
    auto* mover = Make("platform", {1, 3}, nullptr, [](SceneObject& o) {
                      auto* p = o.Add<PingPongMove>();
                      p->endVal = -3;
                      p->duration = 2;
                  })->Get<PingPongMove>();
    Seconds(1);
    EXPECT_NEAR(mover->transform().position().x, -1, 0.1f);
    Seconds(1);
    EXPECT_NEAR(mover->transform().position().x, -3, 0.05f);
    Seconds(2);
    EXPECT_NEAR(mover->transform().position().x, 1, 0.05f);
    EXPECT_FLOAT_EQ(mover->transform().position().y, 3);
}

TEST_F(MechProps, ButtonTriggerReactsOnlyToItsOwnObject) {
    SceneObject* goal = Point("goal", {0, 5});
    auto* door = Make("door", {0, 0}, nullptr, [&](SceneObject& o) {
                     auto* t = o.Add<TriggerBaseObjectMove>();
                     t->pnt = goal;
                     t->duration = 1;
                     t->delay = 0.5f;
                 })->Get<TriggerBaseObjectMove>();
    auto* cannon = Make("cannon", {-4, -8}, nullptr, [](SceneObject& o) {
                       o.Add<WaterCreator>();
                   })->Get<WaterCreator>();
    SceneObject* ball = Drop(0, {3, 3});
    SceneObject* stranger = Drop(0, {-3, 3});
    auto* button = Make("button", {0, -3}, nullptr, [&](SceneObject& o) {
                       auto* b = o.Add<ButtonTrigger>();
                       b->objectToRespond = door;
                       b->objectTrigger = ball;
                       b->_waterGen = cannon;
                   })->Get<ButtonTrigger>();
    const float before = cannon->pour.velocityFactor;
    button->OnTriggerEntered(*stranger->Get<sluice::Shape>());
    // Longer than the door's delay and move together, 1.5 s, so a move set off by the stranger
    // would be visible by now.
    Seconds(2);
    EXPECT_EQ(door->transform().position(), (Vec3{0, 0}));
    EXPECT_FLOAT_EQ(cannon->pour.velocityFactor, before);

    button->OnTriggerEntered(*ball->Get<sluice::Shape>());
    // The cannon changes at the moment of entry, while the door still waits out its delay.
    EXPECT_FLOAT_EQ(cannon->pour.velocityFactor, 25);
    Seconds(1);  // delay 0.5 s, then half of the 1 s move
    EXPECT_NEAR(door->transform().position().y, 2.5f, 0.1f);
    Seconds(0.6);
    EXPECT_NEAR(door->transform().position().y, 5, kEps);
}

// The ball moves left at 6 units a second and touches the box when its centre reaches x 0.6, after
// 2.4 / 6 = 0.4 s, which leaves ample time for the door's 0.1 s move. The button is given no
// cannon here and must work without one.
TEST_F(MechProps, ButtonTriggerFiresFromARealContact) {
    SceneObject* goal = Point("goal", {0, 5});
    auto* door = Make("door", {0, 0}, nullptr, [&](SceneObject& o) {
                     auto* t = o.Add<TriggerBaseObjectMove>();
                     t->pnt = goal;
                     t->duration = 0.1f;
                 })->Get<TriggerBaseObjectMove>();
    SceneObject* ball = Drop(0, {3, -2});
    ball->Get<sluice::Body>()->SetVelocity({-6, 0});
    Make("button", {0, -2}, nullptr, [&](SceneObject& o) {
        Box(o, {1, 1})->isTrigger = true;
        auto* b = o.Add<ButtonTrigger>();
        b->objectToRespond = door;
        b->objectTrigger = ball;
    });
    Seconds(1.5);
    EXPECT_NEAR(door->transform().position().y, 5, kEps);
}

// ---- Teleport ----

struct TeleportCase {
    int type;
    float maxSideways;  // the random part along the exit's up axis lies within +-this
};
class MechTeleports : public MechProps, public ::testing::WithParamInterface<TeleportCase> {};

// The exit is not rotated, so its right axis puts the launch speed on x and the random part on y.
// The 5 is the default of velocityMultiply, which this test leaves alone. The drop's own velocity
// is replaced, not added to.
TEST_P(MechTeleports, RelaunchesFreshWaterFromTheExitAtFiveUnitsASecondPlusARandomSidewaysPart) {
    const TeleportCase c = GetParam();
    SceneObject* exit = Point("exit", {2, 6});
    auto* port = Make("teleport", {0, 0}, nullptr, [&](SceneObject& o) {
                     auto* t = o.Add<Teleport>();
                     t->wayOut = exit;
                     t->type = c.type;
                 })->Get<Teleport>();
    std::set<float> sideways;
    for (int i = 0; i < 40; ++i) {
        SceneObject* drop = Drop(9, {0, 0});
        drop->Get<sluice::Body>()->SetVelocity({0, -3});
        port->OnTriggerEntered(*drop->Get<sluice::Shape>());
        EXPECT_EQ(drop->transform().position(), (Vec3{2, 6}));
        EXPECT_FLOAT_EQ(Velocity(drop).x, 5);
        EXPECT_LE(std::fabs(Velocity(drop).y), c.maxSideways);
        sideways.insert(Velocity(drop).y);
        sluice::Destroy(drop);
    }
    EXPECT_GT(sideways.size(), 30u) << "each drop draws its own sideways part";
    // The limit above caps the spread; this makes sure the range is used. If the draws are even,
    // all forty fall within 80% of the limit with a chance of 0.8 to the power 40, about 1 in
    // 7500. It also tells the types apart: type 1 must pass 1.6, type 2 must stay within 1.
    float widest = 0;
    for (float s : sideways) widest = std::max(widest, std::fabs(s));
    EXPECT_GT(widest, c.maxSideways * 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Types, MechTeleports,
                         ::testing::Values(TeleportCase{1, 2}, TeleportCase{2, 1}),
                         [](const auto& p) { return "Type" + std::to_string(p.param.type); });

// Turning the exit by 180 degrees must turn the launch to x -7, which shows that the exit's own
// axis gives the direction and velocityMultiply the speed.
TEST_F(MechProps, TeleportFollowsARotatedExitAndLeavesOtherWaterAlone) {
    SceneObject* exit = Point("exit", {-2, 1});
    exit->transform().SetRotation(180);  // right axis points left
    auto* port = Make("teleport", {0, 0}, nullptr, [&](SceneObject& o) {
                     auto* t = o.Add<Teleport>();
                     t->wayOut = exit;
                     t->type = 1;
                     t->velocityMultiply = 7;
                 })->Get<Teleport>();
    SceneObject* fresh = Drop(9, {0, 0});
    port->OnTriggerEntered(*fresh->Get<sluice::Shape>());
    EXPECT_NEAR(Velocity(fresh).x, -7, kEps);

    // Layer 11 is what a deflecting mover gives to water it has sent on. The teleport must leave
    // such a drop's place and speed as they were.
    SceneObject* counted = Drop(11, {0, 0});
    counted->Get<sluice::Body>()->SetVelocity({0, -3});
    port->OnTriggerEntered(*counted->Get<sluice::Shape>());
    EXPECT_EQ(counted->transform().position(), (Vec3{0, 0}));
    EXPECT_FLOAT_EQ(Velocity(counted).y, -3);
}

// Type 0 still moves the drop to the exit, so the type decides the velocity it leaves with and not
// whether it is carried over.
TEST_F(MechProps, TeleportOfAnotherTypeKeepsOnlyWhatTheForwardAxisPasses) {
    SceneObject* exit = Point("exit", {-2, 1});
    auto* port = Make("teleport", {0, 0}, nullptr, [&](SceneObject& o) {
                     auto* t = o.Add<Teleport>();
                     t->wayOut = exit;
                     t->type = 0;
                 })->Get<Teleport>();
    SceneObject* drop = Drop(9, {0, 0});
    drop->Get<sluice::Body>()->SetVelocity({3, -3});
    port->OnTriggerEntered(*drop->Get<sluice::Shape>());
    EXPECT_EQ(drop->transform().position(), (Vec3{-2, 1}));
    // The forward axis is the view axis, so nothing of the plane velocity passes.
    EXPECT_FLOAT_EQ(Velocity(drop).x, 0);
    EXPECT_FLOAT_EQ(Velocity(drop).y, 0);
}

// ---- MovableObject, TileOffsetMove, AutoDestroy, ScaleTween ----

TEST_F(MechProps, MovableObjectLocksOnlyOnAStoneOutline) {
    struct Case {
        const char* name;
        bool locks;
    };
    // The name alone decides, as the other object is the same box in each case. It may carry a
    // suffix such as (3), but Stone without the outline is not enough.
    for (const Case c :
         {Case{"Stone outline (3)", true}, Case{"Stone", false}, Case{"wall", false}}) {
        SCOPED_TRACE(c.name);
        auto* prop = Make("crate", {0, 0}, nullptr, [](SceneObject& o) {
                         o.Add<sluice::Body>();
                         o.Add<MovableObject>();
                     })->Get<MovableObject>();
        SceneObject* other = Make(c.name, {5, 5}, nullptr, [](SceneObject& o) { Box(o, {1, 1}); });
        prop->OnTriggerEntered(*other->Get<sluice::Shape>());
        Frames(1);
        auto* body = prop->sceneObject()->Get<sluice::Body>();
        EXPECT_EQ(body->lockX && body->lockY && body->fixedRotation, c.locks);
        sluice::Destroy(prop->sceneObject());
        sluice::Destroy(other);
        Frames(1);
    }
}

TEST_F(MechProps, TileOffsetScrollsWithGameTime) {
    auto* sprite = Make("belt", {0, 0}, nullptr, [](SceneObject& o) {
                       o.Add<sluice::SpriteView>();
                       o.Add<TileOffsetMove>()->speed = 0.5f;
                   })->Get<sluice::SpriteView>();
    // 0.5 a second over 2 s gives 1. One frame adds 0.5 / 60, about 0.008, which is why 0.01 is
    // allowed.
    Seconds(2);
    EXPECT_NEAR(sprite->textureOffset.x, 1, 0.01f);
    EXPECT_FLOAT_EQ(sprite->textureOffset.y, 0);
}

TEST_F(MechProps, AutoDestroyRemovesItsObjectAfterItsDuration) {
    // The Ref turns false once its object is destroyed, which a raw pointer could not show. The
    // checks fall at 1.9 and 2.1 s, either side of the duration.
    sluice::Ref<SceneObject> puff =
        Make("puff", {0, 0}, nullptr, [](SceneObject& o) { o.Add<AutoDestroy>()->duration = 2; });
    Seconds(1.9);
    EXPECT_TRUE(puff);
    Seconds(0.2);
    EXPECT_FALSE(puff);
}

TEST_F(MechProps, ScaleTweenPulsesUnlessItsButtonIsNotInteractable) {
    SceneObject* pulsing = Make("pulse", {0, 0}, nullptr, [](SceneObject& o) {
        o.Add<sluice::Button>();
        auto* s = o.Add<ScaleTween>();
        s->endScale = 1.5f;
        s->duration = 1;
    });
    SceneObject* still = Make("still", {0, 0}, nullptr, [](SceneObject& o) {
        o.Add<sluice::Button>()->interactable = false;
        o.Add<ScaleTween>();
    });
    // Each leg lasts 1 s, so the checks at 1.02, 2.02 and 3.02 s come just after the turning
    // points at scale 1.5, 1 and 1.5.
    Seconds(1.02);
    EXPECT_NEAR(pulsing->transform().localScale().x, 1.5f, 0.02f);
    Seconds(1);
    EXPECT_NEAR(pulsing->transform().localScale().x, 1, 0.02f);
    Seconds(1);
    EXPECT_NEAR(pulsing->transform().localScale().x, 1.5f, 0.02f);
    EXPECT_EQ(still->transform().localScale(), Vec3::One());
}

}  // namespace
}  // namespace mechanics_test
