/*
 * Checks local date and time values as text, as a count of seconds and as read from a replaceable
 * clock. Parse returns an optional that is empty for text in another layout or for a date that
 * does not exist, and arithmetic goes through seconds since the start of 1970. The clock test
 * swaps the process-wide current clock and has to put the old one back.
 */
#include <gtest/gtest.h>

#include "platform/time/LocalClock.h"
#include "platform/time/LocalDateTime.h"
#include "platform/time/ManualLocalClock.h"

namespace sluice {
namespace {

TEST(LocalDateTime, TextRoundTripsToTheSecond) {
    // A leap day with one-digit fields covers the calendar rule and the zero padding together.
    const LocalDateTime t{2024, 2, 29, 7, 5, 9};
    EXPECT_EQ(t.ToText(), "2024-02-29 07:05:09");
    EXPECT_EQ(LocalDateTime::Parse(t.ToText()), t);
    const LocalDateTime last{9999, 12, 31, 23, 59, 59};
    EXPECT_EQ(LocalDateTime::Parse(last.ToText()), last);
}

struct JunkCase {
    const char* name;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const JunkCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalDateTimeJunk : public ::testing::TestWithParam<JunkCase> {};

TEST_P(LocalDateTimeJunk, IsRejected) {
    EXPECT_FALSE(LocalDateTime::Parse(GetParam().text).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LocalDateTimeJunk,
    ::testing::Values(
        JunkCase{"Empty", ""}, JunkCase{"DateOnly", "2024-02-29"},
        JunkCase{"Slashes", "2024/02/29 07:05:09"}, JunkCase{"TSeparator", "2024-02-29T07:05:09"},
        JunkCase{"Trailing", "2024-02-29 07:05:09Z"}, JunkCase{"Unpadded", "2024-2-29 7:05:09"},
        JunkCase{"SignInField", "2024-+2-29 07:05:09"},
        JunkCase{"Feb29NotLeap", "2023-02-29 07:05:09"},
        JunkCase{"Feb29Of1900", "1900-02-29 00:00:00"}, JunkCase{"April31", "2024-04-31 00:00:00"},
        JunkCase{"Month13", "2024-13-01 00:00:00"}, JunkCase{"Day0", "2024-01-00 00:00:00"},
        JunkCase{"Hour24", "2024-01-01 24:00:00"}, JunkCase{"LeapSecond", "2024-01-01 23:59:60"},
        JunkCase{"Year0", "0000-01-01 00:00:00"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LocalDateTime, SecondsCountAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ((LocalDateTime{1970, 1, 1, 0, 0, 0}).SecondsSinceEpoch(), 0);
    // 28 February to 1 March is two days here because 2000 is divisible by 400; 1900, rejected
    // above, is not.
    EXPECT_EQ((LocalDateTime{2000, 3, 1, 0, 0, 0}).SecondsSinceEpoch() -
                  (LocalDateTime{2000, 2, 28, 0, 0, 0}).SecondsSinceEpoch(),
              2 * 86400)
        << "2000 is a leap year";
    EXPECT_EQ((LocalDateTime{2023, 12, 31, 23, 59, 59}).PlusSeconds(1),
              (LocalDateTime{2024, 1, 1, 0, 0, 0}));
    // Counts below zero must borrow through every field, down to the year.
    EXPECT_EQ((LocalDateTime{1970, 1, 1, 0, 0, 0}).PlusSeconds(-1),
              (LocalDateTime{1969, 12, 31, 23, 59, 59}));
    const LocalDateTime t{2031, 7, 14, 12, 30, 1};
    EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(t.SecondsSinceEpoch()), t);
    EXPECT_LT((LocalDateTime{2024, 1, 1, 0, 0, 0}), (LocalDateTime{2024, 1, 1, 0, 0, 1}));
}

TEST(LocalClock, CurrentIsTheSetClockUntilRestored) {
    ManualLocalClock manual({2024, 5, 1, 8, 0, 0});
    LocalClock* before = LocalClock::SetCurrent(&manual);
    EXPECT_EQ(LocalClock::Current().Now().ToText(), "2024-05-01 08:00:00");
    // One day plus 61 seconds moves the day, the minute and the second by one each.
    manual.Advance(86400 + 61);
    EXPECT_EQ(LocalClock::Current().Now().ToText(), "2024-05-02 08:01:01");
    // Restored before manual goes out of scope, or the current clock would point to a dead object.
    LocalClock::SetCurrent(before);
    EXPECT_NE(&LocalClock::Current(), &manual);
    EXPECT_TRUE(LocalClock::Current().Now().Valid()) << "the system clock reads a real date";
}

}  // namespace
}  // namespace sluice
