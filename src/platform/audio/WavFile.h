#pragma once
// 16-bit PCM WAV images: how clips reach SDL_mixer and how the recorder saves the mix.
#include <cstdint>
#include <span>
#include <vector>

namespace sluice {

class WavFile {
  public:
    // Interleaved samples in -1..1, clamped.
    static std::vector<std::uint8_t> Encode(std::span<const float> samples, int channels,
                                            int sampleRate);
};

}  // namespace sluice
