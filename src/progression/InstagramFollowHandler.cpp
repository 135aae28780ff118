#include "progression/InstagramFollowHandler.h"

#include "progression/EngagementAds.h"

void InstagramFollowHandler::Act(EngagementAds& ads) {
    ads.InstagramFollow(RewardCoins);
}
