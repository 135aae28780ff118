#pragma once
// The one wording of a loading screen's progress, so every loading screen reads alike.
#include <cmath>
#include <string>

namespace game {

// share: 0..1 of the way; shown as whole percent, rounded down.
inline std::string LoadingText(float share) {
    return "LOADING " + std::to_string(static_cast<int>(std::floor(share * 100))) + "%";
}

}  // namespace game
