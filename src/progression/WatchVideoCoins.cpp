/*
 * Plays a coin burst and queues the matching grant by method name. WatchVideoToGetCoins starts the
 * burst from its video callback, only when rewarded, whereas NotifCoinAnimation starts its own
 * burst with no video step. Both use the same coin, start and target objects.
 */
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
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (WatchVideoCoins* c = self.Get(); c && rewarded) c->CollectCoinAnimation();
    });
}

void WatchVideoCoins::CollectCoinAnimation() {
    progression::CoinBurst burst;
    burst.soundDelay = 1.5f;
    burst.soundStep = 0.1f;
    burst.Play(coinRef.Get(), genPoint.Get(), destinPoint.Get(), Audible());
    // The credit comes 2 s after the start, half a second after the 1.5 s sound delay ends.
    CallLater("GrantCoins", kGrantDelay);
}

void WatchVideoCoins::NotifCoinAnimation() {
    progression::CoinBurst burst;
    burst.spread = 200;
    burst.fadeDelay = 1.5f;
    burst.soundDelay = 1.5f;
    burst.soundStep = 0.1f;
    burst.Play(coinRef.Get(), genPoint.Get(), destinPoint.Get(), Audible());
    CallLater("GrantNotificationCoins", kGrantDelay);
}

}  // namespace game
