#include "progression/YoutubeSubscribeHandler.h"

#include "progression/EngagementAds.h"

void YoutubeSubscribeHandler::Act(EngagementAds& ads) {
    ads.YoutubeSubscribe(RewardCoins);
}
