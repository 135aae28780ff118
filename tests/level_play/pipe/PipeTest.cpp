// The flexible pipe: its curve, the touch band, the cannon switch-off and the connection.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../MechanicsTestSupport.h"
#include "../SessionDouble.h"
#include "level_play/cannon/WaterCreator.h"
#include "level_play/pipe/PipeConnector.h"

using namespace game;

namespace mechanics_test {
namespace {

using game::PipeConnector;

using sluice::Vec3;

// Builds a full pipe scene in which the pipe drives three things: the points of the line, the
// cannon's position and, on connection, a seal. The tests read those instead of the pipe's
// internals.
class MechPipe : public MechanicsTest {
  protected:
    // A separate call rather than SetUp, because the default end differs between tests and the
    // pipe reads it when it is created.
    void Build(Vec3 defaultEnd) {
        level_play_test::ResetLevelPlay(ui);
        game::GameManager::play.gameActive = true;
        SceneObject* level =
            Make("level", {0, 0}, nullptr, [](SceneObject& o) { o.Add<LevelInfo>(); });
        // A session with a level in its list is part of the scene because connecting the pipe goes
        // on to award stars and complete the level.
        Make("session", {0, 0}, nullptr, [&](SceneObject& o) {
            auto* session = o.Add<game::GameManager>();
            session->levelsList = {level};
        });
        SceneObject* origin = Point("origin", {0, -6});
        SceneObject* end = Point("default end", defaultEnd);
        holder = Point("connector holder", {0, 0});
        SceneObject* connect = Point("connect", {3, 4}, holder);
        SceneObject* outlet = Point("outlet", {-3, 6});
        // The seal template sits under an inactive parent, so the original stays out of play and
        // only a copy of it can appear in the scene.
        SceneObject* templates = Point("Templates", {0, 0});
        templates->Activate(false);
        SceneObject* seal = Point("seal", {0, 0}, templates);
        SceneObject* generator =
            Make("generator", {0, 0}, nullptr, [](SceneObject& o) { o.Add<WaterCreator>(); });
        cannon = generator->Get<WaterCreator>();
        line = Make("line", {0, 0}, nullptr, [](SceneObject& o) {
                   o.Add<sluice::Polyline>();
               })->Get<sluice::Polyline>();
        // The pipe is made last, since it needs pointers to all the objects above.
        pipe = Make("pipe", {0, 0}, nullptr, [&](SceneObject& o) {
                   auto* p = o.Add<PipeConnector>();
                   p->originPoint = origin;
                   p->defaultEndPoint = end;
                   p->pointToConnect = connect;
                   p->waterGenerator = generator;
                   p->waterEndPoint = outlet;
                   p->_line = line;
                   p->pipeSealRef = seal;
               })->Get<PipeConnector>();
        Frames(1);
    }

    Vec3 CannonAt() const { return cannon->transform().position(); }
    // Needs a line that already has points, so it may be called only after Build.
    Vec3 LineEnd() const { return line->points.back(); }
    SceneObject* Seal() const {
        // The copy is found by its name among the children of the connect point's parent. Until
        // the pipe connects there is none and the result is null.
        for (const auto& c : holder->children())
            if (c->name == "seal(Clone)") return c.get();
        return nullptr;
    }

    SceneObject* holder = nullptr;
    WaterCreator* cannon = nullptr;
    sluice::Polyline* line = nullptr;
    PipeConnector* pipe = nullptr;
};

struct CurveCase {
    const char* name;
    Vec3 end;
    float midSag;  // how far the curve's middle lies off the chord's midpoint
};
class MechPipeCurve : public MechPipe, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(MechPipeCurve, StartsOnTheDefaultCurveWithTheCannonAtItsEnd) {
    const CurveCase c = GetParam();
    Build(c.end);
    // Guards the fixed index used below. For the end at (2, -4) the chord's midpoint is y = -5 and
    // the sag of -2 puts the curve at -7; for (2, -8) it is -7 and the bulge of 2 gives -5.
    ASSERT_EQ(line->pointCount(), 10);
    EXPECT_EQ(line->points.front(), (Vec3{0, -6}));
    EXPECT_NEAR((LineEnd() - c.end).Length(), 0, 1e-4f);
    // Point 4 is t = 0.5: half the control point's offset away from the chord's midpoint.
    EXPECT_NEAR(line->points[4].y, (c.end.y - 6) / 2 + c.midSag, 1e-4f);
    EXPECT_EQ(CannonAt(), LineEnd());
    // The factor is 3 while the cannon hangs on the pipe's end; the connection test expects -5 at
    // the outlet.
    EXPECT_FLOAT_EQ(cannon->pour.velocityFactor, 3);
}

// Sags below the midpoint when the end is above the origin, bulges above it otherwise.
INSTANTIATE_TEST_SUITE_P(EndAboveAndBelow, MechPipeCurve,
                         ::testing::Values(CurveCase{"EndFourDown", {2, -4}, -2},
                                           CurveCase{"EndEightDown", {2, -8}, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

struct BandCase {
    // A share of the screen's height. The limits 0.2 and 0.8 themselves are outside the band, so
    // the rows test each limit and a value one hundredth inside it.
    float heightFraction;
    bool follows;
};
class MechPipeBand : public MechPipe, public ::testing::WithParamInterface<BandCase> {};

TEST_P(MechPipeBand, FollowsTheFingerOnlyStrictlyInsideTheMiddleBand) {
    const BandCase c = GetParam();
    Build({2, -4});
    // A press and release without a move comes first. It must leave the end in place, or the grab
    // that follows would miss.
    Press({2, -4});  // on the pipe's end
    Release({2, -4});
    const sluice::Vec2 at{700, c.heightFraction * 1920};
    Press({2, -4});
    MoveScreen(at);
    Frames(1);
    const Vec3 world = camera->ScreenToWorld({at.x, at.y, 0});
    // Together the two checks allow only two results: the end is under the finger, or still at its
    // default. Any third position fails one of them.
    EXPECT_EQ((LineEnd() - world).Length() < 1e-3f, c.follows);
    EXPECT_EQ((LineEnd() - Vec3{2, -4}).Length() < 1e-3f, !c.follows);
    EXPECT_EQ(CannonAt(), LineEnd());
}

INSTANTIATE_TEST_SUITE_P(ScreenHeights, MechPipeBand,
                         ::testing::Values(BandCase{0.1f, false}, BandCase{0.2f, false},
                                           BandCase{0.21f, true}, BandCase{0.5f, true},
                                           BandCase{0.79f, true}, BandCase{0.8f, false},
                                           BandCase{0.95f, false}),
                         [](const auto& p) {
                             // Rounding matters because a float such as 0.79 times 100 may fall
                             // just under 79, and truncating it would give the wrong name.
                             return "At" +
                                    std::to_string(std::lround(p.param.heightFraction * 100)) +
                                    "Percent";
                         });

TEST_F(MechPipe, ATouchOnIgnorePipeSwitchesTheCannonOffUntilTheNextTouchElsewhere) {
    Build({2, -4});
    Make("rock", {-3, 0}, nullptr, [](SceneObject& o) {
        o.tag = "IgnorePipe";
        Box(o, {1, 1});
    });
    Frames(1);
    Press({2, -4});
    // The finger is now on the rock. The end does not follow it there but stays at its default
    // position.
    Move({-3, 0});
    EXPECT_FALSE(cannon->enabled());
    EXPECT_NEAR((LineEnd() - Vec3{2, -4}).Length(), 0, 1e-4f);

    // Still the same press: moving off the rock is enough to switch the cannon on again and have
    // the end follow.
    Move({1, 0});
    EXPECT_TRUE(cannon->enabled());
    EXPECT_NEAR((LineEnd() - Vec3{1, 0}).Length(), 0, 1e-3f);
}

// Only a drag that starts on the pipe's end moves it; a press anywhere else (empty space, the
// screen's edge) leaves the pipe and the cannon where they are, and once connected the end
// cannot be grabbed any more.
TEST_F(MechPipe, OnlyADragFromThePipesEndMovesIt) {
    Build({2, -4});
    const Vec3 start = LineEnd();
    // The second point lies just 0.1 beyond the grab radius, so it checks the limit itself and not
    // only a press far away.
    for (const Vec3 elsewhere : {Vec3{0, 0}, Vec3{2 + PipeConnector::kGrabRadius + 0.1f, -4}}) {
        Press(elsewhere);
        Move({1, 1});
        EXPECT_EQ(LineEnd(), start);
        EXPECT_EQ(CannonAt(), start);
        Release({1, 1});
    }
    // This point is about 0.58 from the end, within the grab radius. After the move the end is
    // exactly under the finger, so that offset is not kept.
    EXPECT_TRUE(pipe->Grabs({2.5f, -4.3f}));
    Press({2.5f, -4.3f});
    Move({1, 1});
    EXPECT_NEAR((LineEnd() - Vec3{1, 1}).Length(), 0, 1e-3f);
    EXPECT_EQ(CannonAt(), LineEnd());
    Move({3, 4});
    ASSERT_TRUE(pipe->connected);
    EXPECT_FALSE(pipe->Grabs({3, 4}));
}

TEST_F(MechPipe, ConnectsWithinHalfAUnitAndCompletesWithThreeStarsOneSecondApart) {
    Build({2, -4});
    Press({2, -4});
    Move({3.6f, 4});  // 0.6 away: not yet
    EXPECT_FALSE(pipe->connected);

    // Offsets of 0.3 and 0.2 from the socket at (3, 4) make a distance of about 0.36, inside the
    // half unit.
    Move({3.3f, 4.2f});
    ASSERT_TRUE(pipe->connected);
    const double connectedAt = Now();
    ASSERT_NE(Seal(), nullptr);
    // The seal sits on the socket itself, not where the finger was, while the cannon jumps to the
    // outlet.
    EXPECT_EQ(Seal()->transform().position(), (Vec3{3, 4}));
    EXPECT_EQ(CannonAt(), (Vec3{-3, 6}));
    EXPECT_FLOAT_EQ(cannon->pour.velocityFactor, -5);

    // The pipe stays put once connected, and the cannon at the outlet.
    const Vec3 end = LineEnd();
    // The finger is still down from the drag that connected the pipe, so this move shows that the
    // connection ended that drag.
    Move({-1, 1});
    EXPECT_EQ(LineEnd(), end);
    EXPECT_EQ(CannonAt(), (Vec3{-3, 6}));

    const int before = Completions();
    // The stars are due 5, 6 and 7 s after the connection and completion at about 8 s. Stopping at
    // 7.9 s catches all three stars with the level still open; the 0.2 s below crosses the mark.
    Seconds(7.9);
    ASSERT_EQ(ui->shownStars.size(), 3u);
    EXPECT_EQ(ui->starsCollected, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ui->shownStars[static_cast<std::size_t>(i)].first, i);
        EXPECT_NEAR(ui->shownStars[static_cast<std::size_t>(i)].second - connectedAt, 5.0 + i,
                    0.05);
    }
    EXPECT_EQ(Completions(), before);
    Seconds(0.2);
    EXPECT_EQ(Completions(), before + 1);
    // Seal() returns the first match only, so the copies are counted here to show that the frames
    // since the connection added no second one.
    int seals = 0;
    for (const auto& c : holder->children()) seals += c->name == "seal(Clone)";
    EXPECT_EQ(seals, 1);
}

}  // namespace
}  // namespace mechanics_test
