/*
 * Forwards what the engagement popups ask for to the ad manager. Texts, amounts and the review
 * switch come from AdManager's static settings and can be read with no manager present. Actions go
 * to the current manager's prompts and are dropped silently when there is none, so callers that
 * care ask Present first.
 */
#include "game/EngagementLink.h"

#include "ads/manager/AdManager.h"
#include "engagement/NotificationRewardHandler.h"
#include "engagement/RatePopHandler.h"
#include "engagement/ReminderSeries.h"
#include "engagement/ReviewManagerHandler.h"
#include "engagement/SharePopHandler.h"

namespace game {

namespace {
AdManager* Ads() {
    // Looked up anew for each call and never stored, so the link follows a manager that is
    // created, replaced or destroyed.
    return AdManager::Instance;
}
}  // namespace

EngagementLink& EngagementLink::Shared() {
    // Built on the first call and kept until the process ends, so the pointer InstallShared hands
    // out stays valid across runs.
    static EngagementLink link;
    return link;
}

void EngagementLink::InstallShared() {
    // Clears the statics left by an earlier run in the same process, such as the popups' Instance
    // pointers.
    RatePopHandler::ResetStatics();
    SharePopHandler::ResetStatics();
    ReviewManagerHandler::ResetStatics();
    ReminderSeries::ResetStatics();
    NotificationRewardHandler::ResetStatics();
    EngagementAds::Install(&Shared());
}

bool EngagementLink::Present() const {
    return Ads() != nullptr;
}

int EngagementLink::IsAppReviewOn() const {
    return AdManager::settings.IsAppReviewOn;
}

std::string EngagementLink::RateDesc() const {
    return AdManager::settings.RateDesc;
}

std::string EngagementLink::ShareDesc() const {
    return AdManager::settings.ShareDesc;
}

int EngagementLink::RateCoins() const {
    return AdManager::settings.RateCoins;
}

int EngagementLink::ShareCoins() const {
    return AdManager::settings.ShareCoins;
}

void EngagementLink::RatePopupCheckDone() {
    if (AdManager* ads = Ads()) ads->prompts.RatePopupCheckDone();
}

void EngagementLink::AddCoinsWithDelay(float seconds, int coins, RewardDescType why) {
    if (AdManager* ads = Ads())
        ads->StartRoutine(ads->prompts.AddCoinsWithDelay(seconds, coins, why));
}

void EngagementLink::ShowRatePopUp() {
    if (AdManager* ads = Ads()) ads->prompts.ShowRatePopUp();
}

void EngagementLink::FacebookShare(int rewardCoins) {
    // The amount passes through unchanged, as in the calls below; the share popup sends 0 because
    // it requests its coins separately.
    if (AdManager* ads = Ads()) ads->prompts.FacebookShare(rewardCoins);
}

void EngagementLink::FBLike(int rewardCoins) {
    if (AdManager* ads = Ads()) ads->prompts.FBLike(rewardCoins);
}

void EngagementLink::InstagramFollow(int rewardCoins) {
    if (AdManager* ads = Ads()) ads->prompts.InstagramFollow(rewardCoins);
}

void EngagementLink::TwitterFollow(int rewardCoins) {
    if (AdManager* ads = Ads()) ads->prompts.TwitterFollow(rewardCoins);
}

void EngagementLink::YoutubeSubscribe(int rewardCoins) {
    if (AdManager* ads = Ads()) ads->prompts.YoutubeSubscribe(rewardCoins);
}

void EngagementLink::ShowLeaderBoards() {
    if (AdManager* ads = Ads()) ads->prompts.ShowLeaderBoards();
}

void EngagementLink::ShowAchievements() {
    if (AdManager* ads = Ads()) ads->prompts.ShowAchievements();
}

}  // namespace game
