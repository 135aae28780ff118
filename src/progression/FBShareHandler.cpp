#include "progression/FBShareHandler.h"

#include "progression/EngagementAds.h"

void FBShareHandler::Act(EngagementAds& ads) {
    ads.FacebookShare(RewardCoins);
}
