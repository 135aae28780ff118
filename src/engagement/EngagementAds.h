#pragma once
// What the engagement popups and social buttons ask of the ad manager: the configuration's
// review switch, texts and coin amounts, the end of the rate prompt, delayed coin grants and
// the social actions. The game installs the link to the real ad manager; with none installed
// (or no ad manager running) IfPresent() is null and the popups skip those requests.
#include <string>

#include "progression/RewardKinds.h"

namespace game {

class EngagementAds {
  public:
    virtual ~EngagementAds() = default;
    virtual bool Present() const = 0;

    // 1: the store's in-app review replaces the rate popup.
    virtual int IsAppReviewOn() const = 0;
    virtual std::string RateDesc() const = 0;
    virtual std::string ShareDesc() const = 0;
    virtual int RateCoins() const = 0;
    virtual int ShareCoins() const = 0;

    // The rate popup has closed: the level flow's waiting continuation may run.
    virtual void RatePopupCheckDone() = 0;
    // Pays coins through the reward sink after seconds of game time.
    virtual void AddCoinsWithDelay(float seconds, int coins, RewardDescType why) = 0;
    virtual void ShowRatePopUp() = 0;
    virtual void FacebookShare(int rewardCoins) = 0;
    virtual void FBLike(int rewardCoins) = 0;
    virtual void InstagramFollow(int rewardCoins) = 0;
    virtual void TwitterFollow(int rewardCoins) = 0;
    virtual void YoutubeSubscribe(int rewardCoins) = 0;
    virtual void ShowLeaderBoards() = 0;
    virtual void ShowAchievements() = 0;

    // The installed link, or null. Not owned.
    static EngagementAds* Current() { return current_; }
    static void Install(EngagementAds* link) { current_ = link; }
    static EngagementAds* IfPresent() {
        return current_ && current_->Present() ? current_ : nullptr;
    }

  private:
    static inline EngagementAds* current_ = nullptr;
};

}  // namespace game
