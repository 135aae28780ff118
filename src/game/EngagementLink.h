#pragma once
// Links the engagement popups to the ad manager: its configuration's review switch, texts and
// coin amounts, the end of the rate prompt, delayed grants and the social actions. Present()
// is false while no ad manager exists.
#include "engagement/EngagementAds.h"

namespace game {

class EngagementLink : public EngagementAds {
  public:
    static EngagementLink& Shared();
    // Resets the engagement classes' statics and installs the shared link.
    static void InstallShared();

    bool Present() const override;
    int IsAppReviewOn() const override;
    std::string RateDesc() const override;
    std::string ShareDesc() const override;
    int RateCoins() const override;
    int ShareCoins() const override;
    void RatePopupCheckDone() override;
    void AddCoinsWithDelay(float seconds, int coins, RewardDescType why) override;
    void ShowRatePopUp() override;
    void FacebookShare(int rewardCoins) override;
    void FBLike(int rewardCoins) override;
    void InstagramFollow(int rewardCoins) override;
    void TwitterFollow(int rewardCoins) override;
    void YoutubeSubscribe(int rewardCoins) override;
    void ShowLeaderBoards() override;
    void ShowAchievements() override;
};

}  // namespace game
