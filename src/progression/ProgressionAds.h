#pragma once
// What the progression pages ask of the ad manager: rewarded videos, its session-popup and
// menu-ad flags, toasts and the end of the upgrade-offer check. The game installs the link to
// the real ad manager; with none installed (or no ad manager running) Present() is false and
// every video button does nothing.
#include <functional>
#include <string>

#include "progression/RewardKinds.h"

namespace game {

class ProgressionAds {
  public:
    using VideoCallback = std::function<void(bool rewarded)>;

    virtual ~ProgressionAds() = default;
    // An ad manager exists.
    virtual bool Present() const = 0;
    // Shows a rewarded video; cb is told once, later, whether it was watched to the end.
    virtual void ShowRewardVideoWithCallback(VideoCallback cb) = 0;
    // A menu ad is on screen (popups hold their timers meanwhile).
    virtual bool IsMenuAdLoaded() const = 0;
    // A popup of this session (daily reward, watch-video offer) has opened.
    virtual bool SessionPopupOpened() const = 0;
    virtual void SetSessionPopupOpened() = 0;
    // Coins for one more video from the claim popup.
    virtual int RewardToWatchAnotherVideo() const = 0;
    virtual void ShowToast(const std::string& message) = 0;
    // What the pending video without its own callback pays (set by the ad manager).
    virtual int VideoRewardCoins() const = 0;
    virtual RewardType VideoRewardType() const = 0;
    // The upgrade offer has closed: the level flow's pending continuation may run.
    virtual void UpgradeUnlockPopupCheckDone() = 0;

    // The installed link, or null. Not owned.
    static ProgressionAds* Current() { return current_; }
    static void Install(ProgressionAds* link) { current_ = link; }
    // The installed link when an ad manager exists, else null.
    static ProgressionAds* IfPresent() {
        return current_ && current_->Present() ? current_ : nullptr;
    }

  private:
    static inline ProgressionAds* current_ = nullptr;
};

}  // namespace game
