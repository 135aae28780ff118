#include "progression/Watchvideoupgradescript.h"

#include "platform/core/Time.h"
#include "progression/ProgressionAds.h"
#include "progression/RotatingPopup.h"
#include "progression/SaveKeys.h"

namespace {
progression::RotatingPopup Designs(Watchvideoupgradescript& p) {
    return {&p.Rewardpopuptypes, &p.Allclaimsbuttons};
}
}  // namespace

void Watchvideoupgradescript::OnCreated() {
    Obj = this;
    Popuptype = Designs(*this).StoredDesign(SaveKeys::watchvideoupgradepopup.name);
    Designs(*this).HideDesigns();
    sceneObject()->Activate(false);
}

void Watchvideoupgradescript::OnDestroyed() {
    if (Obj == this) Obj = nullptr;
}

bool Watchvideoupgradescript::Open() {
    sceneObject()->Activate(true);
    Popuptype = Designs(*this).ShowDesign(Popuptype, SaveKeys::watchvideoupgradepopup.name);
    Designs(*this).HideClaims();
    if (ProgressionAds* ads = ProgressionAds::IfPresent()) ads->SetSessionpopupopened();
    return true;
}

void Watchvideoupgradescript::AfterEveryFrame() {
    if (ProgressionAds* ads = ProgressionAds::IfPresent(); ads && ads->IsMenuadloaded()) return;
    Designs(*this).Reveal(timervalue, sluice::Time::deltaTime());
}

void Watchvideoupgradescript::Closebuttonfunction() {
    sceneObject()->Activate(false);
    if (ProgressionAds* ads = ProgressionAds::IfPresent()) ads->UpgradeUnlockPopupCheckDone();
}

void Watchvideoupgradescript::WatchvideoUpgradebuttonfunction() {
    ProgressionAds* ads = ProgressionAds::IfPresent();
    if (!ads) return;
    sluice::Ref<Watchvideoupgradescript> self(this);
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        Watchvideoupgradescript* popup = self.Get();
        if (!popup || !rewarded) return;
        if (popup->videoRewarded) popup->videoRewarded();
        popup->Closebuttonfunction();
    });
}
