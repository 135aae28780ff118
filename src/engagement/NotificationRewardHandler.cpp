/*
 * Runs the reward page as a cycle: Open arms the claim button and hides continue, a claim swaps
 * the two, and continue hides the page. The claim button's interactable flag doubles as the record
 * that this opening has been paid.
 */
#include "engagement/NotificationRewardHandler.h"

#include "engagement/PopupMotion.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Widgets.h"
#include "progression/WatchVideoCoins.h"

namespace game {

void NotificationRewardHandler::OnCreated() {
    Instance = this;
    sceneObject()->Activate(false);
}

void NotificationRewardHandler::OnDestroyed() {
    // A newer page may have taken over Instance; it must not be cleared then.
    if (Instance == this) Instance = nullptr;
}

bool NotificationRewardHandler::showing() const {
    return sceneObject()->activeOwn();
}

void NotificationRewardHandler::Open() {
    sceneObject()->Activate(true);
    PopupMotion::SlideIn(PopUp.Get());
    if (sluice::SceneObject* next = ContinueBtn.Get()) {
        // A growth left from an earlier claim would otherwise go on and overwrite the zero scale.
        sluice::Engine::Current().tweens().StopTweensOf(&next->transform());
        next->transform().SetLocalScale({0, 0, 1});
    }
    SetClaimUsable(true);
    PopupMotion::GrowIn(ClaimBtn.Get(), kButtonSeconds, kButtonDelay);
}

void NotificationRewardHandler::ClaimBtnClick() {
    sluice::Button* claim = ClaimBtn ? ClaimBtn->Get<sluice::Button>() : nullptr;
    if (claim && !claim->interactable) return;  // claimed already
    // Disabled before the grant, so a second click stops at the check above.
    SetClaimUsable(false);
    if (claimGrant) claimGrant->NotifCoinAnimation();
    PopupMotion::ShrinkOut(ClaimBtn.Get(), kButtonSeconds, kButtonDelay);
    PopupMotion::GrowIn(ContinueBtn.Get(), kButtonSeconds, kButtonDelay);
}

void NotificationRewardHandler::ContinueBtnClick() {
    sceneObject()->Activate(false);
}

void NotificationRewardHandler::SetClaimUsable(bool on) {
    if (sluice::Button* claim = ClaimBtn ? ClaimBtn->Get<sluice::Button>() : nullptr)
        claim->interactable = on;
}

}  // namespace game
