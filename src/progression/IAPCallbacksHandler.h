#pragma once
// The reward sink: pays the coins the framework promises (rating, sharing, social follows)
// and the videos shown without a callback of their own, then thanks the player with the
// claim popup. A welcome-gift reward pays nothing.
#include "platform/core/Component.h"
#include "progression/RewardKinds.h"

namespace game {

class IAPCallbacksHandler : public sluice::ComponentOf<IAPCallbacksHandler> {
  public:
    static inline IAPCallbacksHandler* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    void OnCreated() override { Instance = this; }
    void OnDestroyed() override;

    // A video without its own callback has ended; pays what the ad manager promised for it.
    void VideoRewardCallback(bool isRewarded);
    // Credits coins (unless a welcome gift) and opens the claim popup (unless a repeat video).
    void AddCoins(int coins, RewardDescType rewardDescType = RewardDescType::WatchVideo,
                  RewardType rewardType = RewardType::Coins);
};

}  // namespace game
