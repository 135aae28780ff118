/*
 * Implements Act by handing the button's RewardCoins to the subscribe call.
 */
#include "engagement/YoutubeSubscribeHandler.h"

#include "engagement/EngagementAds.h"

namespace game {

void YoutubeSubscribeHandler::Act(EngagementAds& ads) {
    ads.YoutubeSubscribe(RewardCoins);
}

}  // namespace game
