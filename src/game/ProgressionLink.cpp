/*
 * Passes calls from the progression code on to the ad manager, level session, UI controller and
 * sound manager that exist at that moment. The link keeps no state: its methods look up the
 * current instance on each call, so those objects may come and go between calls. Where an instance
 * is missing, a command does nothing and a question gets a neutral answer. InstallShared has to
 * run before progression code can reach this object through its two interfaces.
 */
#include "game/ProgressionLink.h"

#include <algorithm>
#include <cmath>

#include "ads/manager/AdManager.h"
#include "engagement/NotificationRewardHandler.h"
#include "engagement/RatePopHandler.h"
#include "engagement/SharePopHandler.h"
#include "level_play/session/GameManager.h"
#include "progression/ChestHandler.h"
#include "progression/CoinsClaimPopHandler.h"
#include "progression/DailyBonus.h"
#include "progression/DailyRewardPopup.h"
#include "progression/IAPCallbacksHandler.h"
#include "progression/MenuRewards.h"
#include "progression/UpgradeHandler.h"
#include "progression/VideoUpgradePopup.h"
#include "screens/SoundManager.h"
#include "screens/UIHandlerBase.h"

namespace game {

ProgressionLink& ProgressionLink::Shared() {
    static ProgressionLink link;
    return link;
}

void ProgressionLink::InstallShared() {
    DailyBonus::ResetStatics();
    DailyRewardPopup::ResetStatics();
    VideoUpgradePopup::ResetStatics();
    IAPCallbacksHandler::ResetStatics();
    CoinsClaimPopHandler::ResetStatics();
    MenuRewards::ResetStatics();
    ProgressionAds::Install(&Shared());
    ProgressionScreens::Install(&Shared());
    // The handler captures nothing and finds its receiver when a video ends, so it holds no
    // pointer to a handler that has since gone. Only the rewarded flag is passed on; the amount
    // and the type are ignored.
    RewardedVideos::videoRewardHandler = [](bool rewarded, int, AdManager::RewardType) {
        if (IAPCallbacksHandler::Instance)
            IAPCallbacksHandler::Instance->VideoRewardCallback(rewarded);
    };
}

bool ProgressionLink::Present() const {
    return AdManager::Instance != nullptr;
}

void ProgressionLink::ShowRewardVideoWithCallback(VideoCallback cb) {
    // Without an ad manager cb is dropped uncalled, so a caller that waits for it has to ask
    // Present() first.
    if (AdManager::Instance) AdManager::Instance->ShowRewardVideoWithCallback(std::move(cb));
}

bool ProgressionLink::IsMenuAdLoaded() const {
    return AdManager::Instance && AdManager::Instance->menuAdLoaded;
}

bool ProgressionLink::SessionPopupOpened() const {
    return AdManager::Instance && AdManager::Instance->sessionPopupOpened;
}

void ProgressionLink::SetSessionPopupOpened() {
    if (AdManager::Instance) AdManager::Instance->sessionPopupOpened = true;
}

void ProgressionLink::ShowToast(const std::string& message) {
    if (AdManager::Instance) AdManager::Instance->ShowToast(message);
}

int ProgressionLink::VideoRewardCoins() const {
    return AdManager::Instance ? AdManager::Instance->videos.VideoRewardCoins : 0;
}

RewardType ProgressionLink::VideoRewardType() const {
    // WelcomeGift is also the answer when there is no ad manager, so the value alone does not
    // prove that a gift was set.
    return AdManager::Instance ? AdManager::Instance->videos.VideoRewardType
                               : RewardType::WelcomeGift;
}

void ProgressionLink::SetPause(bool paused) {
    // The play state is static, so this works with no session running, unlike SetupCannon below.
    game::GameManager::play.isPause = paused;
}

void ProgressionLink::SetupCannon() {
    if (game::GameManager::Instance) game::GameManager::Instance->SetupCannon();
}

void ProgressionLink::CloseFishSelection() {
    if (game::UIHandlerBase::Instance) game::UIHandlerBase::Instance->CloseFishSelection();
}

void ProgressionLink::ShowPage(int index) {
    if (game::UIHandlerBase::Instance) game::UIHandlerBase::Instance->ShowPage(index);
}

void ProgressionLink::ShowLCUIFromChest() {
    game::GameManager* session = game::GameManager::Instance;
    if (session) session->StartRoutine(session->ShowLCUIFromChest(), "ShowLCUIFromChest");
}

int ProgressionLink::LevelsToNextFish() const {
    // The bar fills at levelsTarget completions (5); after a fish it starts again from 1.
    const game::UIHandlerBase* ui = game::UIHandlerBase::Instance;
    const float target = ui ? ui->display.levelsTarget : 5;
    // With a target of 5 and 3 completions this gives 2. At 5 completions the difference is 0, and
    // the lower bound turns it into 1. A fractional target such as 4.5 counts as 5.
    const int left = static_cast<int>(std::ceil(target)) - game::GameManager::play.completesCount;
    return std::max(1, left);
}

bool ProgressionLink::EffectsAudible() const {
    return SoundManager::Instance && !SoundManager::muted;
}

bool ProgressionLink::EngagementPopupShown() const {
    // A popup that exists but is switched off, itself or through a parent, does not count as
    // shown; a null instance is allowed.
    auto shown = [](const sluice::Component* c) { return c && c->sceneObject()->activeInTree(); };
    return shown(RatePopHandler::Instance) || shown(SharePopHandler::Instance) ||
           shown(NotificationRewardHandler::Instance);
}

}  // namespace game
