/*
 * Keeps the list of enabled players and works out from game time whether a player is playing;
 * starting a clip records its start time and needs no callback at its end.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace sluice {
namespace {
std::vector<AudioSource*>& enabledList() {
    static std::vector<AudioSource*> list;
    return list;
}
}  // namespace

const std::vector<AudioSource*>& AudioSource::Enabled() {
    return enabledList();
}

void AudioSource::OnBecameActive() {
    enabledList().push_back(this);
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) {
    started_ = true;
    ++playSerial_;
    startAt_ = Time::time() + static_cast<double>(seconds < 0 ? 0 : seconds);
}

void AudioSource::Stop() {
    started_ = false;
}

bool AudioSource::isPlaying() const {
    if (!started_ || !clip.valid() || !IsActiveAndEnabled()) return false;
    const double now = Time::time();
    if (now < startAt_) return false;
    if (loop) return true;
    // A 3 s clip at pitch 2 plays for 1.5 s; pitches of 0.01 or less, negative ones included,
    // count as 0.01 and give 300 s.
    const double p = pitch > 0.01f ? pitch : 0.01f;
    return now - startAt_ < static_cast<double>(clip.length) / p;
}

void AudioSource::OnBecameInactive() {
    // Cleared so that a player activated again stays silent until it is played anew.
    started_ = false;
    auto& l = enabledList();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace sluice
