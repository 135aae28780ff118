/*
 * Sends the share request to the ad manager with the button's coin amount.
 */
#include "progression/FBShareHandler.h"

#include "progression/EngagementAds.h"

namespace game {

void FBShareHandler::Act(EngagementAds& ads) {
    ads.FacebookShare(RewardCoins);
}

}  // namespace game
