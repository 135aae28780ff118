/*
 * Ties action names to member functions so that these components can be driven by name. Each block
 * registers one component type under a text name and chains its actions to it. The names are a
 * contract with the scene data and delayed calls that use them, and the compiler does not check
 * them: renaming a method leaves its string as it was, and changing a string breaks whatever still
 * uses the old one.
 */
#include "progression/ProgressionComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "progression/ChestHandler.h"
#include "progression/CoinsClaimPopHandler.h"
#include "progression/CoinsStatus.h"
#include "progression/DailyRewardPopup.h"
#include "progression/MenuRewards.h"
#include "progression/StoreManager.h"
#include "progression/UpgradeHandler.h"
#include "progression/VideoUpgradePopup.h"
#include "progression/WatchVideoCoins.h"

namespace game {

void RegisterProgressionComponents(sluice::ComponentRegistry& registry) {
    // Disable drops one subscription per call, so a display activated twice needs it twice to stop
    // following the wallet.
    registry.RegisterOperations<CoinsStatus>("CoinsStatus")
        .Action("Disable", &CoinsStatus::Disable)
        .Action("updateCoins", &CoinsStatus::updateCoins);

    registry.RegisterOperations<UpgradeHandler>("UpgradeHandler")
        .Action("BuyChar", &UpgradeHandler::BuyChar)
        .Action("AddCoinsFromVideo", &UpgradeHandler::AddCoinsFromVideo)
        .Action("Next", &UpgradeHandler::Next)
        .Action("Prev", &UpgradeHandler::Prev)
        .Action("CloseMe", &UpgradeHandler::CloseMe)
        .Action("BackFromUpgrade", &UpgradeHandler::BackFromUpgrade)
        .Action("CloseFishSelection", &UpgradeHandler::CloseFishSelection);

    registry.RegisterOperations<ChestHandler>("ChestHandler")
        .Action("WatchVideoToGetKeys", &ChestHandler::WatchVideoToGetKeys)
        .Action("ShowLC", &ChestHandler::ShowLC)
        .Action("OpenRandomChest", &ChestHandler::OpenRandomChest)
        .Action("InitChests", &ChestHandler::InitChests)
        .Action("EnableButtons", &ChestHandler::EnableButtons);

    // Close and EnableClose are separate actions: the second is the delayed step that makes the
    // close control usable.
    registry.RegisterOperations<CoinsClaimPopHandler>("CoinsClaimPopHandler")
        .Action("Close", &CoinsClaimPopHandler::Close)
        .Action("WatchVideoClick", &CoinsClaimPopHandler::WatchVideoClick)
        .Action("EnableClose", &CoinsClaimPopHandler::EnableClose);

    // ClaimReward here just hides the popup. The day's coins come from the Claim or ClaimDouble
    // action of MenuRewards, so a claim button that pays needs that one too.
    registry.RegisterOperations<DailyRewardPopup>("DailyRewardPopup")
        .Action("EnableDailyRewardPopup", &DailyRewardPopup::EnableDailyRewardPopup)
        .Action("ClaimReward", &DailyRewardPopup::ClaimReward)
        .Action("WatchRewardVideo", &DailyRewardPopup::WatchRewardVideo);

    registry.RegisterOperations<VideoUpgradePopup>("VideoUpgradePopup")
        .Action("EnableVideoUpgradePopup", &VideoUpgradePopup::EnableVideoUpgradePopup)
        .Action("CloseOffer", &VideoUpgradePopup::CloseOffer)
        .Action("WatchUpgradeVideo", &VideoUpgradePopup::WatchUpgradeVideo);

    // OpenSessionPopup must keep this spelling, as MenuRewards passes the same text to CallLater
    // for the first try and the retries. Claim and ClaimDouble draw on the same due claim, so
    // whichever runs first uses it up.
    registry.RegisterOperations<MenuRewards>("MenuRewards")
        .Action("OpenDaily", &MenuRewards::OpenDaily)
        .Action("Claim", &MenuRewards::Claim)
        .Action("ClaimDouble", &MenuRewards::ClaimDouble)
        .Action("OpenSessionPopup", &MenuRewards::OpenSessionPopup);

    // The grants credit at once; the flying coins show what is already saved. GrantCoins and
    // GrantNotificationCoins stay for scene data that pays without a flight.
    registry.RegisterOperations<WatchVideoCoins>("WatchVideoCoins")
        .Action("WatchVideoToGetCoins", &WatchVideoCoins::WatchVideoToGetCoins)
        .Action("CollectCoinAnimation", &WatchVideoCoins::CollectCoinAnimation)
        .Action("NotifCoinAnimation", &WatchVideoCoins::NotifCoinAnimation)
        .Action("GrantCoins", [](WatchVideoCoins& w) { StoreManager::AddCoins(w.CoinsToAdd); })
        .Action("GrantNotificationCoins", [](WatchVideoCoins&) {
            // Pays a fixed constant and ignores the component it is called on, unlike GrantCoins,
            // which reads that object's CoinsToAdd when the action runs.
            StoreManager::AddCoins(WatchVideoCoins::kNotificationCoins);
        });
}

}  // namespace game
