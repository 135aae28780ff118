/*
 * Drives a TweenManager by hand and checks the values that its tweens write through the caller's
 * setters, and when completion actions run. Time passes in Update, which takes the scaled frame
 * time first and the unscaled one second; ordinary tweens follow the first. Tween handles refer to
 * work the manager holds, so they can outlive it. The early tests cover delays, loops and punches,
 * and the later ones check that setters, completion actions and handles may stop or start tweens,
 * even in the middle of an update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"

namespace sluice {
namespace {

// A tweened object: one value of each kind, plus a count of writes.
struct Prop {
    float f = 0.0f;
    Vec3 v;
    Color c;
    int writes = 0;
};

// Steps are binary fractions so the fixed-step clock adds up exactly.
constexpr float kStep = 0.125f;

class TweenManagerTest : public testing::Test {
  protected:
    // The address of p is the target that IsTweening and StopTweensOf look for. The lambdas hold p
    // by reference, and tm outlives a test's locals, so no Update may run once p is gone.
    Tween FloatTo(Prop& p, float end, float duration) {
        return tm.To(
            &p, [&p] { return p.f; },
            [&p](float x) {
                p.f = x;
                ++p.writes;
            },
            end, duration);
    }
    Tween VecTo(Prop& p, Vec3 end, float duration) {
        return tm.To(
            &p, [&p] { return p.v; },
            [&p](Vec3 x) {
                p.v = x;
                ++p.writes;
            },
            end, duration);
    }
    Tween ColorTo(Prop& p, Color end, float duration) {
        return tm.To(
            &p, [&p] { return p.c; },
            [&p](Color x) {
                p.c = x;
                ++p.writes;
            },
            end, duration);
    }
    // A punch takes an offset from the current value rather than an end value, and it finishes
    // back where it began.
    Tween PunchOf(Prop& p, Vec3 punch, float duration, int swings, float elasticity) {
        return tm.Punch(
            &p, [&p] { return p.v; },
            [&p](Vec3 x) {
                p.v = x;
                ++p.writes;
            },
            punch, duration, swings, elasticity);
    }
    void Run(int frames, float dt = kStep) {
        for (int i = 0; i < frames; ++i) tm.Update(dt, dt);
    }
    // A scaled step of zero stands for a paused game, while unscaled time goes on.
    void RunPaused(int frames, float dt = kStep) {
        for (int i = 0; i < frames; ++i) tm.Update(0.0f, dt);
    }

    TweenManager tm;
};

TEST_F(TweenManagerTest, OvershootingStepLandsExactlyOnTheEndOfEveryValueKind) {
    // Starts and ends chosen so that start + (end - start) * 1 is not end in float.
    Prop p;
    p.f = 1000.1f;
    p.v = {3.3f, 0.2f, 0.3f};
    p.c = {0.1f, 0.2f, 0.3f, 0.4f};
    int completions = 0;
    const Vec3 vEnd{0.7f, -3.3f, 9.1f};
    const Color cEnd{0.9f, 0.7f, 0.3f, 0.0f};
    // OutBack and InElastic leave the range between start and end on the way, so landing exactly
    // cannot come from the curve staying close to it.
    FloatTo(p, 0.3f, 0.3f).EaseWith(Ease::OutBack).WhenDone([&] { ++completions; });
    VecTo(p, vEnd, 0.3f).EaseWith(Ease::InElastic).WhenDone([&] { ++completions; });
    ColorTo(p, cEnd, 0.3f).WhenDone([&] { ++completions; });

    tm.Update(0.25f, 0.25f);
    EXPECT_NE(p.f, 0.3f);
    EXPECT_EQ(completions, 0);
    tm.Update(0.25f, 0.25f);  // 0.5 s of a 0.3 s tween
    EXPECT_EQ(p.f, 0.3f);
    EXPECT_EQ(p.v, vEnd);
    EXPECT_EQ(p.c, cEnd);
    EXPECT_EQ(completions, 3);
    // Finished tweens leave the count within the same update that completes them.
    EXPECT_EQ(tm.ActiveCount(), 0u);

    const int writes = p.writes;
    Run(3);
    EXPECT_EQ(p.writes, writes) << "a finished tween must not write again";
    EXPECT_EQ(completions, 3);
}

TEST_F(TweenManagerTest, LinearProgressFollowsTheClock) {
    Prop p;
    p.f = 2.0f;
    FloatTo(p, 6.0f, 1.0f).EaseWith(Ease::Linear);
    // Two frames are 0.25 s, so the value is 2 + 4 * 0.25 = 3. The paused frames add nothing, and
    // two more frames bring it to 4.
    Run(2);
    EXPECT_FLOAT_EQ(p.f, 3.0f);
    RunPaused(4);  // game paused: ordinary tweens hold
    EXPECT_FLOAT_EQ(p.f, 3.0f);
    Run(2);
    EXPECT_FLOAT_EQ(p.f, 4.0f);
}

TEST_F(TweenManagerTest, StartValueIsReadWhenTheDelayEndsAndLeftoverTimeCarriesOn) {
    Prop p;
    Tween t = FloatTo(p, 1.0f, 1.0f).EaseWith(Ease::Linear).StartAfter(0.5f);
    tm.Update(0.25f, 0.25f);
    EXPECT_EQ(p.writes, 0) << "nothing is written during the delay";
    EXPECT_TRUE(t.IsActive());
    p.f = 11.0f;            // moved by someone else before the tween starts
    tm.Update(0.5f, 0.5f);  // 0.25 s of delay left, 0.25 s into the tween
    // Gives 8.5. A start value read at creation would have been 0 and given 0.25 instead.
    EXPECT_FLOAT_EQ(p.f, 11.0f + (1.0f - 11.0f) * 0.25f);
}

TEST_F(TweenManagerTest, DelayPostponesCompletionByItsLength) {
    Prop p;
    int completions = 0;
    FloatTo(p, 1.0f, 0.5f).StartAfter(0.75f).WhenDone([&] { ++completions; });
    Run(9);  // 1.125 s of 1.25 s
    EXPECT_EQ(completions, 0);
    EXPECT_LT(p.f, 1.0f);
    // The tenth frame brings the clock to exactly 1.25 s, which is delay plus duration; reaching
    // the end counts as done.
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(p.f, 1.0f);
}

TEST_F(TweenManagerTest, ZeroDurationWritesTheEndOnTheNextUpdate) {
    Prop p;
    p.f = 3.0f;
    int completions = 0;
    FloatTo(p, 8.0f, 0.0f).WhenDone([&] { ++completions; });
    // Creating the tween writes nothing, even with no time to run; the caller can still add an
    // action before the next update.
    EXPECT_EQ(p.f, 3.0f);
    tm.Update(0.016f, 0.016f);
    EXPECT_EQ(p.f, 8.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tm.IsTweening(&p));
}

struct LoopCase {
    const char* name;
    RepeatMode type;
    std::vector<float> frames;  // value after each 0.25 s frame, 2 -> 6 over 1 s, 2 loops
};

class Loops : public TweenManagerTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, TwoLoopsPlayInTurnAndEndOnTheLastLegsEnd) {
    Prop p;
    p.f = 2.0f;
    int completions = 0;
    float atCompletion = -1.0f;
    Tween t =
        FloatTo(p, 6.0f, 1.0f).EaseWith(Ease::Linear).Repeat(2, GetParam().type).WhenDone([&] {
            ++completions;
            // Sampled inside the action, to show that the final value is written before the action
            // runs.
            atCompletion = p.f;
        });
    std::vector<float> seen;
    // The cap of 20 frames keeps a tween that fails to end from hanging the test.
    for (int i = 0; i < 20 && t.IsActive(); ++i) {
        tm.Update(0.25f, 0.25f);
        seen.push_back(p.f);
    }
    EXPECT_EQ(seen, GetParam().frames);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(atCompletion, GetParam().frames.back());
}

// The fourth frame falls exactly on the border between the legs. Restart already shows the start
// of the second leg, 2, so 6 is first seen at the very end; with Yoyo the two legs meet at 6. The
// last leg therefore ends on 2 for Yoyo and on 6 for Restart.
INSTANTIATE_TEST_SUITE_P(
    Tween, Loops,
    testing::Values(LoopCase{"Yoyo", RepeatMode::Yoyo, {3, 4, 5, 6, 5, 4, 3, 2}},
                    LoopCase{"Restart", RepeatMode::Restart, {3, 4, 5, 2, 3, 4, 5, 6}}),
    [](const testing::TestParamInfo<LoopCase>& i) { return std::string(i.param.name); });

TEST_F(TweenManagerTest, YoyoLegEndIsWrittenExactlyWhenAStepOvershootsIt) {
    Prop p;
    p.f = 0.1f;
    FloatTo(p, 0.7f, 0.3f).EaseWith(Ease::OutBounce).Repeat(2, RepeatMode::Yoyo);
    // The first step is 0.1 s into the second leg, and the next one passes the total of 0.6 s. An
    // even number of yoyo legs ends on the start value, which must come back as exactly 0.1.
    tm.Update(0.4f, 0.4f);
    tm.Update(0.4f, 0.4f);  // 0.8 s of 0.6 s
    EXPECT_EQ(p.f, 0.1f);
    EXPECT_FALSE(tm.IsTweening(&p));
}

TEST_F(TweenManagerTest, EndlessYoyoKeepsAlternatingAfterManyCycles) {
    Prop p;
    p.v = Vec3::One();
    int completions = 0;
    Tween t = VecTo(p, Vec3::One() * 1.25f, 0.5f)
                  .EaseWith(Ease::Linear)
                  .Repeat(-1, RepeatMode::Yoyo)
                  .WhenDone([&] { ++completions; });
    Run(4000);  // 500 s = 1000 legs, back at the start of a rising leg
    ASSERT_TRUE(t.IsActive());
    EXPECT_EQ(p.v, Vec3::One());
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        Run(1);
        xs.push_back(p.v.x);
    }
    // Each leg has four frames and covers 0.25, so a frame moves 0.0625. These are binary
    // fractions, which is why exact comparison works even after 4000 frames.
    EXPECT_EQ(
        xs, (std::vector<float>{1.0625f, 1.125f, 1.1875f, 1.25f, 1.1875f, 1.125f, 1.0625f, 1.0f}));
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tm.IsTweening(&p));
}

TEST_F(TweenManagerTest, EndlessLoopSurvivesOneHugeStep) {
    Prop p;
    Tween t = FloatTo(p, 1.0f, 0.5f).EaseWith(Ease::Linear).Repeat(-1, RepeatMode::Yoyo);
    tm.Update(1e9f + 0.25f, 0.0f);  // an even number of legs plus half of one
    EXPECT_TRUE(t.IsActive());
    EXPECT_GE(p.f, 0.0f);
    EXPECT_LE(p.f, 1.0f);
}

TEST_F(TweenManagerTest, KillWithCompleteOnAnEndlessYoyoFinishesTheCurrentLeg) {
    Prop p;
    p.f = 1.0f;
    int completions = 0;
    Tween t = FloatTo(p, 2.0f, 1.0f).Repeat(-1, RepeatMode::Yoyo).WhenDone([&] { ++completions; });
    Run(10);  // 1.25 s: on the way back
    // The second leg runs from 2 back to 1, so completing it lands on 1. An endless tween has no
    // last leg to jump to, and its action runs here because completion was asked for.
    t.Stop(true);
    EXPECT_EQ(p.f, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, PunchDeviatesBothWaysAndReturnsExactlyToRest) {
    Prop p;
    const Vec3 rest{1.0f, 2.0f, 3.0f};
    p.v = rest;
    Tween t = PunchOf(p, {0.5f, 0.5f, 0.5f}, 1.0f, 10, 1.0f).EaseWith(Ease::Linear);
    std::vector<float> dx;  // x offsets from rest, 1/64 s apart
    for (int i = 0; i < 200 && t.IsActive(); ++i) {
        // 1/64 is a binary fraction, so 64 steps add up to exactly 1 s, which the size check below
        // relies on.
        tm.Update(1.0f / 64, 1.0f / 64);
        dx.push_back(p.v.x - rest.x);
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(p.v, rest);
    ASSERT_EQ(dx.size(), 64u);
    EXPECT_GT(*std::max_element(dx.begin(), dx.end()), 0.4f);
    EXPECT_LT(*std::min_element(dx.begin(), dx.end()), -0.3f) << "full elasticity swings past rest";
    // Largest distance from rest, in either direction, over the frames from "from" up to but not
    // including "to".
    auto peak = [&](std::size_t from, std::size_t to) {
        float m = 0.0f;
        for (std::size_t i = from; i < to; ++i) m = std::max(m, std::fabs(dx[i]));
        return m;
    };
    // Compares about the last third of the punch with its first quarter and leaves out the final
    // frames, which are close to rest anyway.
    EXPECT_LT(peak(43, 60), peak(0, 16)) << "the swings die down";
}

TEST_F(TweenManagerTest, PunchWithoutElasticityStaysOnThePunchSide) {
    Prop p;
    Tween t = PunchOf(p, {0.0f, 0.5f, 0.0f}, 1.0f, 10, 0.0f).EaseWith(Ease::Linear);
    float lowest = 0.0f, highest = 0.0f;
    while (t.IsActive()) {
        tm.Update(1.0f / 64, 1.0f / 64);
        lowest = std::min(lowest, p.v.y);
        highest = std::max(highest, p.v.y);
    }
    // Exact, because lowest starts at the rest value 0: a single sample below rest would change
    // it.
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_GT(highest, 0.4f);
    EXPECT_EQ(p.v, Vec3::Zero());
}

TEST_F(TweenManagerTest, ShortPunchSwingsOutInTheFirstThirdAndBackInTheRest) {
    // Few swings per second and a short time: one swing out, one back.
    Prop p;
    p.v = Vec3::One();
    PunchOf(p, {0.3f, 0.3f, 0.3f}, 0.75f, 1, 1.0f).EaseWith(Ease::Linear);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        tm.Update(0.25f, 0.25f);
        xs.push_back(p.v.x);
    }
    // The swing out takes 0.25 s and reaches 1 + 0.3. The way back takes 0.5 s, so the second
    // sample is halfway at 1.15 and the third is at rest.
    EXPECT_FLOAT_EQ(xs[0], 1.3f);
    EXPECT_FLOAT_EQ(xs[1], 1.15f);
    EXPECT_EQ(xs[2], 1.0f);
    EXPECT_FALSE(tm.IsTweening(&p));
}

TEST_F(TweenManagerTest, BackwardsPunchStartsDisplacedAndSettlesAtRest) {
    Prop p;
    p.v = Vec3::One();
    PunchOf(p, Vec3::One() * 3.0f, 0.75f, 1, 1.0f).EaseWith(Ease::Linear).SetBackwards();
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        tm.Update(0.25f, 0.25f);
        xs.push_back(p.v.x);
    }
    // These samples match the forward path read in reverse. With the timing of the test above, a
    // forward punch of 3 would give 4, 2.5 and 1; the reversed one gives 2.5, 4 and then the rest
    // value.
    EXPECT_FLOAT_EQ(xs[0], 2.5f);
    EXPECT_FLOAT_EQ(xs[1], 4.0f);
    EXPECT_EQ(xs[2], 1.0f);
}

TEST_F(TweenManagerTest, EndlessYoyoPunchPulsesAroundRest) {
    Prop p;
    p.v = Vec3::One();
    Tween t = PunchOf(p, Vec3::One() * 0.1f, 1.0f, 1, 1.0f).Repeat(-1, RepeatMode::Yoyo);
    float lo = 1.0f, hi = 1.0f;
    // 400 frames are 50 s, or 50 legs, enough for a drift away from rest to show up in lo or hi.
    for (int i = 0; i < 400; ++i) {
        Run(1);
        lo = std::min(lo, p.v.x);
        hi = std::max(hi, p.v.x);
    }
    EXPECT_TRUE(t.IsActive());
    EXPECT_GE(lo, 1.0f - 1e-6f);
    EXPECT_NEAR(hi, 1.1f, 0.01f);
    // Both ends of a punch leg are at rest, so completing gives exactly One whichever way the leg
    // runs.
    t.Stop(true);
    EXPECT_EQ(p.v, Vec3::One());
}

TEST_F(TweenManagerTest, FromWritesTheStartAtOnceAndReturnsToTheOriginalValue) {
    Prop p;
    p.f = 5.0f;
    p.v = {0.0f, 4.0f, 0.0f};
    int completions = 0;
    tm.From(
          &p, [&] { return p.f; }, [&](float x) { p.f = x; }, 0.0f, 1.0f)
        .StartAfter(0.5f)
        .EaseWith(Ease::Linear);
    tm.From(
          &p, [&] { return p.v; }, [&](Vec3 x) { p.v = x; }, Vec3{0.0f, 1004.0f, 0.0f}, 0.5f)
        .EaseWith(Ease::Spring)
        .WhenDone([&] { ++completions; });
    // Both start values are in place before any Update, including that of the tween which is still
    // delayed; otherwise the old value would stay visible during the delay.
    EXPECT_EQ(p.f, 0.0f);
    EXPECT_EQ(p.v, (Vec3{0.0f, 1004.0f, 0.0f}));
    Run(4);  // the float is still in its delay
    EXPECT_EQ(p.f, 0.0f);
    EXPECT_EQ(p.v, (Vec3{0.0f, 4.0f, 0.0f}));
    EXPECT_EQ(completions, 1);
    // The delay of 0.5 s has been used up by now, so these four frames are the first half of the
    // way from 0 back to 5.
    Run(4);
    EXPECT_FLOAT_EQ(p.f, 2.5f);
    Run(4);
    EXPECT_EQ(p.f, 5.0f);
}

TEST_F(TweenManagerTest, IgnoringTimeScaleRunsWhileThePausedOneHolds) {
    Prop fading, normal;
    // Alpha starts at 0 so that its value equals the eased progress of the fade.
    fading.c.a = 0.0f;
    int fadeDone = 0;
    ColorTo(fading, Color{1, 1, 1, 1}, 1.0f).SetIgnoreTimeScale().WhenDone([&] { ++fadeDone; });
    FloatTo(normal, 1.0f, 1.0f).EaseWith(Ease::Linear);
    RunPaused(4);
    EXPECT_FLOAT_EQ(fading.c.a, 0.75f);  // half way on the default OutQuad
    EXPECT_EQ(normal.f, 0.0f);
    RunPaused(4);
    EXPECT_EQ(fading.c.a, 1.0f);
    EXPECT_EQ(fadeDone, 1);
    EXPECT_EQ(normal.f, 0.0f);
    EXPECT_TRUE(tm.IsTweening(&normal));
    Run(4);
    EXPECT_FLOAT_EQ(normal.f, 0.5f);
}

TEST_F(TweenManagerTest, KillTargetStopsOnlyThatTargetAndCompletesOnRequest) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "no complete");
        TweenManager fresh;
        Prop a, b;
        int aDone = 0, bDone = 0;
        // Each helper returns a lambda that refers to the Prop passed in, not to its own
        // parameter, so a and b must outlive the manager's updates.
        auto get = [](Prop& p) { return [&p] { return p.f; }; };
        auto set = [](Prop& p) { return [&p](float x) { p.f = x; }; };
        fresh.To(&a, get(a), set(a), 10.0f, 1.0f).EaseWith(Ease::Linear).WhenDone([&] { ++aDone; });
        Tween aPulse = fresh
                           .To(
                               &a, [&] { return a.v; }, [&](Vec3 x) { a.v = x; }, Vec3::One(), 1.0f)
                           .Repeat(-1, RepeatMode::Yoyo)
                           .WhenDone([&] { ++aDone; });
        fresh.To(&b, get(b), set(b), 10.0f, 1.0f).EaseWith(Ease::Linear).WhenDone([&] { ++bDone; });
        fresh.Update(0.5f, 0.5f);

        // The result counts the tweens stopped: the float and the endless pulse, but not the tween
        // of b. Asking again further down gives 0.
        EXPECT_EQ(fresh.StopTweensOf(&a, complete), 2);
        EXPECT_FALSE(fresh.IsTweening(&a));
        EXPECT_FALSE(aPulse.IsActive());
        EXPECT_EQ(a.f, complete ? 10.0f : 5.0f);
        // Without completion the pulse stays at half time on the default OutQuad, 1 - 0.5^2 =
        // 0.75. With completion it goes to the end of its current leg, One.
        EXPECT_EQ(a.v, complete ? Vec3::One() : Vec3::One() * 0.75f);
        EXPECT_EQ(aDone, complete ? 2 : 0);
        EXPECT_EQ(fresh.StopTweensOf(&a, complete), 0);

        fresh.Update(0.25f, 0.25f);
        EXPECT_EQ(a.f, complete ? 10.0f : 5.0f);
        // Tween b has run for 0.75 s without regard to the stop, so it stands at 7.5.
        EXPECT_FLOAT_EQ(b.f, 7.5f);
        fresh.Update(0.25f, 0.25f);
        EXPECT_EQ(bDone, 1);
        EXPECT_EQ(aDone, complete ? 2 : 0);
    }
}

TEST_F(TweenManagerTest, NullTargetIsNeverTweeningAndKillsNothing) {
    float got = 0.0f;
    // A null target means that the tween belongs to no object, so it can be stopped through its
    // handle or by StopAll but not by target.
    Tween t = tm.Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { got = v; });
    EXPECT_FALSE(tm.IsTweening(nullptr));
    EXPECT_EQ(tm.StopTweensOf(nullptr), 0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(tm.StopAll(), 1);
    EXPECT_FALSE(t.IsActive());
    // Still the initial value: creating the tween writes nothing, and StopAll without completion
    // does not write the end.
    EXPECT_EQ(got, 0.0f);
}

TEST_F(TweenManagerTest, CompletionCanChainANewTweenOnTheSameTarget) {
    // A prop carried back and forth by chaining one move from the end of the other.
    Prop p;
    std::vector<float> turns;
    // Declared before they are assigned because each lambda calls the other by reference; both
    // must live as long as Update can run their actions.
    std::function<void()> go, back;
    go = [&] {
        FloatTo(p, 1.0f, 0.5f).EaseWith(Ease::Linear).WhenDone([&] {
            turns.push_back(p.f);
            back();
        });
    };
    back = [&] {
        FloatTo(p, 0.0f, 0.5f).EaseWith(Ease::Linear).WhenDone([&] {
            turns.push_back(p.f);
            go();
        });
    };
    go();
    Run(4);
    EXPECT_EQ(turns, (std::vector<float>{1.0f}));
    EXPECT_TRUE(tm.IsTweening(&p));
    EXPECT_EQ(tm.ActiveCount(), 1u);
    Run(1);  // the chained tween first runs on the frame after it was made
    EXPECT_FLOAT_EQ(p.f, 0.75f);
    // Twelve frames in all, so the turns fall on frames 4, 8 and 12. The new tween starts on the
    // frame after its creation, with the whole of that frame's time.
    Run(7);  // each leg takes exactly its 4 frames: no time is lost at a turn
    EXPECT_EQ(turns, (std::vector<float>{1.0f, 0.0f, 1.0f}));
}

TEST_F(TweenManagerTest, TweenStartedByACompletionDuringKillTargetSurvivesIt) {
    Prop p;
    FloatTo(p, 1.0f, 1.0f).WhenDone([&] { FloatTo(p, 0.0f, 1.0f); });
    // Counts just the tween that existed at the call. The one its action starts has the same
    // target, yet it must be neither stopped nor counted, or chained moves would be cut off.
    EXPECT_EQ(tm.StopTweensOf(&p, true), 1);
    EXPECT_EQ(p.f, 1.0f);
    EXPECT_TRUE(tm.IsTweening(&p));
    Run(8);
    EXPECT_EQ(p.f, 0.0f);
}

TEST_F(TweenManagerTest, TweensAdvanceInCreationOrder) {
    Prop p;
    std::vector<std::string> order;
    auto logged = [&](const char* name, float end) {
        // The name is captured by copy, since the parameter is gone when the setter runs; the rest
        // refers to locals of the test.
        tm.To(
            &p, [&] { return p.f; },
            [&, name](float x) {
                order.emplace_back(name);
                p.f = x;
            },
            end, 1.0f);
    };
    logged("first", 100.0f);
    logged("second", -100.0f);
    logged("third", 7.0f);
    Run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    // All three finish on the eighth frame, and creation order makes the value 7 the one that
    // remains.
    Run(7);
    EXPECT_EQ(p.f, 7.0f) << "the newest tween writes last";
}

TEST_F(TweenManagerTest, SettersMayKillAndStartTweensMidUpdate) {
    Prop a, b, c;
    Tween tb, tc;
    bool started = false;
    tm.To(
        &a, [&] { return a.f; },
        [&](float x) {
            a.f = x;
            // The setter runs on every frame, but the stop and the new tweens must happen once, or
            // later frames would keep adding to the list.
            if (!started) {
                started = true;
                tm.StopTweensOf(&b);
                for (int i = 0; i < 64; ++i)
                    FloatTo(c, 1.0f, 0.25f);  // grows the list while it is walked
                tc = FloatTo(c, 2.0f, 0.25f);
            }
        },
        1.0f, 1.0f);
    tb = FloatTo(b, 1.0f, 1.0f);
    Run(1);
    EXPECT_EQ(b.writes, 0) << "killed before its turn in the same frame";
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(c.writes, 0) << "new tweens wait for the next frame";
    // Two frames cover the 0.25 s of the new tweens. All 65 write to c.f, and the one made last,
    // with end 2, has the final word.
    Run(2);
    EXPECT_EQ(c.f, 2.0f);
    EXPECT_FALSE(tc.IsActive());
}

TEST_F(TweenManagerTest, UpdateCalledFromASetterDoesNotAdvanceTwice) {
    Prop p;
    bool nested = false;
    tm.To(
          &p, [&] { return p.f; },
          [&](float x) {
              p.f = x;
              // Keeps the test itself from recursing without end should the nested Update advance
              // the tween and call this setter again.
              if (!nested) {
                  nested = true;
                  tm.Update(kStep, kStep);
              }
          },
          1.0f, 1.0f)
        .EaseWith(Ease::Linear);
    Run(1);
    // One step of progress; a nested update that counted would have given 0.25.
    EXPECT_FLOAT_EQ(p.f, 0.125f);
}

TEST_F(TweenManagerTest, SetterThatCompletesItsOwnTweenRunsTheActionOnce) {
    Prop p;
    int completions = 0;
    // Declared first so that the setter can refer to it. It is assigned before the first update,
    // so the setter finds a usable handle.
    Tween self;
    self = tm.To(
                 &p, [&] { return p.f; },
                 [&](float x) {
                     p.f = x;
                     // The end value reaches p.f through this same setter, so completing calls it
                     // again from inside itself. The inner calls must find the tween already
                     // finished, or they would recurse and run the action more than once.
                     tm.StopTweensOf(&p, true);
                     self.Stop(true);
                     tm.Update(kStep, kStep);  // a nested frame is ignored
                 },
                 4.0f, 1.0f)
               .WhenDone([&] { ++completions; });
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(p.f, 4.0f);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenManagerTest, ValueCountsUpWithOutExpoByDefault) {
    std::vector<float> got;
    Tween t =
        tm.Value(this, 0.0f, 100.0f, 2.0f, [&](float v) { got.push_back(v); }).StartAfter(1.0f);
    // 0.875 s, just inside the delay of 1 s. The next nine frames bring the clock to 2 s, halfway
    // through the count.
    Run(7);
    EXPECT_TRUE(got.empty());
    Run(9);
    ASSERT_FALSE(got.empty());
    EXPECT_FLOAT_EQ(got.back(), 96.875f);  // half way: 1 - 2^-5 of the way
    Run(8);
    EXPECT_EQ(got.back(), 100.0f);
    EXPECT_FALSE(t.IsActive());
    // A counter that is shown to the player should not step back, so every written value must be
    // at least the one before it.
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
}

TEST_F(TweenManagerTest, ValueTweensOfAnObjectAreStoppedByItsTarget) {
    int owner = 0;
    float shown = -1.0f;
    // The target need not be the thing written: the address of owner just says whom the tween
    // belongs to, while the lambda writes shown.
    tm.Value(&owner, 0.0f, 50.0f, 1.0f, [&](float v) { shown = v; });
    Run(1);
    EXPECT_EQ(tm.StopTweensOf(&owner), 1);
    // Taken after the stop, so any later write by the tween would show up as a difference.
    const float frozen = shown;
    Run(10);
    EXPECT_EQ(shown, frozen);
}

TEST_F(TweenManagerTest, HandlesStaySafeAfterTheTweenIsGone) {
    Prop p, q;
    Tween done = FloatTo(p, 1.0f, 0.125f);
    Tween killed = FloatTo(q, 2.0f, 5.0f);
    Tween empty;
    Run(1);
    killed.Stop();
    Run(1);
    // Three ways for a handle to be without a tween: it finished, it was stopped, or it never had
    // one.
    for (Tween* t : {&done, &killed, &empty}) {
        EXPECT_FALSE(t->IsActive());
        EXPECT_FALSE(t->IsPlaying());
        int calls = 0;
        // The whole chain must work on a dead handle without reviving it. The action must not run
        // either, even though Stop asks for completion.
        t->StartAfter(1)
            .EaseWith(Ease::Spring)
            .Repeat(-1)
            .WhenDone([&] { ++calls; })
            .SetIgnoreTimeScale()
            .Play();
        t->Stop(true);
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(p.f, 1.0f);

    Tween orphan;
    {
        // The manager dies at the end of this block while the handle lives on, so the handle has
        // to notice that its owner is gone before it reaches for it.
        TweenManager gone;
        orphan = gone.To(
            &p, [&] { return p.f; }, [&](float x) { p.f = x; }, 9.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Stop(true);
    // Neither the end of the manager nor the late Stop may write the end value 9.
    EXPECT_EQ(p.f, 1.0f);
}

TEST_F(TweenManagerTest, PausedTweenHoldsAndResumes) {
    Prop p;
    Tween t = FloatTo(p, 1.0f, 1.0f).EaseWith(Ease::Linear);
    Run(2);
    t.Pause();
    // A paused tween still counts as active; IsPlaying is what tells the two states apart.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Run(4);
    EXPECT_FLOAT_EQ(p.f, 0.25f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    // The four paused frames are not made up for: 0.25 s before the pause and 0.25 s after it give
    // 0.5.
    Run(2);
    EXPECT_FLOAT_EQ(p.f, 0.5f);
}

TEST_F(TweenManagerTest, KillWithCompleteBeforeTheDelayEndsStillLandsOnTheEnd) {
    Prop p;
    p.v = Vec3::One();
    int completions = 0;
    Tween grow =
        VecTo(p, Vec3::One() * 2.0f, 0.4f).StartAfter(2.5f).WhenDone([&] { ++completions; });
    Tween wobble = PunchOf(p, Vec3::One(), 0.5f, 5, 0.5f).StartAfter(2.5f);
    // 0.125 s of a 2.5 s delay, so neither tween has started or written anything yet.
    Run(1);
    // Both tweens drive p.v, so the order matters: the punch is settled first, while the value is
    // still at rest, and the growth then sets the final value.
    wobble.Stop(true);
    EXPECT_EQ(p.v, Vec3::One()) << "a punch always ends at rest";
    grow.Stop(true);
    EXPECT_EQ(p.v, Vec3::One() * 2.0f);
    // The single completion belongs to grow, as wobble was given no action.
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace sluice
