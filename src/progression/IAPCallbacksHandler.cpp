/*
 * Turns reward callbacks into wallet credit and a thank-you popup. VideoRewardCallback asks the
 * installed ad link what the finished video is worth and hands a coin reward to AddCoins, which
 * credits StoreManager before it opens the popup.
 */
#include "progression/IAPCallbacksHandler.h"

#include "platform/Log.h"
#include "progression/CoinsClaimPopHandler.h"
#include "progression/ProgressionAds.h"
#include "progression/StoreManager.h"

namespace game {

void IAPCallbacksHandler::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void IAPCallbacksHandler::VideoRewardCallback(bool isRewarded) {
    if (!isRewarded) return;
    ProgressionAds* ads = ProgressionAds::Current();
    if (!ads) return;
    switch (ads->VideoRewardType()) {
        case RewardType::Coins:
            AddCoins(ads->VideoRewardCoins(), RewardDescType::WatchVideo, RewardType::Coins);
            break;
        case RewardType::DoubleCoins:
            sluice::Log::Debug("----- Give Double coins as reward");
            break;
        case RewardType::Resume:
            sluice::Log::Debug("----- Resume Game play");
            break;
        default:
            break;
    }
}

void IAPCallbacksHandler::AddCoins(int coins, RewardDescType rewardDescType,
                                   RewardType rewardType) {
    if (rewardType == RewardType::WelcomeGift) return;
    StoreManager::AddCoins(coins);
    // The coins are already credited at this point, so without a popup instance the player misses
    // the message but keeps the reward.
    if (rewardType != RewardType::WatchVideoAgain && CoinsClaimPopHandler::Instance)
        CoinsClaimPopHandler::Instance->Open(coins, rewardDescType);
}

}  // namespace game
