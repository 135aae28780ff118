#include "progression/FBLikeHandler.h"

#include "progression/EngagementAds.h"

void FBLikeHandler::Act(EngagementAds& ads) {
    ads.FBLike(RewardCoins);
}
