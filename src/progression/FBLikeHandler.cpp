/*
 * Sends the like request to the ad manager with the button's coin amount.
 */
#include "progression/FBLikeHandler.h"

#include "progression/EngagementAds.h"

namespace game {

void FBLikeHandler::Act(EngagementAds& ads) {
    ads.FBLike(RewardCoins);
}

}  // namespace game
