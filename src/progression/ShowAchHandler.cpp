/*
 * Forwards a click to the ad manager's achievements call, without using RewardCoins.
 */
#include "progression/ShowAchHandler.h"

#include "progression/EngagementAds.h"

namespace game {

void ShowAchHandler::Act(EngagementAds& ads) {
    ads.ShowAchievements();
}

}  // namespace game
