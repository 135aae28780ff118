#pragma once
// The watch-video popup: one of several designs per opening, in rotation across restarts
// ("Watchvideoupgradepopup"), whose video control appears 3 s after it opens. Closing it tells
// the ad manager the offer is done; a video watched to the end runs videoRewarded (the scene
// decides the grant) and closes it. Created shown and hides itself.
#include <string_view>

#include "platform/core/Component.h"
#include "progression/RotatingPopupScript.h"

namespace game {

class VideoUpgradePopup : public sluice::ComponentOf<VideoUpgradePopup, RotatingPopupScript> {
  public:
    static inline VideoUpgradePopup* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    void OnCreated() override;
    void OnDestroyed() override;

    void EnableVideoUpgradePopup() { Open(); }
    bool Open() {
        ShowNextDesign();
        return true;
    }
    void CloseOffer();
    void WatchUpgradeVideo() { WatchVideo(); }

  protected:
    std::string_view DesignKey() const override;
    void CloseAfterVideo() override { CloseOffer(); }
};

}  // namespace game
