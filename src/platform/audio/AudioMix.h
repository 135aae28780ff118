#pragma once
// The mix: how loud each playing source is heard. A source's own volume and mute, the music
// ducked while a big moment plays (three stars, a chest), and a limit on effect voices at
// once (the oldest one-off effects give way; looping water stays). Both the device output
// and the recorder follow it, so a recording is what a player hears.
#include <unordered_map>
#include <vector>

namespace sluice {

class SoundPlayer;

class AudioMix {
  public:
    static constexpr int kMaxEffectVoices = 8;
    static constexpr double kDuckDb = -9;
    static constexpr double kDuckSeconds = 0.08;    // down
    static constexpr double kRecoverSeconds = 0.6;  // back up

    // Works out the gains for the sources as they are now; `elapsed` is the game time since
    // the last update (the ducking moves by it).
    void Update(const std::vector<SoundPlayer*>& sources, double elapsed);
    // 0 for a source that is silent, muted, over the voice limit or not playing.
    float GainOf(const SoundPlayer* source) const;
    float musicGain() const { return static_cast<float>(duck_); }
    int effectVoices() const { return effectVoices_; }

  private:
    std::unordered_map<const SoundPlayer*, float> gains_;
    double duck_ = 1;
    int effectVoices_ = 0;
};

}  // namespace sluice
