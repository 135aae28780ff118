/*
 * Checks the easing curves, which map progress from 0 to 1 onto an eased fraction. One
 * parameterised suite runs over the whole list of curves for exact ends, clamping and continuity;
 * the other tests compare known values, the symmetry between related curves and how far each curve
 * may leave the unit range. All of them sample Evaluate, a plain function of curve and progress,
 * so the tests share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/Easing.h"

namespace sluice {
namespace {

// Written out by hand: a new curve gets the end and continuity checks once it is added here.
constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,    Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::OutBounce, Ease::InBounce,  Ease::InExpo,
    Ease::OutExpo,   Ease::InOutExpo,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
    Ease::Spring,
};

// The result becomes part of the test name, so each EaseName must be unique and made of characters
// GoogleTest accepts.
std::string NameOf(const testing::TestParamInfo<Ease>& info) {
    return std::string(EaseName(info.param));
}

class EveryEase : public testing::TestWithParam<Ease> {};

TEST_P(EveryEase, EndsAreExactAndOutOfRangeProgressIsClamped) {
    const Ease e = GetParam();
    // Compared exactly, not within a tolerance, so that a finished curve leaves no rounding error
    // behind.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    // NaN fails every ordered comparison, so a plain clamp could let it through; it has to count
    // as 0.
    EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
}

// A piecewise curve whose pieces do not meet, or an end that jumps to the pinned value,
// shows up as a step between neighbouring samples.
TEST_P(EveryEase, HasNoJumps) {
    const Ease e = GetParam();
    constexpr int kSteps = 20000;
    float prev = Evaluate(e, 0.0f);
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float v = Evaluate(e, t);
        // Neighbouring samples are 0.00005 apart, so the limit of 0.01 allows a slope of up to 200
        // and still catches a visible step.
        ASSERT_LT(std::fabs(v - prev), 0.01f) << "at t=" << t;
        prev = v;
    }
}

INSTANTIATE_TEST_SUITE_P(Easing, EveryEase, testing::ValuesIn(kAllEases), NameOf);

struct Known {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, KnownMidpoints) {
    // Values follow from the formulas: InCubic gives 0.5^3 = 0.125, InExpo 2^-5 = 0.03125, and
    // OutExpo the mirrored 1 - 0.03125 = 0.96875.
    const Known cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::Spring, 0.5f, 1.0510158f},
    };
    for (const Known& k : cases) {
        EXPECT_NEAR(Evaluate(k.ease, k.t), k.expected, 1e-5f) << EaseName(k.ease) << " at " << k.t;
    }
}

TEST(Easing, OutCurvesMirrorTheirInCurves) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
        {Ease::InBack, Ease::OutBack},     {Ease::InElastic, Ease::OutElastic},
        {Ease::InBounce, Ease::OutBounce}, {Ease::InExpo, Ease::OutExpo},
        {Ease::InSine, Ease::OutSine},
    };
    for (const auto& [in, out] : pairs) {
        for (int i = 1; i < 100; ++i) {
            const float t = i / 100.0f;
            // An out curve is its in curve turned by half a turn. For InQuad at t = 0.25, in(0.75)
            // = 0.5625, so out(0.25) = 0.4375. The tolerance absorbs the rounding of 1 - t.
            ASSERT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 2e-5f)
                << EaseName(out) << " at " << t;
        }
    }
}

TEST(Easing, InOutCurvesArePointSymmetric) {
    for (const Ease e :
         {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack, Ease::InOutExpo, Ease::InOutSine}) {
        for (int i = 1; i < 100; ++i) {
            const float t = i / 100.0f;
            // The two halves mirror each other about (0.5, 0.5): InOutQuad gives 0.125 at 0.25 and
            // so 0.875 at 0.75.
            ASSERT_NEAR(Evaluate(e, 1.0f - t), 1.0f - Evaluate(e, t), 2e-5f)
                << EaseName(e) << " at " << t;
        }
    }
}

struct Range {
    Ease ease;
    bool dipsBelowZero;
    bool overshootsOne;
};

TEST(Easing, OnlyBackElasticAndSpringCurvesLeaveTheUnitRange) {
    const Range cases[] = {
        {Ease::Linear, false, false},     {Ease::InQuad, false, false},
        {Ease::OutQuad, false, false},    {Ease::InOutQuad, false, false},
        {Ease::InCubic, false, false},    {Ease::OutCubic, false, false},
        {Ease::InOutCubic, false, false}, {Ease::InBack, true, false},
        {Ease::OutBack, false, true},     {Ease::InOutBack, true, true},
        {Ease::InElastic, true, false},   {Ease::OutElastic, false, true},
        {Ease::OutBounce, false, false},  {Ease::InBounce, false, false},
        {Ease::InExpo, false, false},     {Ease::OutExpo, false, false},
        {Ease::InOutExpo, false, false},  {Ease::InSine, false, false},
        {Ease::OutSine, false, false},    {Ease::InOutSine, false, false},
        {Ease::Spring, false, true},
    };
    for (const Range& r : cases) {
        // Starting from the unit range means that lo and hi move just when a sample leaves it.
        float lo = 0.0f, hi = 1.0f;
        for (int i = 1; i < 1000; ++i) {
            const float v = Evaluate(r.ease, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The margin of 1e-4 keeps rounding near 0 and 1 from counting as a dip or an overshoot,
        // and the comparison fails both for an unexpected excursion and for a missing one.
        EXPECT_EQ(lo < -1e-4f, r.dipsBelowZero) << EaseName(r.ease) << " min " << lo;
        EXPECT_EQ(hi > 1.0f + 1e-4f, r.overshootsOne) << EaseName(r.ease) << " max " << hi;
    }
}

TEST(Easing, SpringSettlesOnOneNearTheEnd) {
    // Covers the last tenth, where the swing must have died down to within 0.01 before the end
    // value is pinned.
    for (int i = 900; i < 1000; ++i) {
        const float t = i / 1000.0f;
        ASSERT_NEAR(Evaluate(Ease::Spring, t), 1.0f, 0.01f) << "at " << t;
    }
}

}  // namespace
}  // namespace sluice
