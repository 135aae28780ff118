#pragma once
// The device's vibrator. The desktop has none: each request is logged and kept, so tests and
// scripted sessions can see what the game asked for.
#include <vector>

namespace sluice {

class Vibrator {
  public:
    struct Request {
        enum class Kind { Vibrate, Pattern, Cancel };
        Kind kind = Kind::Vibrate;
        long milliseconds = 0;
        std::vector<long> pattern;
        int repeat = -1;
        bool operator==(const Request&) const = default;
    };

    static void Vibrate(long milliseconds);
    static void Vibrate(const std::vector<long>& pattern, int repeat);
    static void Cancel();

    static const std::vector<Request>& Requests();
    static void ClearRequests();
};

}  // namespace sluice
