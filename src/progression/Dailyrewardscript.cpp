/*
 * Gives the rotating popup its own stored design key and closes it by deactivating its object,
 * after a claim and after a video alike.
 */
#include "progression/Dailyrewardscript.h"

#include "progression/SaveKeys.h"

namespace game {

void Dailyrewardscript::OnCreated() {
    Obj = this;
    RotatingPopupScript::OnCreated();
}

void Dailyrewardscript::OnDestroyed() {
    if (Obj == this) Obj = nullptr;
}

std::string_view Dailyrewardscript::DesignKey() const {
    return SaveKeys::dailyrewardpopup.name;
}

void Dailyrewardscript::ClaimRewardbuttonfunction() {
    sceneObject()->Activate(false);
}

}  // namespace game
