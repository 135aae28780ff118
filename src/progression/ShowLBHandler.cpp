#include "progression/ShowLBHandler.h"

#include "progression/EngagementAds.h"

void ShowLBHandler::Act(EngagementAds& ads) {
    ads.ShowLeaderBoards();
}
