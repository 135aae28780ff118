#include "progression/VideoUpgradePopup.h"

#include "progression/ProgressionAds.h"
#include "progression/SaveKeys.h"

namespace game {

void VideoUpgradePopup::OnCreated() {
    Obj = this;
    RotatingPopupScript::OnCreated();
}

void VideoUpgradePopup::OnDestroyed() {
    if (Obj == this) Obj = nullptr;
}

std::string_view VideoUpgradePopup::DesignKey() const {
    return SaveKeys::videoUpgradePopup.name;
}

void VideoUpgradePopup::CloseOffer() {
    sceneObject()->Activate(false);
    if (ProgressionAds* ads = ProgressionAds::IfPresent()) ads->UpgradeUnlockPopupCheckDone();
}

}  // namespace game
