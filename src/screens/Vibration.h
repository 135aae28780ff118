#pragma once
// The device's vibrator for game code.
#include <vector>

namespace game {

class Vibration {
  public:
    static void Vibrate(long milliseconds);
    // The device's default buzz.
    static void Vibrate();
    static void Vibrate(const std::vector<long>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }
    static bool isAndroid() { return true; }

    static constexpr long kDefaultMilliseconds = 400;
};

}  // namespace game
