#pragma once
// A local calendar date and wall-clock time to the second, with no time zone attached (what
// the device's clock shows). Text form: "yyyy-MM-dd HH:mm:ss" (24-hour, zero-padded), e.g.
// "2024-02-29 07:05:09"; Parse accepts exactly that form and a real calendar date.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sluice {

struct LocalDateTime {
    int year = 1970;  // 1 to 9999
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to the month's length
    int hour = 0;     // 0 to 23
    int minute = 0;
    int second = 0;  // 0 to 59 (no leap seconds)

    bool Valid() const;
    std::string ToText() const;
    // Nothing for any other text: other separators, missing digits, trailing characters,
    // February 30th, hour 24 and the like.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    // Seconds since 1970-01-01 00:00:00 of the same calendar (no zone, no daylight saving):
    // differences give elapsed wall-clock seconds.
    std::int64_t SecondsSinceEpoch() const;
    static LocalDateTime FromSecondsSinceEpoch(std::int64_t seconds);
    LocalDateTime PlusSeconds(std::int64_t seconds) const;

    auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace sluice
