/*
 * Decides after a level whether a rate or share prompt is due, and pays coins for shares and
 * follows. Due prompts are scheduled on the owner as named calls and wait in HoldPrompt while
 * another prompt is up. A caller that must wait for the rate prompt leaves a callback, which
 * RatePopupCheckDone runs and clears. The stored flags keep a rated or shared game from being
 * asked again and a follow from paying twice.
 */
#include "ads/manager/EngagementPrompts.h"

#include <algorithm>

#include "ads/manager/AdManager.h"
#include "engagement/RatePopHandler.h"
#include "engagement/SharePopHandler.h"
#include "platform/Log.h"
#include "platform/device/WebViewPlugin.h"
#include "platform/links/LinkOpener.h"
#include "platform/settings/StoredSettings.h"
#include "progression/CoinsClaimPopHandler.h"
#include "progression/IAPCallbacksHandler.h"
#include "progression/SaveKeys.h"

namespace game {

using sluice::StoredSettings;

namespace {

bool Listed(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// A missing flag counts as "false", and any text other than "false" counts as done.
bool FlagIsFalse(std::string_view key) {
    return StoredSettings::GetString(key, "false") == "false";
}

}  // namespace

// A null hook is a valid state: the panel and strip calls then do nothing, and no prompt is held
// back by it.
void EngagementPrompts::ResetStatics() {
    socialPanel = nullptr;
    moreGamesStrip = nullptr;
    promptsHeldBack = nullptr;
}

// Schedules one prompt at most, the rate prompt first. If a level is in both lists, the share
// prompt gets its turn only when the rate prompt is ruled out, for example once the game is rated.
bool EngagementPrompts::CheckAndDisplayPopUp(int LvlNo) {
    const AdSettings& settings = AdManager::settings;
    const bool online = owner_->IsNetworkAvailable();
    if (settings.IsAppReviewOn == 1 && online && Listed(settings.RatingPopInLevels, LvlNo) &&
        FlagIsFalse(SaveKeys::isRated.name)) {
        owner_->CallLater("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    if (online && Listed(settings.SharingPopInLevels, LvlNo) &&
        FlagIsFalse(SaveKeys::isFBShared.name)) {
        owner_->CallLater("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

void EngagementPrompts::ShowRatePopWithCallback(int LvlNo, std::function<void()> SuccessCallback) {
    // Stored before the check, because the check runs the callback at once when no prompt is due.
    RateSuccessEvent = std::move(SuccessCallback);
    CheckAndDisplayRatePopUp(LvlNo);
}

bool EngagementPrompts::CheckAndDisplayRatePopUp(int LvlNo) {
    const AdSettings& settings = AdManager::settings;
    // This path needs IsAppReviewOn at 0 while CheckAndDisplayPopUp needs 1, so one level end does
    // not schedule the rate prompt by both.
    if (owner_->IsNetworkAvailable() && Listed(settings.RatingPopInLevels, LvlNo) &&
        FlagIsFalse(SaveKeys::isRated.name) && settings.IsAppReviewOn == 0) {
        owner_->CallLater("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    RatePopupCheckDone();
    return false;
}

void EngagementPrompts::RatePopupCheckDone() {
    if (!RateSuccessEvent) return;
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // itself register a new one without losing it. The explicit null is needed because a
    // moved-from function has no guaranteed state.
    std::function<void()> callback = std::move(RateSuccessEvent);
    RateSuccessEvent = nullptr;
    callback();
}

// True means the operation was put off and the caller must return; it is called again by name
// after kHeldPromptRetry and repeats the test until the way is free.
bool EngagementPrompts::HoldPrompt(std::string_view operation) {
    // Two prompts due together (one held over from the level before) come one after the other.
    const bool promptUp = (RatePopHandler::Instance && RatePopHandler::Instance->showing()) ||
                          (SharePopHandler::Instance && SharePopHandler::Instance->showing());
    if (!promptUp && (!promptsHeldBack || !promptsHeldBack())) return false;
    owner_->CallLater(operation, kHeldPromptRetry);
    return true;
}

void EngagementPrompts::ShowRatePopUp() {
    if (HoldPrompt("ShowRatePopUp")) return;
    if (RatePopHandler::Instance) {
        RatePopHandler::Instance->Open();
        return;
    }
    // No prompt to wait for: the level goes on.
    sluice::Log::Warning("prompts: no rate popup in this scene");
    RatePopupCheckDone();
}

void EngagementPrompts::ShowSharePopUp() {
    if (HoldPrompt("ShowSharePopUp")) return;
    if (SharePopHandler::Instance)
        SharePopHandler::Instance->Open();
    else
        sluice::Log::Warning("prompts: no share popup in this scene");
}

// The level is ignored and no popup opens, so the callback runs before this returns.
void EngagementPrompts::CheckUpgradeUnlockPopup(int, std::function<void()> SuccessCallback) {
    UpgradeSuccessEvent = std::move(SuccessCallback);
    UpgradeUnlockPopupCheckDone();
}

void EngagementPrompts::UpgradeUnlockPopupCheckDone() {
    if (!UpgradeSuccessEvent) return;
    std::function<void()> callback = std::move(UpgradeSuccessEvent);
    UpgradeSuccessEvent = nullptr;
    callback();
}

void EngagementPrompts::FacebookShare(int rewardCoins) {
    const bool shared = sluice::WebViewPlugin::CallStatic(
        sluice::WebViewPlugin::kClassName, "FBShare", {AdManager::settings.ShareUrl});
    if (!shared) {
        sluice::Log::Warning("prompts: the share call failed; no coins");
        return;
    }
    // A share pays its coins once: the game counts as shared from then on, as after the prompt.
    const bool sharedBefore =
        StoredSettings::GetString(SaveKeys::isFBShared.name, "false") == "true";
    // With no coins to pay, the flag is not stored either, so the share prompt can still come up
    // later.
    if (rewardCoins <= 0 || sharedBefore) return;
    // Stored before the delayed grant starts, so a second share during the wait finds the flag and
    // pays nothing.
    StoredSettings::SetString(SaveKeys::isFBShared.name, "true");
    owner_->StartRoutine(
        AddCoinsWithDelay(kSocialGrantDelay, rewardCoins, RewardDescType::Sharing));
}

void EngagementPrompts::FollowPage(const std::string& url, std::string_view flag, int rewardCoins) {
    // Each follow pays once: a press with its flag already stored only opens the page.
    const bool usedBefore = StoredSettings::GetString(flag, "false") == "true";
    sluice::LinkOpener::Open(url);
    StoredSettings::SetString(flag, "true");
    if (rewardCoins > 0 && !usedBefore) owner_->StartRoutine(AddFollowCoinsWithDelay(rewardCoins));
}

sluice::Routine EngagementPrompts::AddFollowCoinsWithDelay(int coins) {
    co_await sluice::WaitSeconds(kSocialGrantDelay);
    // Looked up after the wait, since the handler may have appeared or gone in the meantime.
    if (!IAPCallbacksHandler::Instance) {
        sluice::Log::Warning("prompts: no reward handler for ", coins, " coins");
        co_return;
    }
    IAPCallbacksHandler::Instance->AddCoins(coins, RewardDescType::Other, game::RewardType::Coins);
    // The popup thanks the player for what they did: a follow is not a share.
    if (CoinsClaimPopHandler* claim = CoinsClaimPopHandler::Instance; claim && claim->Desc)
        claim->Desc->text = kFollowThanks;
}

void EngagementPrompts::YoutubeSubscribe(int rewardCoins) {
    FollowPage(owner_->build.videoChannelUrl, SaveKeys::youtubeUsed.name, rewardCoins);
}

void EngagementPrompts::TwitterFollow(int rewardCoins) {
    FollowPage(owner_->build.twitterPageUrl, SaveKeys::twitterUsed.name, rewardCoins);
}

void EngagementPrompts::FBLike(int rewardCoins) {
    FollowPage(owner_->build.facebookPageUrl, SaveKeys::facebookUsed.name, rewardCoins);
}

void EngagementPrompts::InstagramFollow(int rewardCoins) {
    FollowPage(owner_->build.instagramPageUrl, SaveKeys::instagramUsed.name, rewardCoins);
}

void EngagementPrompts::ShowMoreGames() {
    sluice::LinkOpener::Open(owner_->build.developerPageUrl);
}

void EngagementPrompts::ShowLCMoreGames() {
    if (moreGamesStrip) moreGamesStrip(true);
}

void EngagementPrompts::HideLCMoreGames() {
    if (moreGamesStrip) moreGamesStrip(false);
}

void EngagementPrompts::ShowSocialBtns() {
    if (socialPanel) socialPanel(true);
}

void EngagementPrompts::HideSocialBtns() {
    if (socialPanel) socialPanel(false);
}

sluice::Routine EngagementPrompts::AddCoinsWithDelay(float waitTime, int coins,
                                                     RewardDescType TypeofDesc) {
    co_await sluice::WaitSeconds(waitTime);
    if (IAPCallbacksHandler::Instance)
        IAPCallbacksHandler::Instance->AddCoins(coins, TypeofDesc, game::RewardType::Coins);
    else
        sluice::Log::Warning("prompts: no reward handler for ", coins, " coins");
}

bool EngagementPrompts::AnyPopupActive() const {
    for (const auto& popup : allPopups)
        if (popup && popup->activeOwn()) return true;
    return false;
}

void EngagementPrompts::CloseAllActivePopups() {
    for (const auto& popup : allPopups) {
        if (!popup) continue;
        if (popup->activeOwn()) popup->Activate(false);
        // The rate handler is closed even if its popup was not active, unlike the deactivation
        // above.
        if (auto* rate = popup->Get<RatePopHandler>()) rate->Close();
    }
}

}  // namespace game
