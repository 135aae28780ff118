#include "platform/audio/AudioSource.h"

#include "platform/core/Engine.h"

namespace sluice {

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    started_ = true;
    startAt_ = Time::time() + static_cast<double>(seconds < 0 ? 0 : seconds);
}

void AudioSource::Stop() { started_ = false; }

bool AudioSource::isPlaying() const {
    if (!started_ || !clip.valid() || !IsActiveAndEnabled()) return false;
    const double now = Time::time();
    if (now < startAt_) return false;
    if (loop) return true;
    const double p = pitch > 0.01f ? pitch : 0.01f;
    return now - startAt_ < static_cast<double>(clip.length) / p;
}

void AudioSource::OnDisable() { started_ = false; }

}  // namespace sluice
