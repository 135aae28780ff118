#pragma once
// The notification-reward page: opened when a reward notification started the app. Its
// claim button pays once, through the coin grant it is given (a wide coin burst and 1000
// coins 2 s later), then gives way to the continue button, which hides the page. Created
// shown; hides itself.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class SceneObject;
}  // namespace sluice

namespace game {
class WatchVideoCoins;

class NotificationRewardHandler : public sluice::ComponentOf<NotificationRewardHandler> {
  public:
    static constexpr float kButtonSeconds = 0.4f;
    static constexpr float kButtonDelay = 0.4f;

    static inline NotificationRewardHandler* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    sluice::Ref<sluice::SceneObject> PopUp;
    sluice::Ref<sluice::SceneObject> ClaimBtn;
    sluice::Ref<sluice::SceneObject> ContinueBtn;
    sluice::Ref<WatchVideoCoins> claimGrant;  // scene data: what the claim pays

    void OnCreated() override;
    void OnDestroyed() override;

    bool showing() const;
    void Open();
    void ClaimBtnClick();
    void ContinueBtnClick();

  private:
    void SetClaimUsable(bool on);
};

}  // namespace game
