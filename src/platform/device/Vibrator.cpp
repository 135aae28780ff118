/*
 * Logs each vibration request and appends it to one list, which grows until ClearRequests empties
 * it.
 */
#include "platform/device/Vibrator.h"

#include "platform/Log.h"

namespace sluice {
namespace {
std::vector<Vibrator::Request>& requests() {
    static std::vector<Vibrator::Request> list;
    return list;
}
}  // namespace

void Vibrator::Vibrate(long milliseconds) {
    Log::Info("vibrate ", milliseconds, " ms");
    requests().push_back({Request::Kind::Vibrate, milliseconds, {}, -1});
}

// The pattern is copied, so the caller may change its vector afterwards.
void Vibrator::Vibrate(const std::vector<long>& pattern, int repeat) {
    Log::Info("vibrate a pattern of ", pattern.size(), " steps, repeat from ", repeat);
    requests().push_back({Request::Kind::Pattern, 0, pattern, repeat});
}

// Recorded as an entry of its own; the earlier requests stay in the list.
void Vibrator::Cancel() {
    Log::Info("vibration cancelled");
    requests().push_back({Request::Kind::Cancel, 0, {}, -1});
}

// A reference to the live list: later requests and ClearRequests change what the caller sees.
const std::vector<Vibrator::Request>& Vibrator::Requests() {
    return requests();
}
void Vibrator::ClearRequests() {
    requests().clear();
}

}  // namespace sluice
