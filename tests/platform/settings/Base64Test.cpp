/*
 * Checks Base64 in both directions: known pairs must encode and decode exactly, all byte values
 * must survive a round trip, and malformed text must give no value at all. The known and malformed
 * cases are tables that feed one parameterised test each, so a new case is just a new row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/util/Base64.h"

namespace sluice {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

struct Known {
    const char* plain;
    const char* encoded;
};

// RFC 4648 test vectors.
class Base64Known : public ::testing::TestWithParam<Known> {};

TEST_P(Base64Known, EncodesAndDecodes) {
    const auto bytes = Bytes(GetParam().plain);
    EXPECT_EQ(Base64::Encode(bytes), GetParam().encoded);
    // Decode returns an optional, so equality also demands a value: empty text decodes to an empty
    // vector, not to a failure.
    EXPECT_EQ(Base64::Decode(GetParam().encoded), bytes);
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Known,
                         ::testing::Values(Known{"", ""}, Known{"f", "Zg=="}, Known{"fo", "Zm8="},
                                           Known{"foo", "Zm9v"}, Known{"foob", "Zm9vYg=="},
                                           Known{"fooba", "Zm9vYmE="}, Known{"foobar", "Zm9vYmFy"}),
                         [](const auto& p) {
                             // googletest does not accept an empty name for a case.
                             return std::string(*p.param.plain ? p.param.plain : "Empty");
                         });

TEST(Base64, EveryByteValueRoundTripsIncludingPlusAndSlash) {
    std::vector<std::uint8_t> all;
    // Counting down starts with FF FE FD, which encodes as "//79". 256 bytes are 85 groups of
    // three and one left over, so the two-pad ending is covered too.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
    const std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

struct Malformed {
    const char* name;
    const char* text;
};

class Base64Rejects : public ::testing::TestWithParam<Malformed> {};

TEST_P(Base64Rejects, Invalid) {
    EXPECT_FALSE(Base64::Decode(GetParam().text).has_value()) << GetParam().text;
}

// The two "Bits" cases have correct length and padding but leave non-zero bits unused: in "Zh=="
// the h is 100001, and its last four bits belong to no byte. Accepting them would let several
// texts decode to the same bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Rejects,
    ::testing::Values(Malformed{"LengthNotAMultipleOfFour", "Zg="},
                      Malformed{"MissingPadding", "Zg"}, Malformed{"LineBreak", "Zm9v\n"},
                      Malformed{"Space", "Zm 9"}, Malformed{"UrlSafeAlphabet", "Zm-v"},
                      Malformed{"TooMuchPadding", "Z==="}, Malformed{"PaddingOnly", "===="},
                      Malformed{"PaddingInTheMiddle", "Zg==Zm9v"},
                      Malformed{"EqualsBeforeData", "Zm=v"}, Malformed{"BitsUnderTwoPads", "Zh=="},
                      Malformed{"BitsUnderOnePad", "Zm9="}, Malformed{"NotAscii", "Zm9\xC3"}),
    [](const auto& p) { return std::string(p.param.name); });  // byte outside ASCII

}  // namespace
}  // namespace sluice
