/*
 * Implements Act through the given EngagementAds; RewardCoins plays no part.
 */
#include "engagement/ShowAchHandler.h"

#include "engagement/EngagementAds.h"

namespace game {

void ShowAchHandler::Act(EngagementAds& ads) {
    ads.ShowAchievements();
}

}  // namespace game
