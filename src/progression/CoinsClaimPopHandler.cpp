/*
 * Shows a popup that announces a coin reward and can offer another video for more coins. Open only
 * displays the amount it is given; coins are added in the callback of WatchVideoClick, once the
 * video was rewarded. The object hides itself on creation but stays reachable through Instance,
 * and Open activates it again. The close button is held back for kCloseDelay each time.
 */
#include "progression/CoinsClaimPopHandler.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/motion/TweenShortcuts.h"
#include "progression/IAPCallbacksHandler.h"
#include "progression/ProgressionAds.h"
#include "progression/StoreManager.h"

namespace game {

namespace {
void SetCloseUsable(sluice::SceneObject* close, bool on) {
    if (!close) return;
    if (auto* b = close->Get<sluice::Button>()) b->interactable = on;
}
}  // namespace

void CoinsClaimPopHandler::OnCreated() {
    Instance = this;
    sceneObject()->Activate(false);
}

void CoinsClaimPopHandler::OnDestroyed() {
    // Clears the pointer only if it is still this popup, so a newer one that has taken its place
    // stays registered.
    if (Instance == this) Instance = nullptr;
}

void CoinsClaimPopHandler::Open(int Coins, RewardDescType rewardType) {
    sceneObject()->Activate(true);
    if (Desc) {
        switch (rewardType) {
            case RewardDescType::WatchVideo:
                Desc->text = "Thank you for Watching!";
                break;
            case RewardDescType::Sharing:
                Desc->text = "Thank you for Sharing!";
                break;
            case RewardDescType::Rating:
                Desc->text = "Thank you for Rating!";
                break;
            case RewardDescType::Notification:
            case RewardDescType::Other:
                Desc->text.clear();
                break;
            // Leaves the description as it stands, unlike the two cases above, which clear it.
            case RewardDescType::WelcomeGift:
                break;
        }
    }
    if (RewardDesc) RewardDesc->text = "Your reward " + std::to_string(Coins) + " Coins";
    if (PopUp) {
        if (auto* rt = PopUp->Get<sluice::UiRect>()) {
            // A popup reopened during its slide would otherwise have the old tween moving it
            // still; the offset then returns to the centre before the new slide starts.
            sluice::Engine::Current().tweens().StopTweensOf(rt);
            rt->anchorOffset = {0, 0};
            sluice::SlideFrom(*rt, {0, 1000}, 0.4f).EaseWith(sluice::Ease::Spring);
        }
    }
    if (sluice::SceneObject* close = CloseBtn.Get()) {
        sluice::Transform& t = close->transform();
        sluice::Engine::Current().tweens().StopTweensOf(&t);
        t.SetLocalScale(sluice::Vec3::One());
        // The button grows in after the same delay that keeps it unusable, so it appears as it
        // begins to work.
        sluice::ScaleFrom(t, sluice::Vec3{0, 0, 1}, 0.5f)
            .StartAfter(kCloseDelay)
            .EaseWith(sluice::Ease::Spring);
        SetCloseUsable(close, false);
        // Reopening within the delay would otherwise let the earlier call enable the button too
        // early.
        CancelCall("EnableClose");
        CallLater("EnableClose", kCloseDelay);
    }
}

void CoinsClaimPopHandler::Close() {
    sceneObject()->Activate(false);
}

void CoinsClaimPopHandler::WatchVideoClick() {
    ProgressionAds* ads = ProgressionAds::IfPresent();
    if (!ads) return;
    sluice::Ref<CoinsClaimPopHandler> self(this);
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        CoinsClaimPopHandler* popup = self.Get();
        // The ads object is looked up afresh, because it and the popup may both be gone by the
        // time the video ends; without either, no coins are added here.
        ProgressionAds* a = ProgressionAds::IfPresent();
        if (!popup || !rewarded || !a) return;
        const int coins = a->RewardToWatchAnotherVideo();
        // With no handler present the coins go straight to StoreManager, so the reward is still
        // paid.
        if (IAPCallbacksHandler::Instance)
            IAPCallbacksHandler::Instance->AddCoins(coins, RewardDescType::WatchVideo,
                                                    RewardType::WatchVideoAgain);
        else
            StoreManager::AddCoins(coins);
        a->ShowToast(std::to_string(coins) + " coins added successfully");
        popup->Close();
        a->ShowToast(std::to_string(coins) + " Coins added successfully");
    });
}

void CoinsClaimPopHandler::EnableClose() {
    SetCloseUsable(CloseBtn.Get(), true);
}

}  // namespace game
