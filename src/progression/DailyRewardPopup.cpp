/*
 * Keeps the shared Instance pointer in step with the live popup and names the setting that holds
 * its rotation. Claiming hides the popup and credits nothing here.
 */
#include "progression/DailyRewardPopup.h"

#include "progression/SaveKeys.h"

namespace game {

void DailyRewardPopup::OnCreated() {
    Instance = this;
    RotatingPopupScript::OnCreated();
}

void DailyRewardPopup::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

std::string_view DailyRewardPopup::DesignKey() const {
    return SaveKeys::dailyRewardPopup.name;
}

void DailyRewardPopup::ClaimReward() {
    sceneObject()->Activate(false);
}

}  // namespace game
