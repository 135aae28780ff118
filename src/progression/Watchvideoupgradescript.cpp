/*
 * Registers the popup in Obj, supplies the key that drives its design rotation, and sends both the
 * close button and a finished video through one function, which hides the object before telling
 * the ad manager.
 */
#include "progression/Watchvideoupgradescript.h"

#include "progression/ProgressionAds.h"
#include "progression/SaveKeys.h"

namespace game {

void Watchvideoupgradescript::OnCreated() {
    Obj = this;
    RotatingPopupScript::OnCreated();
}

void Watchvideoupgradescript::OnDestroyed() {
    if (Obj == this) Obj = nullptr;
}

std::string_view Watchvideoupgradescript::DesignKey() const {
    return SaveKeys::watchvideoupgradepopup.name;
}

void Watchvideoupgradescript::Closebuttonfunction() {
    sceneObject()->Activate(false);
    if (ProgressionAds* ads = ProgressionAds::IfPresent()) ads->UpgradeUnlockPopupCheckDone();
}

}  // namespace game
