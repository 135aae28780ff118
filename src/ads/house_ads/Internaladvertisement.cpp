/*
 * On activation this takes a copy of the more-games links, settles which entry it stands for and
 * sets the matching sprite; if the switch is off, a list is empty or the sprite is missing, it
 * deactivates its object. The button handler opens the link from that copy.
 */
#include "ads/house_ads/Internaladvertisement.h"

#include "ads/manager/AdManager.h"
#include "platform/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/links/LinkOpener.h"
#include "platform/ui/Widgets.h"

namespace game {

void Internaladvertisement::OnBecameActive() {
    // Cleared first, so links from an earlier activation cannot be opened when this one ends
    // early.
    linked_ = false;
    const AdManager* ads = AdManager::instance;
    if (!ads || AdManager::settings.IsMoreGamesOn == 0 || ads->MgLinkToList.empty() ||
        ads->MgImgList.empty()) {
        sceneObject()->Activate(false);
        return;
    }
    const int links = static_cast<int>(ads->MgLinkToList.size());
    Gameindexvalue = static_cast<int>(Advertisementgames);
    // With 3 links, a setting of 4 becomes 0, while a setting of 2 is kept.
    if (Gameindexvalue >= links) Gameindexvalue = 0;
    // Its own entry is among the first five: the links beyond those are not kept.
    if (ads->MgLinkToList.size() > Gamenavigationlinks.size())
        sluice::Log::Warning("more-games icon: ", links, " links, room for ",
                             Gamenavigationlinks.size(), "; the first ones are kept");
    for (std::size_t i = 0; i < ads->MgLinkToList.size() && i < Gamenavigationlinks.size(); ++i)
        Gamenavigationlinks[i] = ads->MgLinkToList[i];
    linked_ = true;
    const auto index = static_cast<std::size_t>(Gameindexvalue);
    // The icon list may be shorter than the link list, so the index is checked against it
    // separately.
    if (index >= ads->MgImgList.size() || ads->MgImgList[index].name.empty()) {
        sceneObject()->Activate(false);
        return;
    }
    if (Gameimage) Gameimage->sprite = ads->MgImgList[index];
}

void Internaladvertisement::Advertisementgamesbuttonclicked() {
    if (linked_)
        sluice::LinkOpener::Open(Gamenavigationlinks[static_cast<std::size_t>(Gameindexvalue)]);
}

}  // namespace game
