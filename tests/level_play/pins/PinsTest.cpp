// Tap pins, drag pins, sliders and path movers, driven by the pointer on the game clock.
#include <gtest/gtest.h>

#include <vector>

#include "../MechanicsTestSupport.h"
#include "level_play/pins/PinPathMover.h"
#include "level_play/pins/PinPuller.h"
#include "level_play/pins/PinSlider.h"

namespace mechanics_test {
namespace {

using game::PinPathMover;
using game::PinPuller;
using game::PinSlider;
using game::pinType;

using sluice::Vec3;

// Positions are built up from float steps over many frames, so they are compared within a
// thousandth of a unit.
constexpr float kEps = 1e-3f;

class MechPins : public MechanicsTest {
  protected:
    // A 1 x 1 tap pin tagged "Pin" at `at`, heading for `target` when pulled.
    PinPuller* TapPin(Vec3 at, Vec3 target, const char* tag = "Pin") {
        // Each pin gets a target object of its own, so several pins can share a scene. The tag is
        // a parameter so that a test can also build a pin that taps must not move.
        SceneObject* goal = Point("target", target);
        PinPuller* pin = nullptr;
        Make("pin", at, nullptr, [&](SceneObject& o) {
            o.tag = tag;
            Box(o, {1, 1});
            pin = o.Add<PinPuller>();
            pin->targetPoint = goal;
        });
        return pin;
    }
    static Vec3 Pos(const PinPuller* p) { return p->transform().position(); }
};

TEST_F(MechPins, TapSendsThePinToItsTargetAndASecondTapSendsItBack) {
    PinPuller* pin = TapPin({0, 0}, {3, 0});
    Frames(1);
    Tap({0, 0});
    // At 25 units a second the 3 units take 0.12 s, so the pin has long stopped at its target by
    // now.
    Seconds(0.5);
    EXPECT_NEAR(Pos(pin).x, 3, kEps);

    // The tap aims at where the pin is now, since its box has moved with it. Two frames of travel
    // are expected by the time Tap returns: 2 * 25 / 60 is about 0.83, which puts x near 2.17.
    Tap(Pos(pin));
    // 25 units a second, from the frame of the press on.
    EXPECT_NEAR(Pos(pin).x, 3 - 2 * 25 / 60.0f, kEps);
    // The remaining 2.17 units need about 0.09 s.
    Seconds(0.3);
    EXPECT_NEAR(Pos(pin).x, 0, kEps);
}

TEST_F(MechPins, TapsAreIgnoredWithoutThePinTagOrWhilePlayIsInactive) {
    PinPuller* untagged = TapPin({-2, 0}, {-2, 3}, "Untagged");
    PinPuller* tagged = TapPin({2, 0}, {2, 3});
    Frames(1);
    // The tagged pin is tapped while play is paused, so the pause is the one thing holding it
    // back. The untagged pin is tapped below with play active, so there it is the tag.
    game::GameManager::play.gameActive = false;
    Tap({2, 0});
    Seconds(0.3);
    EXPECT_FALSE(tagged->pinTriggered);

    game::GameManager::play.gameActive = true;
    Tap({-2, 0});
    Seconds(0.3);
    EXPECT_FALSE(untagged->pinTriggered);
    EXPECT_NEAR(Pos(untagged).y, 0, kEps);
}

TEST_F(MechPins, PullingAPinPullsItsLinkAndMovesTheCarrier) {
    // Only this pin is tapped. The linked pin's box at x = 3 is out of reach of that tap, so its
    // movement has to come from linkPin.
    PinPuller* pin = TapPin({0, 0}, {0, 4});
    PinPuller* linked = TapPin({3, 0}, {3, -2});
    SceneObject* carrier = Point("carrier", {-3, 0});
    SceneObject* carrierGoal = Point("carrier goal", {-3, 5});
    pin->linkPin = linked;
    pin->carrier = carrier;
    pin->carrierTargetPoint = carrierGoal;
    Frames(1);
    Tap({0, 0});
    Seconds(0.5);
    EXPECT_NEAR(Pos(pin).y, 4, kEps);
    EXPECT_NEAR(Pos(linked).y, -2, kEps);
    EXPECT_NEAR(carrier->transform().position().y, 5, kEps);
}

TEST_F(MechPins, AFrozenPinGoesWhereItsFreezerSaysAndIgnoresTaps) {
    // A freezer can send the other pin either to its target at y = 3 or back to its origin at y =
    // 0, depending on freezPinToOrigin.
    struct Case {
        bool toOrigin;
        float expectedY;
    };
    for (const Case c : {Case{false, 3}, Case{true, 0}}) {
        SCOPED_TRACE(c.toOrigin ? "frozen at origin" : "frozen at target");
        PinPuller* pin = TapPin({-2, 0}, {-2, -3});
        PinPuller* other = TapPin({2, 0}, {2, 3});
        pin->pinToFreez = other;
        pin->freezPinToOrigin = c.toOrigin;
        Frames(1);
        // Only the freezer is tapped; the other pin has to react through pinToFreez.
        Tap({-2, 0});
        Seconds(0.5);
        EXPECT_TRUE(other->isPinFreezed);
        EXPECT_NEAR(Pos(other).y, c.expectedY, kEps);

        // A pin that still took taps would cross its 3 units in 0.12 s, so the half second that
        // follows would show it at the other end.
        Tap(Pos(other));
        Seconds(0.5);
        EXPECT_NEAR(Pos(other).y, c.expectedY, kEps);
        // Both pins are removed and a frame is run before the next round builds at the same spots,
        // so its taps meet only its own pins.
        sluice::Destroy(pin->sceneObject());
        sluice::Destroy(other->sceneObject());
        Frames(1);
    }
}

// Helpers for pins of type dragger, which follow the finger between two points instead of
// travelling on a tap.
class MechDragPins : public MechanicsTest {
  protected:
    // A drag pin at `at` that travels from dragOrig to dragEnd; its target point says which
    // way it reads the finger.
    PinPuller* DragPin(Vec3 at, Vec3 orig, Vec3 end, Vec3 target, bool crossMove = false) {
        // The target is separate from the end because the two do different work: orig and end
        // bound the travel, while a target whose x differs from the pin's makes the pin horizontal
        // and one with the same x makes it vertical.
        SceneObject* o = Point("orig", orig);
        SceneObject* e = Point("end", end);
        SceneObject* t = Point("target", target);
        PinPuller* pin = nullptr;
        Make("drag pin", at, nullptr, [&](SceneObject& g) {
            g.tag = "Pin";
            Box(g, {0.6f, 0.6f});
            pin = g.Add<PinPuller>();
            pin->_pinType = pinType::dragger;
            pin->dragOrig = o;
            pin->dragEnd = e;
            pin->targetPoint = t;
            pin->isCrossMove = crossMove;
        });
        // Unlike TapPin, this helper runs a frame itself, so the pin can be pressed as soon as it
        // returns.
        Frames(1);
        return pin;
    }
    // Starts at a world position but takes the offset in screen pixels. The finger is left down,
    // so a test that needs the drag to end must release it itself.
    void Drag(Vec3 from, Vec2 pixels) {
        const Vec2 start = Screen(from);
        PressScreen(start);
        MoveScreen(start + pixels);
    }
};

TEST_F(MechDragPins, HorizontalPinMovesThreeHundredthsOfAUnitPerPixelClampedToItsEnds) {
    struct Case {
        float pixels;
        float expectedX;
    };
    // At 0.03 units per pixel, 100 pixels give 3 and 40 give 1.2. 400 pixels would give 12 and
    // stop at the end, 5; -50 would give -1.5 and stop at the origin, 0.
    for (const Case c : {Case{100, 3}, Case{40, 1.2f}, Case{400, 5}, Case{-50, 0}}) {
        SCOPED_TRACE(c.pixels);
        PinPuller* pin = DragPin({0, 2}, {0, 2}, {5, 2}, {5, 2});
        Drag({0, 2}, {c.pixels, 0});
        EXPECT_NEAR(pin->transform().position().x, c.expectedX, kEps);
        EXPECT_NEAR(pin->transform().position().y, 2, kEps);
        // The finger must come up before the next round, which begins with a press of its own.
        ReleaseScreen(Screen({0, 2}) + Vec2{c.pixels, 0});
        sluice::Destroy(pin->sceneObject());
        Frames(1);
    }
}

// A drag pin follows the finger whichever way its end lies; the screen pixels of the drag
// are the reference canvas's (1080 x 1920) here.
struct FollowCase {
    const char* name;
    Vec3 end;                // the pin starts at the origin, which is also dragOrig
    Vec3 target;             // differs in x from the pin for a horizontal pin
    Vec2 finger;             // reference pixels
    Vec3 reached;            // where the pin is then
    bool crossMove = false;  // bounds given low first in y (an end above)
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class DragPinFollows : public MechDragPins, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(DragPinFollows, TheFinger) {
    const FollowCase c = GetParam();
    // The pin always starts on dragOrig, so the distance reached equals the finger's movement
    // times the scale, after clamping.
    PinPuller* pin = DragPin({0, 0}, {0, 0}, c.end, c.target, c.crossMove);
    Drag({0, 0}, c.finger);
    EXPECT_NEAR(pin->transform().position().x, c.reached.x, kEps);
    EXPECT_NEAR(pin->transform().position().y, c.reached.y, kEps);
}

// For vertical pins a finger movement of -2 gives -1.6 when the end lies below. With the end
// above, the same movement is held at 0, the origin, and 20 pixels up would give 16 but stop at 4.
INSTANTIATE_TEST_SUITE_P(
    Ends, DragPinFollows,
    ::testing::Values(
        // Vertical pins move 0.8 units per pixel, clamped to their end.
        FollowCase{"EndBelowFingerDown", {0, -4}, {0, 3}, {0, -2}, {0, -1.6f}},
        FollowCase{"EndAboveFingerUp", {0, 4}, {0, 3}, {0, 2}, {0, 1.6f}, true},
        FollowCase{"EndAboveFingerDownStays", {0, 4}, {0, 3}, {0, -2}, {0, 0}, true},
        FollowCase{"EndAboveFarUpStopsAtTheEnd", {0, 4}, {0, 3}, {0, 20}, {0, 4}, true},
        // Horizontal pins move 0.03 units per pixel.
        FollowCase{"EndRightFingerRight", {5, 0}, {5, 0}, {100, 0}, {3, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MechDragPins, DragsAreMeasuredOnTheReferenceCanvasWhateverTheScreen) {
    engine.SetScreenSize(540, 960);  // the window: half the reference canvas
    PinPuller* pin = DragPin({0, 0}, {0, 0}, {5, 0}, {5, 0});
    // The end at x = 5 leaves room beyond the expected 3, so clamping cannot hide a wrong scale:
    // unconverted window pixels would give 1.5.
    Drag({0, 0}, {50, 0});  // 50 window pixels are 100 reference pixels
    EXPECT_NEAR(pin->transform().position().x, 3, kEps);
}

TEST_F(MechDragPins, APressOffThePinDoesNotDragIt) {
    PinPuller* pin = DragPin({0, 2}, {0, 2}, {5, 2}, {5, 2});
    // The press is well outside the 0.6 wide box around (0, 2). Had it grabbed the pin, 100 pixels
    // would have moved it 3 units.
    Drag({-3, -3}, {100, 0});
    EXPECT_FALSE(pin->dragStarted);
    EXPECT_NEAR(pin->transform().position().x, 0, kEps);
}

TEST_F(MechDragPins, ReleaseEndsTheDrag) {
    PinPuller* pin = DragPin({0, 2}, {0, 2}, {5, 2}, {5, 2});
    Drag({0, 2}, {100, 0});
    ReleaseScreen(Screen({0, 2}) + Vec2{100, 0});
    EXPECT_FALSE(pin->dragStarted);
    // If the drag were still alive, a finger 200 pixels left of the start would pull the pin back
    // to x = 0.
    MoveScreen(Screen({0, 2}) + Vec2{-200, 0});
    EXPECT_NEAR(pin->transform().position().x, 3, kEps);
}

TEST_F(MechDragPins, SliderWorksInItsParentsFrameAndClampsOnlyLocalX) {
    // The rail's offset of (2, 1) makes local and world positions differ: the ends at world x 1
    // and 3 are local -1 and +1, and the slider starts at local 0. Code that mixed the two frames
    // would miss the values below.
    SceneObject* parent = Point("rail", {2, 1});
    SceneObject* orig = Point("orig", {1, 1}, parent);  // local -1
    SceneObject* end = Point("end", {3, 1}, parent);    // local +1
    SceneObject* target = Point("target", {3, 1});
    PinSlider* slider = nullptr;
    Make("slider", {2, 1}, parent, [&](SceneObject& g) {
        g.tag = "Pin";
        Box(g, {0.6f, 0.6f});
        slider = g.Add<PinSlider>();
        slider->dragOrig = orig;
        slider->dragEnd = end;
        slider->targetPoint = target;
    });
    Frames(1);
    const Vec2 start = Screen({2, 1});
    PressScreen(start);
    // Horizontal: 0.15 along the rail per pixel the finger moves left.
    MoveScreen(start + Vec2{-4, 0});
    // Four pixels to the left times 0.15 gives +0.6, so the slider runs against the finger.
    EXPECT_NEAR(slider->transform().localPosition().x, 0.6f, kEps);
    // Measured from the press, 100 pixels would give 15, which is clamped to the end at local +1.
    MoveScreen(start + Vec2{-100, 0});
    EXPECT_NEAR(slider->transform().localPosition().x, 1, kEps);
    EXPECT_NEAR(slider->transform().localPosition().y, 0, kEps);
}

class MechPathMovers : public MechanicsTest {
  protected:
    // Index of the path point the object is at, or -1 between points.
    static int At(const PinPathMover& m) {
        // The 0.1 radius is wider than the 0.05 step of a frame, so a point cannot be passed
        // unnoticed, and far smaller than the spacing of the points, so no two match at once.
        const Vec3 p = m.pathMoveObj->transform().position();
        for (std::size_t i = 0; i < m.path.size(); ++i)
            if ((p - m.path[i]).Length() < 0.1f) return static_cast<int>(i);
        return -1;
    }
    PinPathMover* Mover(bool triggered) {
        PinPathMover* mover = nullptr;
        // The children are made before the component because the path is taken from them. The
        // moved object is one of those children too, and pathMoveObj is set before construction
        // ends so that it can be told apart from the points.
        SceneObject* holder = Make("path", {0, 0});
        SceneObject* moved = Point("moved", {0, 0}, holder);
        Point("p0", {0, 0}, holder);
        Point("p1", {1, 0}, holder);
        Point("p2", {1, 1}, holder);
        engine.BeginConstruction();
        mover = holder->Add<PinPathMover>();
        mover->pathMoveObj = moved;
        mover->pinTriggered = triggered;
        engine.EndConstruction();
        return mover;
    }
};

TEST_F(MechPathMovers, ThreePointPathShuttlesZeroOneTwoOneZeroOne) {
    PinPathMover* mover = Mover(true);
    std::vector<int> visits;
    // A leg of 1 unit takes about 20 frames, so the five legs need about 100. The limit of 400
    // makes a stuck mover fail the test instead of looping forever.
    for (int f = 0; f < 400 && visits.size() < 6; ++f) {
        Frames(1);
        const int at = At(*mover);
        // The object is near a point for several frames in a row. Only a change of point is
        // recorded, and the frames between points (-1) are skipped.
        if (at >= 0 && (visits.empty() || visits.back() != at)) visits.push_back(at);
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 1, 0, 1}));
}

TEST_F(MechPathMovers, PathComesFromTheChildrenWithoutTheMovedObject) {
    PinPathMover* mover = Mover(true);
    Frames(1);
    // Four children went in, so a size of 3 shows that the moved object was left out. It also
    // guards the index on the next line.
    ASSERT_EQ(mover->path.size(), 3u);
    EXPECT_EQ(mover->path[2], (Vec3{1, 1, 0}));
}

TEST_F(MechPathMovers, WaitsUntilPulledAndWhilePlayIsInactive) {
    PinPathMover* mover = Mover(false);
    Frames(60);
    EXPECT_EQ(mover->pathMoveObj->transform().position(), (Vec3{0, 0, 0}));

    // The pull comes while play is inactive and is not repeated afterwards, so it has to be
    // remembered until play resumes.
    mover->PinPulled();
    game::GameManager::play.gameActive = false;
    Frames(60);
    EXPECT_EQ(mover->pathMoveObj->transform().position(), (Vec3{0, 0, 0}));

    game::GameManager::play.gameActive = true;
    Frames(10);  // 0.05 a frame
    // Accepts x from 0.39 to 0.51, which covers ten steps of 0.05 as well as nine, in case the
    // first frame does not move the object.
    EXPECT_NEAR(mover->pathMoveObj->transform().position().x, 0.5f - 0.05f, 0.06f);
}

TEST_F(MechPathMovers, OrientationTurnsTheObjectTowardItsTravel) {
    PinPathMover* mover = Mover(true);
    mover->pathOrientation = true;
    // 40 frames at 0.05 make 2 units, the full length of the two legs. The turn is eased, so the
    // angle is still short of 90 degrees.
    Frames(40);  // near the end of the leg from p1 up to p2, easing toward 90 degrees
    EXPECT_GT(mover->pathMoveObj->transform().rotation(), 40);
    EXPECT_LT(mover->pathMoveObj->transform().rotation(), 90);
}

}  // namespace
}  // namespace mechanics_test
