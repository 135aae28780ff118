/*
 * Compares the button's state with HasGamesToShow each frame and switches it only when the two
 * differ.
 */
#include "ads/house_ads/MoreGamesButton.h"

#include "ads/manager/AdManager.h"
#include "platform/core/SceneObject.h"

namespace game {

bool MoreGamesButton::HasGamesToShow() {
    const AdManager* ads = AdManager::Instance;
    if (!ads || AdManager::settings.IsMoreGamesOn == 0) return false;
    // Stops at the shorter list, so an icon with no link beside it does not count.
    for (std::size_t i = 0; i < ads->MgImgList.size() && i < ads->MgLinkToList.size(); ++i)
        if (!ads->MgImgList[i].name.empty()) return true;
    return false;
}

void MoreGamesButton::EveryFrame() {
    sluice::SceneObject* b = button.Get();
    if (!b) return;
    const bool shown = HasGamesToShow();
    if (b->activeOwn() != shown) b->Activate(shown);
}

}  // namespace game
