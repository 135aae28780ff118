#pragma once
// The settings page: three toggles for sound effects, music and vibration, each shown by an
// animator whose bool "isOn" is its state. The choices are stored; the page shows the
// current ones each time it opens.
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Renderers.h"

namespace game {

class Settings : public sluice::ComponentOf<Settings> {
  public:
    sluice::Ref<sluice::AnimationController> soundBtn, musicBtn, vibrationBtn;

    // Opens the privacy policy; the ad manager sets it when it exists.
    static inline std::function<void()> privacyPolicyHandler;

    void OnBecameActive() override;

    void OnOrOFF(sluice::AnimationController& toggle);
    void OnOffSounds(sluice::AnimationController& toggle);
    void OnOffMuisc(sluice::AnimationController& toggle);
    void OnOffVibration(sluice::AnimationController& toggle);
    void PrivacyPolicyClicked();

    static constexpr long kSwitchOnVibrationMs = 200;
};

}  // namespace game
