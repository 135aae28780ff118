/*
 * Each time the icon becomes active it copies the store links from the ad manager, picks its entry
 * and shows that entry's picture, or hides its own object. A tap then uses the copied links, not
 * the manager's list.
 */
#include "ads/house_ads/InternalAdvertisement.h"

#include "ads/manager/AdManager.h"
#include "platform/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/links/LinkOpener.h"
#include "platform/ui/Widgets.h"

namespace game {

void InternalAdvertisement::OnBecameActive() {
    linked_ = false;
    const AdManager* ads = AdManager::Instance;
    if (!ads || AdManager::settings.IsMoreGamesOn == 0 || ads->MgLinkToList.empty() ||
        ads->MgImgList.empty()) {
        sceneObject()->Activate(false);
        return;
    }
    const int links = static_cast<int>(ads->MgLinkToList.size());
    gameIndex = static_cast<int>(advertisedGame);
    // Game4 has the value 3; with only 2 links it falls back to entry 0.
    if (gameIndex >= links) gameIndex = 0;
    // Its own entry is among the first five: the links beyond those are not kept.
    if (ads->MgLinkToList.size() > gameLinks.size())
        sluice::Log::Warning("more-games icon: ", links, " links, room for ", gameLinks.size(),
                             "; the first ones are kept");
    // Stops at the shorter of the list and the five places, so neither is overrun.
    for (std::size_t i = 0; i < ads->MgLinkToList.size() && i < gameLinks.size(); ++i)
        gameLinks[i] = ads->MgLinkToList[i];
    linked_ = true;
    const auto index = static_cast<std::size_t>(gameIndex);
    if (index >= ads->MgImgList.size() || ads->MgImgList[index].name.empty()) {
        sceneObject()->Activate(false);
        return;
    }
    if (gameImage) gameImage->sprite = ads->MgImgList[index];
}

// linked_ is false until a list has been copied, so an early tap opens nothing.
void InternalAdvertisement::OpenAdvertisedGame() {
    if (linked_) sluice::LinkOpener::Open(gameLinks[static_cast<std::size_t>(gameIndex)]);
}

}  // namespace game
