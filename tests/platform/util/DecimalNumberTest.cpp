// Decimal numbers read the same on every standard library, as std::from_chars reads them.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "platform/util/DecimalNumber.h"

namespace {

using sluice::ParseDecimalFloat;

// A row with nullopt expects the text to be refused. The name becomes part of the test's name, so
// it must be unique in the table and hold only letters, digits and underscores.
struct DecimalCase {
    const char* name;
    const char* text;
    std::optional<float> value;
};

class DecimalText : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, ReadsAsFromCharsDoes) {
    const std::optional<float> got = ParseDecimalFloat(GetParam().text);
    // Asserted rather than expected: past this line both sides hold a value or neither does, so
    // the one check below covers both dereferences.
    ASSERT_EQ(got.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (got) {
        // Bit for bit: the sign of zero and the last place count.
        EXPECT_EQ(std::signbit(*got), std::signbit(*GetParam().value));
        // Equality holds 0 and -0 to be the same, so the sign needs its own check above.
        EXPECT_EQ(*got, *GetParam().value) << GetParam().text;
    }
}

constexpr float kMax = std::numeric_limits<float>::max();
// This is 2^-149, about 1.4013e-45, so "1.4e-45" rounds to it. "1e-50" is far below half of it,
// rounds to zero and has to be refused.
constexpr float kSmallest = std::numeric_limits<float>::denorm_min();

// The tie text is exactly 1 + 2^-24, and a last digit of 6 instead of 5 is enough to reach the
// next float, 1 + 2^-23. At the top, 3.4028235e38 is nearest to kMax, while 3.4028236e38 lies past
// the halfway point to 2^128 and overflows. A nonzero number that rounds to zero is refused, but
// "0e-999" is a true zero and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalText,
    ::testing::Values(
        DecimalCase{"Whole", "42", 42.0f}, DecimalCase{"Negative", "-7.5", -7.5f},
        DecimalCase{"NegativeZero", "-0", -0.0f}, DecimalCase{"LeadingZeros", "00012", 12.0f},
        DecimalCase{"NoWholePart", ".5", 0.5f}, DecimalCase{"NoFraction", "5.", 5.0f},
        DecimalCase{"Exponent", "1.5e-3", 1.5e-3f}, DecimalCase{"ExponentSign", "2E+2", 200.0f},
        // Exactly halfway between 1 and the next float: ties go to the even one.
        DecimalCase{"TieToEven", "1.000000059604644775390625", 1.0f},
        DecimalCase{"JustAboveTheTie", "1.000000059604644775390626", 1.00000012f},
        DecimalCase{"Largest", "3.4028235e38", kMax},
        DecimalCase{"TooLarge", "3.4028236e38", std::nullopt},
        DecimalCase{"FarTooLarge", "1e400", std::nullopt},
        DecimalCase{"Subnormal", "1e-40", 1e-40f},
        DecimalCase{"SmallestSubnormal", "1.4e-45", kSmallest},
        DecimalCase{"RoundsToZero", "1e-50", std::nullopt},
        DecimalCase{"NegativeRoundsToZero", "-1e-50", std::nullopt},
        DecimalCase{"ZeroWithAHugeExponent", "0e-999", 0.0f},
        DecimalCase{"Empty", "", std::nullopt}, DecimalCase{"OnlyAPoint", ".", std::nullopt},
        DecimalCase{"OnlyAMinus", "-", std::nullopt},
        DecimalCase{"ExponentWithoutDigits", "1e", std::nullopt},
        DecimalCase{"ExponentOnlyASign", "1e+", std::nullopt},
        DecimalCase{"NoMantissa", "e5", std::nullopt},
        DecimalCase{"TwoPoints", "1..2", std::nullopt},
        DecimalCase{"FractionalExponent", "1e5.5", std::nullopt},
        DecimalCase{"PlusInFront", "+5", std::nullopt},
        DecimalCase{"TwoMinuses", "--1", std::nullopt},
        DecimalCase{"MinusInside", "1-2", std::nullopt}, DecimalCase{"Spaces", " 1", std::nullopt},
        DecimalCase{"Comma", "0,25", std::nullopt},
        DecimalCase{"Hexadecimal", "0x10", std::nullopt},
        DecimalCase{"Infinity", "inf", std::nullopt}, DecimalCase{"NaN", "nan", std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the library has float from_chars: the same answer on many made-up texts of the
// characters a number is made of, and on the decimal forms of random floats.
std::optional<float> FromChars(const std::string& text) {
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // std::from_chars stops without an error at the first character it can't use: "1-2" gives 1
    // with end at the minus. Requiring end at the end of the text turns that into a refusal, and
    // isfinite refuses "inf" and "nan", which it does read.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TEST(DecimalText, AgreesWithFromCharsOnMadeUpTexts) {
    std::mt19937 random(7);
    // Repeating 0, 1 and 9 makes 14 of the 19 characters digits, so more of the texts are numbers.
    const std::string alphabet = "0123456789.-+eE0019";
    int numbers = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        const auto want = FromChars(text), got = ParseDecimalFloat(text);
        ASSERT_EQ(got.has_value(), want.has_value()) << text;
        if (got) {
            ++numbers;
            // Comparing the bits tells -0 from 0, which == would not.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(*got), std::bit_cast<std::uint32_t>(*want))
                << text;
        }
    }
    // Without this the loop would also pass if both sides refused every text.
    EXPECT_GT(numbers, 10000) << "enough of the texts were numbers";

    for (int i = 0; i < 100000; ++i) {
        // Random bits spread the floats over all exponents, subnormals included, where random
        // values would crowd the large ones. Patterns that are infinite or NaN are skipped.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(f)) continue;
        char buf[64];
        // Nine significant digits are enough to name one float exactly. The seven of %.6e may not
        // be, so the result is compared with FromChars on the same text and not with f.
        std::snprintf(buf, sizeof buf, i % 2 ? "%.9g" : "%.6e", static_cast<double>(f));
        const auto want = FromChars(buf), got = ParseDecimalFloat(buf);
        ASSERT_EQ(got.has_value(), want.has_value()) << buf;
        if (got) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(*got), std::bit_cast<std::uint32_t>(*want))
                << buf;
        }
    }
}
#endif

}  // namespace
