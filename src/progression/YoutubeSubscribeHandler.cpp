/*
 * Asks the ad manager for the channel subscription, passing this button's RewardCoins.
 */
#include "progression/YoutubeSubscribeHandler.h"

#include "progression/EngagementAds.h"

namespace game {

void YoutubeSubscribeHandler::Act(EngagementAds& ads) {
    ads.YoutubeSubscribe(RewardCoins);
}

}  // namespace game
