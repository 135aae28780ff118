/*
 * Runs a popup that shows one design per opening. Creation picks the stored design and hides
 * everything; ShowNextDesign opens the popup and moves the rotation on. The claims then appear by
 * frame time, and a finished video runs videoRewarded before closing.
 */
#include "progression/RotatingPopupScript.h"

#include "platform/core/GameClock.h"
#include "progression/ProgressionAds.h"
#include "progression/RotatingPopup.h"

namespace game {

namespace {
progression::RotatingPopup Designs(RotatingPopupScript& p) {
    return {&p.rewardPopupTypes, &p.claimButtons};
}
}  // namespace

void RotatingPopupScript::OnCreated() {
    popupType = Designs(*this).StoredDesign(DesignKey());
    Designs(*this).HideDesigns();
    sceneObject()->Activate(false);
}

void RotatingPopupScript::ShowNextDesign() {
    sceneObject()->Activate(true);
    // From here popupType holds the design for the next opening, not the one on screen.
    popupType = Designs(*this).ShowDesign(popupType, DesignKey());
    Designs(*this).HideClaims();
    if (ProgressionAds* ads = ProgressionAds::IfPresent()) ads->SetSessionPopupOpened();
}

void RotatingPopupScript::AfterEveryFrame() {
    if (ProgressionAds* ads = ProgressionAds::IfPresent(); ads && ads->IsMenuAdLoaded()) return;
    Designs(*this).Reveal(timerValue, sluice::GameClock::frameTime());
}

void RotatingPopupScript::WatchVideo() {
    ProgressionAds* ads = ProgressionAds::IfPresent();
    if (!ads) return;
    // The callback can come after the popup is gone; the Ref then gives null and nothing runs.
    sluice::Ref<RotatingPopupScript> self(this);
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        RotatingPopupScript* popup = self.Get();
        if (!popup || !rewarded) return;
        if (popup->videoRewarded) popup->videoRewarded();
        popup->CloseAfterVideo();
    });
}

}  // namespace game
