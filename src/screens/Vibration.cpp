/*
 * Passes each request straight on to the platform's Vibrator, using 400 milliseconds when the
 * caller gives no length.
 */
#include "screens/Vibration.h"

#include "platform/device/Vibrator.h"

namespace game {

void Vibration::Vibrate(long milliseconds) {
    sluice::Vibrator::Vibrate(milliseconds);
}
void Vibration::Vibrate() {
    sluice::Vibrator::Vibrate(kDefaultMilliseconds);
}
void Vibration::Vibrate(const std::vector<long>& pattern, int repeat) {
    sluice::Vibrator::Vibrate(pattern, repeat);
}
void Vibration::Cancel() {
    sluice::Vibrator::Cancel();
}

}  // namespace game
