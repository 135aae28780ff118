/*
 * Implements Act by handing the button's RewardCoins to the follow call.
 */
#include "engagement/TwitterFollowHandler.h"

#include "engagement/EngagementAds.h"

namespace game {

void TwitterFollowHandler::Act(EngagementAds& ads) {
    ads.TwitterFollow(RewardCoins);
}

}  // namespace game
