#pragma once
// The game's sounds and tunes: a registry of clip names with their lengths (so play state
// works without any audio device), the loudness each is levelled to, and their samples.
//
// Effects are synthesized here, mono at kSampleRate: "click" (button), "pin" (pin pulled),
// "star", "stars", "key", "chest", "coin", and the water:
// "stream_soft"/"stream_bright" (the pour, looping; the mix blends the two by the stream's
// rate), "splash_1".."splash_5" (one impact at five pitches), "glug_1".."glug_8" (a filling
// glass, looping, rising with the level), "rush" (a tank let go) and "hiss" (water on lava).
// Tunes are rendered from our own scores by the music tool into "<name>.ogg" in the music
// folder (see MusicTracks.h) and played from there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundPlayer.h"

namespace sluice {

// What a clip is for, which sets its loudness in the mix.
enum class SoundRole { Music, Jingle, Reward, Action, Interface, Water };

struct ClipTarget {
    SoundRole role = SoundRole::Action;
    double loudness = -20;  // LUFS, as heard
    bool loops = false;
    bool ducksMusic = false;  // a big moment: the music steps back while it plays
};

class SoundClips {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kSplashVariants = 5;
    static constexpr int kGlugVariants = 8;
    // No clip ever peaks above this, in dBFS.
    static constexpr double kCeilingDb = -1.0;

    // The clip of that name with its length; an invalid (empty) clip when unknown.
    static SoundClip Get(std::string_view name);
    static const std::vector<SoundClip>& All();
    static bool IsMusic(std::string_view name);
    static ClipTarget Target(std::string_view name);
    // A synthesized effect: mono samples at kSampleRate, levelled to its target, exactly the
    // clip's length; empty for a tune or an unknown name.
    static std::vector<float> Render(std::string_view name);
    static std::vector<std::int16_t> Synthesize(std::string_view name);

    // The asset a rendered tune is read from ("music/<name>.ogg").
    static std::string MusicAsset(std::string_view name);
};

}  // namespace sluice
