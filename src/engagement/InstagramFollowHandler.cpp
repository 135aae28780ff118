/*
 * Passes the button's RewardCoins on to the ad manager's InstagramFollow.
 */
#include "engagement/InstagramFollowHandler.h"

#include "engagement/EngagementAds.h"

namespace game {

void InstagramFollowHandler::Act(EngagementAds& ads) {
    ads.InstagramFollow(RewardCoins);
}

}  // namespace game
