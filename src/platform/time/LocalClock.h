#pragma once
// The device's local date and time, behind an interface so tests and scripted sessions set
// it. Game code asks LocalClock::Current(); the real clock is current unless one is set.
#include "platform/time/LocalDateTime.h"

namespace sluice {

class LocalClock {
  public:
    virtual ~LocalClock() = default;
    // The local wall-clock time now.
    virtual LocalDateTime Now() const = 0;

    static LocalClock& Current();
    // Makes clock current (not owned; null restores the real clock); returns the previous
    // one (null when it was the real clock).
    static LocalClock* SetCurrent(LocalClock* clock);
};

}  // namespace sluice
