#include "progression/WatchVideoCoins.h"

#include "progression/CoinBurst.h"
#include "progression/ProgressionAds.h"
#include "progression/ProgressionScreens.h"
#include "progression/StoreManager.h"

namespace game {

namespace {
// Without a current screen controller the burst plays silently.
bool Audible() {
    ProgressionScreens* s = ProgressionScreens::Current();
    return s && s->EffectsAudible();
}
}  // namespace

void WatchVideoCoins::WatchVideoToGetCoins() {
    ProgressionAds* ads = ProgressionAds::IfPresent();
    if (!ads) return;
    sluice::Ref<WatchVideoCoins> self(this);
    const int offered = CoinsToAdd;
    ads->ShowRewardVideoWithCallback([self, offered](bool rewarded) {
        if (!rewarded) return;
        // Earned is paid, whether or not the control is still there to show it.
        if (WatchVideoCoins* c = self.Get())
            c->CollectCoinAnimation();
        else
            StoreManager::AddCoins(offered);
    });
}

// Each grant is credited at once, in the frame of the reward; the flight shows saved coins.
void WatchVideoCoins::CollectCoinAnimation() {
    StoreManager::AddCoins(CoinsToAdd);
    progression::CoinBurst burst;
    burst.soundDelay = 1.5f;
    burst.soundStep = 0.1f;
    burst.Play(coinRef.Get(), genPoint.Get(), destinPoint.Get(), Audible());
}

void WatchVideoCoins::NotifCoinAnimation() {
    StoreManager::AddCoins(kNotificationCoins);
    progression::CoinBurst burst;
    burst.spread = 200;
    burst.fadeDelay = 1.5f;
    burst.soundDelay = 1.5f;
    burst.soundStep = 0.1f;
    burst.Play(coinRef.Get(), genPoint.Get(), destinPoint.Get(), Audible());
}

}  // namespace game
