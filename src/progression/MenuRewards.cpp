/*
 * Drives the menu's daily button, its once-a-run popup and the coin payout. EveryFrame polls
 * DailyBonus for the button's countdown, while OpenSessionPopup arrives through CallLater and
 * chooses between the daily popup and the video offer. OpenDaily fills the popup's designs from
 * DailyPopupTexts before showing it. A claim advances DailyBonus first, then Pay credits
 * StoreManager and starts the coin flight.
 */
#include "progression/MenuRewards.h"

#include <cstdio>

#include "platform/settings/StoredSettings.h"
#include "progression/CoinBurst.h"
#include "progression/CoinsClaimPopHandler.h"
#include "progression/DailyBonus.h"
#include "progression/DailyRewardPopup.h"
#include "progression/ProgressionAds.h"
#include "progression/ProgressionScreens.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"
#include "progression/UpgradeHandler.h"
#include "progression/VideoUpgradePopup.h"

namespace game {

std::string MenuRewards::DueText(long long secondsLeft) {
    if (secondsLeft < 0) return "ALL CLAIMED";
    if (secondsLeft == 0) return "CLAIM!";
    char buf[32];
    // Exactly one day still prints as "24:00:00". Above that the wait is rounded up to whole days:
    // 90000 seconds give (90000 + 86399) / 86400 = 2, so "2 DAYS".
    if (secondsLeft > DailyBonus::kDaySeconds) {
        std::snprintf(buf, sizeof buf, "%lld DAYS",
                      (secondsLeft + DailyBonus::kDaySeconds - 1) / DailyBonus::kDaySeconds);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", secondsLeft / 3600,
                  secondsLeft / 60 % 60, secondsLeft % 60);
    return buf;
}

bool MenuRewards::NextFishOutOfReach() {
    UpgradeHandler::LoadUnlocks();
    const int available = UpgradeHandler::FishesAvailable();
    // The lowest-numbered available fish that is still locked decides alone: with 1 unlocked and 2
    // and 3 locked, the price of 2 is compared with the wallet. When none is locked the answer is
    // false.
    for (int k = 1; k < UpgradeHandler::kFishCount && k <= available; ++k)
        if (!UpgradeHandler::IsUnlocked(k))
            return StoreManager::GetCoins() < UpgradeHandler::prices[static_cast<std::size_t>(k)];
    return false;
}

void MenuRewards::BeforeFirstFrame() {
    if (!sessionPopupShown) CallLater("OpenSessionPopup", kOpenDelay);
}

bool MenuRewards::FrameworkPopupShown() {
    auto shown = [](const sluice::Component* c) { return c && c->sceneObject()->activeInTree(); };
    if (shown(CoinsClaimPopHandler::Instance)) return true;
    const ProgressionScreens* screens = ProgressionScreens::Current();
    return screens && screens->EngagementPopupShown();
}

void MenuRewards::OpenSessionPopup() {
    // Tested here as well as in BeforeFirstFrame, because a delayed call or a named action can
    // arrive after the popup has been shown.
    if (sessionPopupShown) return;
    // A brand-new player meets the game first; the popups start with the second session.
    if (sluice::StoredSettings::GetInt(SaveKeys::sessionCount.name, SaveKeys::sessionCount.def) <
        kFirstPopupSession)
        return;
    ProgressionAds* ads = ProgressionAds::IfPresent();
    if (ads && ads->SessionPopupOpened()) return;
    // Not under another popup (the reminder gift opened at start): once that one has closed.
    if (FrameworkPopupShown()) {
        CallLater("OpenSessionPopup", kRetryDelay);
        return;
    }
    // A due claim wins over the video offer. The flag is set just where a popup opens, so a menu
    // visit that offers neither leaves a later visit in the same run free to try.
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
    // Skips the label work until the second changes. shownSeconds_ starts at -2, which
    // SecondsUntilNextClaim cannot return, so the first frame writes the label even when the
    // answer is -1.
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    if (sluice::Text* label = dailyButtonTxt.Get()) {
        // The label holds eight characters ("23:59:59") on one line; longer ones are smaller.
        constexpr float kLabelChars = 8;
        // The original size is kept once, before any shrinking, so repeated updates scale from it
        // and do not shrink the text further. "ALL CLAIMED" has 11 characters and gets 8/11 of
        // that size.
        if (labelFont_ <= 0) labelFont_ = label->fontSize;
        label->text = DueText(left);
        const float chars = static_cast<float>(label->text.size());
        label->fontSize = chars > kLabelChars ? labelFont_ * kLabelChars / chars : labelFont_;
    }
}

MenuRewards::DailyTexts MenuRewards::DailyPopupTexts(long long secondsLeft, int coinsDue) {
    if (coinsDue > 0)
        return {"+" + std::to_string(coinsDue), "Come back every day!", "CLAIM", true};
    if (secondsLeft < 0) return {"ALL CLAIMED", "You took every daily gift!", "OK", false};
    return {"NEXT IN " + DueText(secondsLeft), "Come back every day!", "OK", false};
}

void MenuRewards::OpenDaily() {
    DailyRewardPopup* popup = dailyPopup.Get();
    if (!popup) return;
    const DailyTexts texts =
        DailyPopupTexts(DailyBonus::SecondsUntilNextClaim(), DailyBonus::CheckDailyCoins());
    auto set = [](const std::vector<sluice::Ref<sluice::Text>>& labels, const std::string& text) {
        for (const auto& t : labels)
            if (t) t->text = text;
    };
    set(dailyCoinsTxts, texts.coins);
    set(dailyLineTxts, texts.line);
    set(dailyClaimTxts, texts.claim);
    // The coins line holds "+500" large; a wait or "ALL CLAIMED" smaller, on one line.
    for (const auto& t : dailyCoinsTxts)
        if (t) t->fontSize = texts.offerVideo ? kCoinsFont : kWaitFont;
    // The claim reveal shows what is listed: the video only while it would pay; the claim
    // stands in the middle when it is alone.
    popup->claimButtons = dailyClaimBtns;
    // The places are recorded on the first opening, before the code below can move a button to 0.
    // A missing button still adds an entry, so claimX_ and dailyClaimBtns keep matching indices.
    if (claimX_.empty())
        for (const auto& c : dailyClaimBtns) {
            auto* rt = c ? c->Get<sluice::UiRect>() : nullptr;
            claimX_.push_back(rt ? rt->anchorOffset.x : 0);
        }
    for (std::size_t i = 0; i < dailyClaimBtns.size() && i < claimX_.size(); ++i)
        if (auto* rt = dailyClaimBtns[i] ? dailyClaimBtns[i]->Get<sluice::UiRect>() : nullptr)
            rt->anchorOffset.x = texts.offerVideo ? claimX_[i] : 0;
    // claimButtons was replaced above, so video buttons from an earlier opening do not pile up.
    // One that is not offered stays off the list and is hidden here, since it may still be active
    // from before.
    for (const auto& v : dailyVideoBtns) {
        if (texts.offerVideo)
            popup->claimButtons.push_back(v);
        else if (v)
            v->Activate(false);
    }
    // Opening comes last, so the popup starts with its texts, positions and claimButtons already
    // set.
    popup->Open();
}

void MenuRewards::Claim() {
    // AddDailyCoins returns 0 once the claim is taken and Pay ignores 0, so a second press neither
    // credits coins nor starts a flight.
    Pay(DailyBonus::AddDailyCoins());
}

void MenuRewards::ClaimDouble() {
    Pay(2 * DailyBonus::AddDailyCoins());
}

// The claim and its coins go in the same frame's commit; the flying coins show what is
// already saved.
void MenuRewards::Pay(int coins) {
    if (coins <= 0) return;
    StoreManager::AddCoins(coins);
    progression::CoinBurst burst;
    burst.spread = 60;
    ProgressionScreens* s = ProgressionScreens::Current();
    burst.soundDelay = 1.5f;
    burst.soundStep = 0.1f;
    burst.Play(coinRef.Get(), genPoint.Get(), destinPoint.Get(), s && s->EffectsAudible());
}

}  // namespace game
