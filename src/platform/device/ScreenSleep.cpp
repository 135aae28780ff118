/*
 * Remembers the choice in every case, but passes it to SDL only while the video subsystem is
 * initialised.
 */
#include "platform/device/ScreenSleep.h"

#include <SDL.h>

namespace sluice {

namespace {
bool gNeverSleep = false;
}

void ScreenSleep::SetNeverSleep(bool never) {
    gNeverSleep = never;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (never)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool ScreenSleep::NeverSleep() {
    return gNeverSleep;
}

}  // namespace sluice
