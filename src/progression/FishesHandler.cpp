/*
 * Picks the preview sprite from level progress each time the object becomes active.
 */
#include "progression/FishesHandler.h"

#include <algorithm>

#include "progression/UpgradeHandler.h"

namespace game {

void FishesHandler::OnBecameActive() {
    if (!fishUnlockPage || !canonPreview || canonSkins.empty()) return;
    const int n = std::clamp(UpgradeHandler::FishesAvailable(), 0, UpgradeHandler::totalUpgrades);
    // The index stops at the last skin: n = 5 with three skins gives min(5, 2) = 2.
    canonPreview->sprite =
        canonSkins[static_cast<std::size_t>(std::min(n, static_cast<int>(canonSkins.size()) - 1))];
}

}  // namespace game
