#pragma once
// Audio players. A clip is a sound by name with a known length; the backend plays the
// sound, while the play state (is it still playing?) is kept here on the game clock, so the
// headless backend behaves exactly like the real one.
#include <string>

#include "platform/core/Component.h"

namespace sluice {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    bool valid() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

class AudioSource : public Behaviour<AudioSource> {
public:
    AudioClip clip;
    bool loop = false;
    bool mute = false;
    float pitch = 1;
    float volume = 1;

    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    // Started (its delay passed) and not yet at the clip's end; looping clips play until
    // stopped. A disabled or inactive player is not playing.
    bool isPlaying() const;

    void OnDisable() override;

private:
    bool started_ = false;
    double startAt_ = 0;  // game time at which the clip starts
};

}  // namespace sluice
