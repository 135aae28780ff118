// Placeholder until the sound front-end lands: every request is accepted and ignored.
#include "screens/SoundManager.h"

void SoundManager::Awake() { obj = this; }
void SoundManager::OnDestroy() {
    if (obj == this) obj = nullptr;
}
void SoundManager::EnableMusic() {}
void SoundManager::DisableMusic() {}
void SoundManager::EnableSounds() {}
void SoundManager::DisableSounds() {}
void SoundManager::PlayBgM(bool, float) {}
void SoundManager::PlayBgOf(int, bool, float) {}
void SoundManager::StopBgM() {}
void SoundManager::PlaySource1Clip(int, float) {}
void SoundManager::PlaySource2Clip(int, float) {}
void SoundManager::PlaySource3Clip(int, float, const std::string&) {}
void SoundManager::PlaySource4Clip(int, float) {}
void SoundManager::playButtonSound(int) {}
void SoundManager::setPitch(float) {}
void SoundManager::stopBikeSound() {}
void SoundManager::StopSource2() {}
bool SoundManager::IsSource2Playing() const { return false; }
bool SoundManager::CallAction(std::string_view) { return false; }
