// The atan2 play uses, written with exact operations only: as close to the true angle as a
// float gets, with std::atan2's quadrants, signs and zeros.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/util/PortableMath.h"

namespace {

using sluice::PortableAtan2;

// Within one float step of the double-precision angle, over every quadrant and many scales.
TEST(PortableAtan2, IsWithinAFloatStepOfTheTrueAngle) {
    // The seed fixes the engine's numbers, but the standard leaves the distributions' method open,
    // so the points may differ between libraries.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(-10, 10);
    // y and x are scaled separately, by 2^-20 to 2^20, so their ratio also gets extreme and angles
    // close to the axes are tried.
    std::uniform_int_distribution<int> scale(-20, 20);
    for (int i = 0; i < 200000; ++i) {
        const float y = std::ldexp(coordinate(random), scale(random));
        const float x = std::ldexp(coordinate(random), scale(random));
        const double exact = std::atan2(static_cast<double>(y), static_cast<double>(x));
        const float got = PortableAtan2(y, x);
        // The gap from the angle's size to the next float up: about 1.2e-7 for angles from 1 to 2,
        // twice that from 2 to pi. Taking fabs first makes negative angles step away from zero
        // too.
        const float step = std::nextafter(static_cast<float>(std::fabs(exact)),
                                          std::numeric_limits<float>::infinity()) -
                           static_cast<float>(std::fabs(exact));
        // exact is a double, so the difference is taken in double and isn't rounded to a float
        // first.
        ASSERT_LE(std::fabs(got - exact), step) << "atan2(" << y << ", " << x << ")";
    }
}

struct Atan2Case {
    const char* name;
    float y, x;
    float angle;
};

class PortableAtan2At : public ::testing::TestWithParam<Atan2Case> {};

TEST_P(PortableAtan2At, GivesStdAtan2sAnswer) {
    const Atan2Case& c = GetParam();
    const float got = PortableAtan2(c.y, c.x);
    // This allows four float steps and takes 0 and -0 as equal, hence the separate sign check
    // below.
    EXPECT_FLOAT_EQ(got, c.angle);
    EXPECT_EQ(std::signbit(got), std::signbit(c.angle)) << "the sign of a zero counts";
}

constexpr float kPi = 3.14159265f;

// In the zero rows the sign of x picks 0 or pi, and the sign of y becomes the sign of the answer.
// For "Steep" the angle falls short of pi / 2 by atan(1e-6), which is 1e-6 at float precision.
INSTANTIATE_TEST_SUITE_P(Cases, PortableAtan2At,
                         ::testing::Values(Atan2Case{"PositiveX", 0, 1, 0},
                                           Atan2Case{"PositiveY", 1, 0, kPi / 2},
                                           Atan2Case{"NegativeX", 0, -1, kPi},
                                           Atan2Case{"NegativeY", -1, 0, -kPi / 2},
                                           Atan2Case{"Diagonal", 1, 1, kPi / 4},
                                           Atan2Case{"ThirdQuadrant", -1, -1, -3 * kPi / 4},
                                           Atan2Case{"SecondQuadrant", 1, -1, 3 * kPi / 4},
                                           Atan2Case{"Steep", 1e6f, 1, kPi / 2 - 1e-6f},
                                           Atan2Case{"ZeroZero", 0.0f, 0.0f, 0.0f},
                                           Atan2Case{"MinusZeroZero", -0.0f, 0.0f, -0.0f},
                                           Atan2Case{"ZeroMinusZero", 0.0f, -0.0f, kPi},
                                           Atan2Case{"MinusZeroMinusZero", -0.0f, -0.0f, -kPi},
                                           Atan2Case{"ZeroOnTheNegativeSide", -0.0f, -2.0f, -kPi}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PortableAtan2, NaNGivesNaN) {
    // NaN is unequal even to itself, so only isnan can check it.
    EXPECT_TRUE(std::isnan(PortableAtan2(std::nanf(""), 1)));
    EXPECT_TRUE(std::isnan(PortableAtan2(1, std::nanf(""))));
}

}  // namespace
