/*
 * Passes the button's RewardCoins on to the ad manager's FacebookShare.
 */
#include "engagement/FBShareHandler.h"

#include "engagement/EngagementAds.h"

namespace game {

void FBShareHandler::Act(EngagementAds& ads) {
    ads.FacebookShare(RewardCoins);
}

}  // namespace game
