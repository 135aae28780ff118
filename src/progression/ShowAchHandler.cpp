#include "progression/ShowAchHandler.h"

#include "progression/EngagementAds.h"

void ShowAchHandler::Act(EngagementAds& ads) {
    ads.ShowAchievements();
}
