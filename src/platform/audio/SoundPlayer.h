#pragma once
// Audio players. A clip is a sound by name with a known length; the backend plays the
// sound, while the play state (is it still playing?) is kept here on the game clock, so the
// headless backend behaves exactly like the real one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace sluice {

struct SoundClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    bool valid() const { return !name.empty(); }
    bool operator==(const SoundClip&) const = default;
};

class SoundPlayer : public ComponentOf<SoundPlayer> {
  public:
    SoundClip clip;
    bool loop = false;
    bool mute = false;
    float pitch = 1;
    float volume = 1;

    void Play();
    void PlayAfter(float seconds);
    void Stop();
    // Started (its delay passed) and not yet at the clip's end; looping clips play until
    // stopped. A disabled or inactive player is not playing.
    bool isPlaying() const;

    void OnBecameActive() override;
    void OnBecameInactive() override;

    // Game time at which the current play starts (or started).
    double startsAt() const { return startAt_; }
    // Counts Play calls, so a backend can tell a restart from a clip still playing.
    std::uint32_t playSerial() const { return playSerial_; }
    // The players that are active and enabled right now (for the audio backend).
    static const std::vector<SoundPlayer*>& Enabled();

  private:
    std::uint32_t playSerial_ = 0;
    bool started_ = false;
    double startAt_ = 0;  // game time at which the clip starts
};

}  // namespace sluice
