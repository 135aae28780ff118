#pragma once
// The level's water heard: a continuous pour that follows the stream's rate (louder and
// brighter as it grows), splashes whose loudness follows how hard drops land (three voices,
// five pitches), a rising glug while the glass fills whose pitch follows its level, and a
// rush when a pin lets a tank of water go, a hiss of steam when water meets lava (louder as more
// of it turns to stone, never restarted while it still rings). Every physics step it reads the
// level's cannon, glass, pins and liquid contacts into a WaterActivity and hears it.
#include <cstdint>
#include <vector>

#include "level_play/sounds/WaterActivity.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class PinPuller;

class WaterSounds : public sluice::ComponentOf<WaterSounds> {
  public:
    static constexpr int kSplashVoices = 3;
    static constexpr float kSplashGap = 0.08f;   // seconds between two splashes at least
    static constexpr float kQuietImpact = 1.5f;  // units/s: softer landings are not heard
    static constexpr float kHardImpact = 9.0f;   // units/s: a splash at full loudness
    static constexpr int kTankDrops = 12;        // fewer held back is no tank
    static constexpr float kPinReach = 1.6f;     // units around a pin that it holds back

    // Made when the component is created, unless the scene set them.
    sluice::Ref<sluice::SoundPlayer> streamSoft, streamBright, glug, rush, hiss;
    static constexpr float kHissGap = 0.35f;  // seconds between two hisses at least
    std::vector<sluice::Ref<sluice::SoundPlayer>> splashes;
    // Off: nothing is read from the level, and only Hear calls make sound (tests, tools).
    bool listenToLevel = true;

    void OnCreated() override;
    void EveryPhysicsStep() override;
    void EveryFrame() override;
    // One step of the water, `seconds` long.
    void Hear(const WaterActivity& activity, float seconds);

    float streamLevel() const { return stream_; }

  private:
    WaterActivity Gather();
    sluice::SoundPlayer* MakePlayer(const char* name, bool loop);
    void Splash(float speed);
    void ApplyMute();

    float stream_ = 0;  // smoothed pour rate, 0..1
    float inflow_ = 0;  // smoothed rise of the glass, 0..1
    float lastLevel_ = -1;
    float sinceSplash_ = 1;
    float sinceHiss_ = 1;
    std::uint32_t splashCount_ = 0;
    int lastPoured_ = -1;
    std::vector<const PinPuller*> pulledPins_;  // pins already heard
};

}  // namespace game
