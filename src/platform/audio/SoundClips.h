#pragma once
// The game's sounds and tunes, synthesized in code: a registry of clip names with their
// lengths (so play state works without any audio device) and the samples for a backend.
//
// Effects: "pour" (water trickle), "splash" (a drop landing in the glass), "star" (chime),
// "stars" (three rising chimes), "pin" (pin pulled), "click" (button), "key" (key jingle),
// "chest" (treasure box opens), "coin". Tunes: "music_bg" (a looping background tune),
// "music_fail", "music_complete".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundPlayer.h"

namespace sluice {

class SoundClips {
  public:
    static constexpr int kSampleRate = 22050;

    // The clip of that name with its length; an invalid (empty) clip when unknown.
    static SoundClip Get(std::string_view name);
    static const std::vector<SoundClip>& All();
    // Mono 16-bit samples at kSampleRate, exactly the clip's length; empty when unknown.
    static std::vector<std::int16_t> Synthesize(std::string_view name);
};

}  // namespace sluice
