#pragma once
// The watch-video popup: one of several designs per opening, in rotation across restarts
// ("Watchvideoupgradepopup"), whose video control appears 3 s after it opens. Closing it tells
// the ad manager the offer is done; a video watched to the end runs videoRewarded (the scene
// decides the grant) and closes it. Created shown and hides itself.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

class Watchvideoupgradescript : public sluice::Behaviour<Watchvideoupgradescript> {
  public:
    static inline Watchvideoupgradescript* Obj = nullptr;
    static void ResetStatics() { Obj = nullptr; }

    std::vector<sluice::Ref<sluice::SceneObject>> Rewardpopuptypes;
    std::vector<sluice::Ref<sluice::SceneObject>> Allclaimsbuttons;
    int Popuptype = 0;
    bool Popupopened = false;
    float timervalue = 0;
    std::function<void()> videoRewarded;

    void OnCreated() override;
    void OnBecameActive() override { Popupopened = sceneObject()->activeInTree(); }
    void OnBecameInactive() override { Popupopened = false; }
    void OnDestroyed() override;
    void AfterEveryFrame() override;

    void EnableWatchvideoupgradepopup() { Open(); }
    bool Open();
    void Closebuttonfunction();
    void WatchvideoUpgradebuttonfunction();
};
