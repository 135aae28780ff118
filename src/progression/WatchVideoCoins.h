#pragma once
// A video-for-coins control for any page: after a rewarded video watched to the end, a burst
// of coins flies to the wallet and CoinsToAdd are credited 2 s later (game time), even if the
// page has been left meanwhile, as long as the control exists. NotifCoinAnimation is the
// wider burst with a fixed 1000 coins.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace game {

class WatchVideoCoins : public sluice::ComponentOf<WatchVideoCoins> {
  public:
    static constexpr int kNotificationCoins = 1000;
    static constexpr float kGrantDelay = 2;

    int CoinsToAdd = 1000;
    sluice::Ref<sluice::SceneObject> coinRef, genPoint, destinPoint;

    void WatchVideoToGetCoins();
    void CollectCoinAnimation();
    void NotifCoinAnimation();
};

}  // namespace game
