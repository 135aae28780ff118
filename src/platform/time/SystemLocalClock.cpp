/*
 * Converts the system time to local calendar fields on every call.
 */
#include "platform/time/SystemLocalClock.h"

#include <ctime>

namespace sluice {

LocalDateTime SystemLocalClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    // tm_sec can be 60 in a leap second, outside LocalDateTime's range.
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    return t;
}

}  // namespace sluice
