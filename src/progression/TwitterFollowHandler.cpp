/*
 * Passes the scene's RewardCoins to the ad manager's Twitter follow action.
 */
#include "progression/TwitterFollowHandler.h"

#include "progression/EngagementAds.h"

namespace game {

void TwitterFollowHandler::Act(EngagementAds& ads) {
    ads.TwitterFollow(RewardCoins);
}

}  // namespace game
