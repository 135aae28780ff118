/*
 * Picks the unlock page's picture from UpgradeHandler's fish count; the second clamp makes a count
 * beyond the sprite list show the last sprite.
 */
#include "progression/FishesHandler.h"

#include <algorithm>

#include "progression/UpgradeHandler.h"

namespace game {

void FishesHandler::OnBecameActive() {
    if (!fishUnlockPage || !cannonPreview || cannonSkins.empty()) return;
    const int n = std::clamp(UpgradeHandler::FishesAvailable(), 0, UpgradeHandler::totalUpgrades);
    cannonPreview->sprite = cannonSkins[static_cast<std::size_t>(
        std::min(n, static_cast<int>(cannonSkins.size()) - 1))];
}

}  // namespace game
