/*
 * Keeps three things in step for each toggle: the animator's switch, the running effect and the
 * stored choice. A press flips the switch through OnOrOFF first, and the matching OnOff method
 * then reads it as the new state.
 */
#include "screens/Settings.h"

#include "platform/settings/StoredSettings.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"
#include "screens/SoundManager.h"
#include "screens/Vibration.h"

namespace game {

namespace {
constexpr const char* kIsOn = "isOn";
}

void Settings::OnBecameActive() {
    // Sound and music show the sound manager's live flags, while vibration is read from storage.
    if (auto* a = soundBtn.Get()) a->SetSwitch(kIsOn, !SoundManager::muted);
    if (auto* a = musicBtn.Get()) a->SetSwitch(kIsOn, !SoundManager::musicMuted);
    if (auto* a = vibrationBtn.Get())
        a->SetSwitch(kIsOn, PrefsCodec::GetBool(SaveKeys::vibration.name, SaveKeys::vibration.def));
}

void Settings::OnOrOFF(sluice::AnimationController& toggle) {
    toggle.SetSwitch(kIsOn, !toggle.SwitchOn(kIsOn));
}

void Settings::OnOffSounds(sluice::AnimationController& toggle) {
    const bool on = toggle.SwitchOn(kIsOn);
    if (SoundManager* m = SoundManager::Instance) {
        if (on)
            m->EnableSounds();
        else
            m->DisableSounds();
    }
    // Stored even without a sound manager; the next one to be created reads this value and starts
    // accordingly.
    sluice::StoredSettings::SetInt(SaveKeys::soundsIsOn.name, on ? 1 : 0);
}

void Settings::OnOffMuisc(sluice::AnimationController& toggle) {
    const bool on = toggle.SwitchOn(kIsOn);
    if (SoundManager* m = SoundManager::Instance) {
        if (on)
            m->EnableMusic();
        else
            m->DisableMusic();
    }
    sluice::StoredSettings::SetInt(SaveKeys::musicIsOn.name, on ? 1 : 0);
}

void Settings::OnOffVibration(sluice::AnimationController& toggle) {
    if (toggle.SwitchOn(kIsOn)) {
        PrefsCodec::SetBool(SaveKeys::vibration.name, true);
        Vibration::Vibrate(kSwitchOnVibrationMs);
    } else {
        PrefsCodec::SetBool(SaveKeys::vibration.name, false);
    }
}

void Settings::PrivacyPolicyClicked() {
    // Calling an empty std::function would throw, so a click before the handler is set does
    // nothing.
    if (privacyPolicyHandler) privacyPolicyHandler();
}

}  // namespace game
