#pragma once
// What the daily-reward and the watch-video popups share as components: several designs shown
// one per opening in rotation (progression::RotatingPopup, kept under the stored key the
// concrete popup names), claim controls revealed after the popup opened (held while a menu ad
// shows), and a rewarded video that, watched to the end, runs videoRewarded and closes the
// popup. Scene data fills the designs and the claims. Created shown and hides itself.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace game {

class RotatingPopupScript : public sluice::Component {
  public:
    std::vector<sluice::Ref<sluice::SceneObject>> rewardPopupTypes;
    std::vector<sluice::Ref<sluice::SceneObject>> claimButtons;
    int popupType = 0;
    bool popupOpened = false;
    float timerValue = 0;
    // Runs after a completed video, before the popup closes.
    std::function<void()> videoRewarded;

    void OnCreated() override;
    void OnBecameActive() override { popupOpened = sceneObject()->activeInTree(); }
    void OnBecameInactive() override { popupOpened = false; }
    void AfterEveryFrame() override;

  protected:
    // The stored key of the design shown next.
    virtual std::string_view DesignKey() const = 0;
    // Closes the popup after a video watched to the end.
    virtual void CloseAfterVideo() = 0;
    // Shows the popup with its next design and the claims hidden.
    void ShowNextDesign();
    // Plays a rewarded video through the ad manager; nothing without one.
    void WatchVideo();
};

}  // namespace game
