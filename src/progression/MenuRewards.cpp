/*
 * Drives the menu's popups, the daily button's countdown and the payment of claims. DailyBonus
 * decides what is due; this code shows it and moves the coins. A claim is recorded in DailyBonus
 * at once, but its coins wait in pending_ until the delayed Grant credits them to StoreManager, so
 * each Pay queues one amount and schedules one Grant.
 */
#include "progression/MenuRewards.h"

#include <cstdio>

#include "platform/settings/StoredSettings.h"
#include "progression/CoinBurst.h"
#include "progression/DailyBonus.h"
#include "progression/Dailyrewardscript.h"
#include "progression/ProgressionAds.h"
#include "progression/ProgressionScreens.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"
#include "progression/UpgradeHandler.h"
#include "progression/Watchvideoupgradescript.h"

namespace game {

std::string MenuRewards::DueText(long long secondsLeft) {
    if (secondsLeft < 0) return "ALL CLAIMED";
    if (secondsLeft == 0) return "CLAIM!";
    char buf[32];
    // Hours are not wrapped at a day: 3,661 s gives "01:01:01" and 90,000 s gives "25:00:00".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", secondsLeft / 3600,
                  secondsLeft / 60 % 60, secondsLeft % 60);
    return buf;
}

bool MenuRewards::NextFishOutOfReach() {
    // The unlock states are loaded before IsUnlocked is asked about them.
    UpgradeHandler::LoadUnlocks();
    const int available = UpgradeHandler::FishesAvailable();
    // The lowest-numbered locked fish from 1 up to the available count settles the answer; with
    // none locked there is nothing to save for and the result is false.
    for (int k = 1; k < UpgradeHandler::kFishCount && k <= available; ++k)
        if (!UpgradeHandler::IsUnlocked(k))
            return StoreManager::GetCoins() < UpgradeHandler::prices[static_cast<std::size_t>(k)];
    return false;
}

void MenuRewards::BeforeFirstFrame() {
    if (!sessionPopupShown) CallLater("OpenSessionPopup", kOpenDelay);
}

void MenuRewards::OpenSessionPopup() {
    // Tested again because the flag may have been set during the delay since BeforeFirstFrame.
    if (sessionPopupShown) return;
    // A brand-new player meets the game first; the popups start with the second session.
    if (sluice::StoredSettings::GetInt(SaveKeys::sessionCount.name, SaveKeys::sessionCount.def) <
        kFirstPopupSession)
        return;
    if (ProgressionAds* ads = ProgressionAds::IfPresent(); ads && ads->Sessionpopupopened()) return;
    // The flag is set just when a popup is really opened, so a call that finds nothing to show
    // leaves it clear.
    if (DailyBonus::CheckDailyCoins() > 0 && dailyPopup) {
        sessionPopupShown = true;
        OpenDaily();
    } else if (videoPopup && ProgressionAds::IfPresent() && NextFishOutOfReach()) {
        sessionPopupShown = true;
        videoPopup->Open();
    }
}

void MenuRewards::EveryFrame() {
    const long long left = DailyBonus::SecondsUntilNextClaim();
    // Rewrites the label when the number changes, not every frame. The initial -2 is a value
    // SecondsUntilNextClaim cannot return, so the first frame always fills the label.
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    if (dailyButtonTxt) dailyButtonTxt->text = DueText(left);
}

void MenuRewards::OpenDaily() {
    if (!dailyPopup) return;
    const int coins = DailyBonus::CheckDailyCoins();
    const std::string text = coins > 0 ? "+" + std::to_string(coins)
                                       : "NEXT IN " + DueText(DailyBonus::SecondsUntilNextClaim());
    for (const auto& t : dailyCoinsTxts)
        if (t) t->text = text;
    dailyPopup->Open();
}

void MenuRewards::Claim() {
    Pay(DailyBonus::AddDailyCoins());
}

void MenuRewards::ClaimDouble() {
    // When nothing is due this is 2 * 0, which Pay ignores; a 500-coin day pays 1000.
    Pay(2 * DailyBonus::AddDailyCoins());
}

void MenuRewards::Pay(int coins) {
    if (coins <= 0) return;
    progression::CoinBurst burst;
    burst.spread = 60;
    ProgressionScreens* s = ProgressionScreens::Current();
    burst.soundDelay = 1.5f;
    burst.soundStep = 0.1f;
    burst.Play(coinRef.Get(), genPoint.Get(), destinPoint.Get(), s && s->EffectsAudible());
    // Queued separately so that a second claim made while coins are still flying keeps its own
    // amount.
    pending_.push_back(coins);
    CallLater("Grant", kGrantDelay);
}

void MenuRewards::Grant() {
    // Flights land in the order they started; each credits what it carried.
    if (!pending_.empty()) {
        StoreManager::AddCoins(pending_.front(), true);
        pending_.pop_front();
    }
}

}  // namespace game
