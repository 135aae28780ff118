#include "progression/TwitterFollowHandler.h"

#include "progression/EngagementAds.h"

void TwitterFollowHandler::Act(EngagementAds& ads) {
    ads.TwitterFollow(RewardCoins);
}
