#pragma once
// Links the progression pages to the ad manager, the level session and the UI controller,
// which progression code cannot reach directly (those reach progression).
#include <string>

#include "progression/ProgressionAds.h"
#include "progression/ProgressionScreens.h"

namespace game {

class ProgressionLink : public ProgressionAds, public ProgressionScreens {
  public:
    // Coins one more video from the claim popup pays.
    static constexpr int kRewardToWatchAnotherVideo = 100;

    static ProgressionLink& Shared();
    // Installs the shared link on both sides and makes the reward sink pay the ad manager's
    // videos that have no callback of their own.
    static void InstallShared();

    // ProgressionAds.
    bool Present() const override;
    void ShowRewardVideoWithCallback(VideoCallback cb) override;
    bool IsMenuAdLoaded() const override;
    bool SessionPopupOpened() const override;
    void SetSessionPopupOpened() override;
    int RewardToWatchAnotherVideo() const override { return kRewardToWatchAnotherVideo; }
    void ShowToast(const std::string& message) override;
    void UpgradeUnlockPopupCheckDone() override {}
    int VideoRewardCoins() const override;
    RewardType VideoRewardType() const override;

    // ProgressionScreens.
    void SetPause(bool paused) override;
    void SetupCannon() override;
    void CloseFishSelection() override;
    void ShowPage(int index) override;
    void ShowLCUIFromChest() override;
    bool EffectsAudible() const override;
    int LevelsToNextFish() const override;
    bool EngagementPopupShown() const override;
};

}  // namespace game
