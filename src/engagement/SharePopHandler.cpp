/*
 * Runs the share popup on its own scene object, whose active flag is the whole shown state.
 * Opening activates the object, fills in the configured text and starts the motions; a share click
 * stores the mark, requests the share and any coins, then closes.
 */
#include "engagement/SharePopHandler.h"

#include "engagement/EngagementAds.h"
#include "engagement/PopupMotion.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"

namespace game {

void SharePopHandler::OnCreated() {
    Instance = this;
    sceneObject()->Activate(false);
}

void SharePopHandler::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

bool SharePopHandler::showing() const {
    return sceneObject()->activeOwn();
}

void SharePopHandler::Open() {
    sceneObject()->Activate(true);
    EngagementAds* ads = EngagementAds::IfPresent();
    // An empty configured text leaves the one already in Desc.
    if (ads && Desc && !ads->ShareDesc().empty()) Desc->text = ads->ShareDesc();
    PopupMotion::SlideIn(PopUp.Get());
    PopupMotion::GrowIn(CloseBtn.Get(), kCloseGrowSeconds, kCloseDelay);
}

void SharePopHandler::Close() {
    sceneObject()->Activate(false);
}

void SharePopHandler::ShareClick() {
    sluice::StoredSettings::SetString(SaveKeys::isFBShared.name, "true");
    if (EngagementAds* ads = EngagementAds::IfPresent()) {
        // The share call gets 0 coins; with ShareCoins at 50, the delayed grant below asks for the
        // 50 instead.
        ads->FacebookShare(0);
        if (ads->ShareCoins() > 0)
            ads->AddCoinsWithDelay(kGrantDelay, ads->ShareCoins(), RewardDescType::Sharing);
    }
    Close();
}

}  // namespace game
