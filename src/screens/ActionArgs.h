#pragma once
// Helpers for the screens' button operations.
#include <string_view>

#include "platform/Log.h"

namespace game {

// Opens an address in the browser or store application. There is no opener on this
// platform yet, so the address goes to the log.
inline void OpenUrl(std::string_view url) {
    sluice::Log::Info("open ", url);
}

}  // namespace game
