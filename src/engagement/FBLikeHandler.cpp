/*
 * Passes the button's RewardCoins on to the ad manager's FBLike.
 */
#include "engagement/FBLikeHandler.h"

#include "engagement/EngagementAds.h"

namespace game {

void FBLikeHandler::Act(EngagementAds& ads) {
    ads.FBLike(RewardCoins);
}

}  // namespace game
