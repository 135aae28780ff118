#pragma once
// A video-for-coins control for any page: after a rewarded video watched to the end,
// CoinsToAdd are credited at once (even if the control is gone by then) and a burst of coins
// flies to the wallet. NotifCoinAnimation is the wider burst with a fixed 1000 coins.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace game {

class WatchVideoCoins : public sluice::ComponentOf<WatchVideoCoins> {
  public:
    static constexpr int kNotificationCoins = 1000;

    int CoinsToAdd = 1000;
    sluice::Ref<sluice::SceneObject> coinRef, genPoint, destinPoint;

    void WatchVideoToGetCoins();
    void CollectCoinAnimation();
    void NotifCoinAnimation();
};

}  // namespace game
