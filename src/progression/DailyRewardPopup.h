#pragma once
// The daily-reward popup: one of several designs per opening, in rotation across restarts
// ("Dailyrewardpopup"); its claim controls appear 3 s after it opens. A claim closes it; a
// rewarded video watched to the end closes it and runs videoRewarded (the scene decides the
// grant). Created shown and hides itself.
#include <string_view>

#include "platform/core/Component.h"
#include "progression/RotatingPopupScript.h"

namespace game {

class DailyRewardPopup : public sluice::ComponentOf<DailyRewardPopup, RotatingPopupScript> {
  public:
    static inline DailyRewardPopup* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    void OnCreated() override;
    void OnDestroyed() override;

    void EnableDailyRewardPopup() { Open(); }
    void Open() { ShowNextDesign(); }
    void ClaimReward();
    void WatchRewardVideo() { WatchVideo(); }

  protected:
    std::string_view DesignKey() const override;
    void CloseAfterVideo() override { ClaimReward(); }
};

}  // namespace game
