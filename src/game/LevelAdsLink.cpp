/*
 * Passes level play's calls to AdManager::Instance while one exists; without it, a level start
 * does nothing and HoldResultForRatePrompt returns false with showResult left uncalled.
 */
#include "game/LevelAdsLink.h"

#include <utility>

#include "ads/manager/AdManager.h"

namespace game {

LevelAdsLink& LevelAdsLink::Shared() {
    static LevelAdsLink link;
    return link;
}

void LevelAdsLink::LevelStarted(int level) {
    if (AdManager::Instance) AdManager::Instance->RunActions(AdManager::InGame, level, 0);
}

bool LevelAdsLink::HoldResultForRatePrompt(int nextLevel, std::function<void()> showResult) {
    if (!AdManager::Instance) return false;
    AdManager::Instance->ShowRatePopWithCallback(nextLevel, std::move(showResult));
    return true;
}

}  // namespace game
