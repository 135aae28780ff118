/*
 * Keeps one unowned pointer to the run's clipboard; setting it returns the previous one, so a
 * caller can restore it.
 */
#include "platform/device/Clipboard.h"

#include <utility>

namespace sluice {

namespace {
Clipboard* gCurrent = nullptr;
}

Clipboard* Clipboard::Current() {
    return gCurrent;
}

Clipboard* Clipboard::SetCurrent(Clipboard* clipboard) {
    return std::exchange(gCurrent, clipboard);
}

}  // namespace sluice
