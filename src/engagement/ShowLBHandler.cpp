/*
 * Implements Act through the given EngagementAds; RewardCoins plays no part.
 */
#include "engagement/ShowLBHandler.h"

#include "engagement/EngagementAds.h"

namespace game {

void ShowLBHandler::Act(EngagementAds& ads) {
    ads.ShowLeaderBoards();
}

}  // namespace game
