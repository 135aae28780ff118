#pragma once

namespace game {
// What a promised reward is and why it was given: one definition for the progression scripts
// and the ad manager (AdManager::RewardType and AdManager::RewardDescType name these).

enum class RewardType {
    WelcomeGift = 0,
    Coins = 1,
    DoubleCoins = 2,
    Resume = 3,
    WatchVideoAgain = 4,
    fullNitro = 5
};

enum class RewardDescType {
    WelcomeGift = 0,
    WatchVideo = 1,
    Sharing = 2,
    Rating = 3,
    Notification = 4,
    Other = 5
};

}  // namespace game
