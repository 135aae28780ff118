#pragma once
// The daily-reward popup: one of several designs per opening, in rotation across restarts
// ("Dailyrewardpopup"); its claim controls appear 3 s after it opens. A claim closes it; a
// rewarded video watched to the end closes it and runs videoRewarded (the scene decides the
// grant). Created shown and hides itself.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

class Dailyrewardscript : public sluice::Behaviour<Dailyrewardscript> {
  public:
    static inline Dailyrewardscript* Obj = nullptr;
    static void ResetStatics() { Obj = nullptr; }

    std::vector<sluice::Ref<sluice::SceneObject>> Rewardpopuptypes;
    std::vector<sluice::Ref<sluice::SceneObject>> Allclaimsbuttons;
    int Popuptype = 0;
    bool Popupopened = false;
    float timervalue = 0;
    // Runs after a completed video, before the popup closes.
    std::function<void()> videoRewarded;

    void OnCreated() override;
    void OnBecameActive() override { Popupopened = sceneObject()->activeInTree(); }
    void OnBecameInactive() override { Popupopened = false; }
    void OnDestroyed() override;
    void AfterEveryFrame() override;

    void EnableDailyrewardpopup() { Open(); }
    void Open();
    void ClaimRewardbuttonfunction();
    void Watchvideorewardbuttonfunction();
};
