/*
 * Holds the process-wide current clock pointer; while it is null, Current falls back to a system
 * clock built on first use.
 */
#include "platform/time/LocalClock.h"

#include <utility>

#include "platform/time/SystemLocalClock.h"

namespace sluice {
namespace {

LocalClock* gCurrent = nullptr;

}  // namespace

LocalClock& LocalClock::Current() {
    static SystemLocalClock system;
    return gCurrent ? *gCurrent : system;
}

LocalClock* LocalClock::SetCurrent(LocalClock* clock) {
    return std::exchange(gCurrent, clock);
}

}  // namespace sluice
