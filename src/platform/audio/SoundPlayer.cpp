/*
 * Tracks whether a sound is playing purely by comparing game time with a stored start time; no
 * audio device is asked. Active players add themselves to a shared list and leave it when they
 * become inactive, which also stops them, so reactivation needs a new Play.
 */
#include "platform/audio/SoundPlayer.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace sluice {
namespace {
std::vector<SoundPlayer*>& enabledList() {
    static std::vector<SoundPlayer*> list;
    return list;
}
}  // namespace

const std::vector<SoundPlayer*>& SoundPlayer::Enabled() {
    return enabledList();
}

void SoundPlayer::OnBecameActive() {
    enabledList().push_back(this);
}

void SoundPlayer::Play() {
    PlayAfter(0);
}

void SoundPlayer::PlayAfter(float seconds) {
    started_ = true;
    ++playSerial_;
    startAt_ = GameClock::time() + static_cast<double>(seconds < 0 ? 0 : seconds);
}

void SoundPlayer::Stop() {
    started_ = false;
}

bool SoundPlayer::isPlaying() const {
    if (!started_ || !clip.valid() || !IsActiveAndEnabled()) return false;
    const double now = GameClock::time();
    if (now < startAt_) return false;
    if (loop) return true;
    // Pitch shortens the clip: 0.6 s at pitch 2 ends after 0.3 s. The floor of 0.01 avoids
    // dividing by zero or a negative pitch.
    const double p = pitch > 0.01f ? pitch : 0.01f;
    return now - startAt_ < static_cast<double>(clip.length) / p;
}

void SoundPlayer::OnBecameInactive() {
    started_ = false;
    auto& l = enabledList();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace sluice
