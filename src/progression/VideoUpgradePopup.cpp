/*
 * Keeps Instance pointing at the live popup and sends the close after a watched video through
 * CloseOffer, so the ad manager hears of it.
 */
#include "progression/VideoUpgradePopup.h"

#include "progression/ProgressionAds.h"
#include "progression/SaveKeys.h"

namespace game {

void VideoUpgradePopup::OnCreated() {
    Instance = this;
    RotatingPopupScript::OnCreated();
}

void VideoUpgradePopup::OnDestroyed() {
    // A newer popup may already hold Instance, so only this popup's own pointer is cleared.
    if (Instance == this) Instance = nullptr;
}

std::string_view VideoUpgradePopup::DesignKey() const {
    return SaveKeys::videoUpgradePopup.name;
}

void VideoUpgradePopup::CloseOffer() {
    sceneObject()->Activate(false);
    if (ProgressionAds* ads = ProgressionAds::IfPresent()) ads->UpgradeUnlockPopupCheckDone();
}

}  // namespace game
