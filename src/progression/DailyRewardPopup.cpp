#include "progression/DailyRewardPopup.h"

#include "progression/SaveKeys.h"

namespace game {

void DailyRewardPopup::OnCreated() {
    Obj = this;
    RotatingPopupScript::OnCreated();
}

void DailyRewardPopup::OnDestroyed() {
    if (Obj == this) Obj = nullptr;
}

std::string_view DailyRewardPopup::DesignKey() const {
    return SaveKeys::dailyRewardPopup.name;
}

void DailyRewardPopup::ClaimReward() {
    sceneObject()->Activate(false);
}

}  // namespace game
