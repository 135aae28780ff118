/*
 * Writes the stored mark only while its key is absent, then requests a share with a reward of 0
 * coins.
 */
#include "engagement/FBLikeNewHandler.h"

#include "engagement/EngagementAds.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"

namespace game {

void FBLikeNewHandler::LikeBtnClick() {
    if (!sluice::StoredSettings::HasKey(SaveKeys::fbLikeEvent.name))
        sluice::StoredSettings::SetInt(SaveKeys::fbLikeEvent.name, 1);
    if (EngagementAds* ads = EngagementAds::IfPresent()) ads->FacebookShare(0);
}

}  // namespace game
