#pragma once
// Decodes an Ogg Vorbis file we ship (the rendered tunes) into float samples, for the sound
// check and the recorder of the game's own mix. Only that format, and only what fits the
// caps: a file larger or longer than them is refused.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sluice {

class AssetReader;

struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, -1..1
};

class OggDecoder {
  public:
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    static constexpr double kMaxSeconds = 300;
    static std::optional<DecodedSound> Decode(const AssetReader& assets, std::string_view name);
};

}  // namespace sluice
