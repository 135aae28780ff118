/*
 * Sends the follow request to the ad manager with the button's coin amount.
 */
#include "progression/InstagramFollowHandler.h"

#include "progression/EngagementAds.h"

namespace game {

void InstagramFollowHandler::Act(EngagementAds& ads) {
    ads.InstagramFollow(RewardCoins);
}

}  // namespace game
