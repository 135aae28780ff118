#include "progression/Dailyrewardscript.h"

#include "platform/core/Time.h"
#include "progression/ProgressionAds.h"
#include "progression/RotatingPopup.h"
#include "progression/SaveKeys.h"

namespace {
progression::RotatingPopup Designs(Dailyrewardscript& p) {
    return {&p.Rewardpopuptypes, &p.Allclaimsbuttons};
}
}  // namespace

void Dailyrewardscript::OnCreated() {
    Obj = this;
    Popuptype = Designs(*this).StoredDesign(SaveKeys::dailyrewardpopup.name);
    Designs(*this).HideDesigns();
    sceneObject()->Activate(false);
}

void Dailyrewardscript::OnDestroyed() {
    if (Obj == this) Obj = nullptr;
}

void Dailyrewardscript::Open() {
    sceneObject()->Activate(true);
    Popuptype = Designs(*this).ShowDesign(Popuptype, SaveKeys::dailyrewardpopup.name);
    Designs(*this).HideClaims();
    if (ProgressionAds* ads = ProgressionAds::IfPresent()) ads->SetSessionpopupopened();
}

void Dailyrewardscript::AfterEveryFrame() {
    if (ProgressionAds* ads = ProgressionAds::IfPresent(); ads && ads->IsMenuadloaded()) return;
    Designs(*this).Reveal(timervalue, sluice::Time::deltaTime());
}

void Dailyrewardscript::ClaimRewardbuttonfunction() {
    sceneObject()->Activate(false);
}

void Dailyrewardscript::Watchvideorewardbuttonfunction() {
    ProgressionAds* ads = ProgressionAds::IfPresent();
    if (!ads) return;
    sluice::Ref<Dailyrewardscript> self(this);
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        Dailyrewardscript* popup = self.Get();
        if (!popup || !rewarded) return;
        if (popup->videoRewarded) popup->videoRewarded();
        popup->sceneObject()->Activate(false);
    });
}
