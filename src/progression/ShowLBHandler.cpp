/*
 * Forwards a click to the ad manager's leaderboards call, without using RewardCoins.
 */
#include "progression/ShowLBHandler.h"

#include "progression/EngagementAds.h"

namespace game {

void ShowLBHandler::Act(EngagementAds& ads) {
    ads.ShowLeaderBoards();
}

}  // namespace game
