#pragma once
// The exit popup: the device's back key shows it and, pressed again, hides it; yes leaves the
// app, no hides it. It answers the back key while its own object is active (the home page).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class SceneObject;
}  // namespace sluice

namespace game {

class ExitPopHandler : public sluice::ComponentOf<ExitPopHandler> {
  public:
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kYesDelay = 0.4f;
    static constexpr float kNoDelay = 0.5f;

    sluice::Ref<sluice::SceneObject> ExitInNoNet;  // the exit popup
    sluice::Ref<sluice::SceneObject> PopUp;
    sluice::Ref<sluice::SceneObject> YesBtn;
    sluice::Ref<sluice::SceneObject> NoBtn;
    bool isNativeExtiOpened = false;
    // False when the scene's back key passes presses on (so popups above close first).
    bool listensToBackKey = true;

    void OnCreated() override;
    void EveryFrame() override;

    // What one press of the back key does.
    void BackPressed();
    bool Showing() const;
    void YesClick();
    void NoClick();
};

}  // namespace game
