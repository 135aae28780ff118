#pragma once
// Decodes an Ogg Vorbis file we ship (the rendered tunes) into float samples, for the sound
// check and the recorder of the game's own mix. Only that format, and only what fits the
// caps: a file larger or longer than them is refused.
#include <filesystem>
#include <optional>
#include <vector>

namespace sluice {

struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, -1..1
};

class OggDecoder {
  public:
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    static constexpr double kMaxSeconds = 300;
    static std::optional<DecodedSound> DecodeFile(const std::filesystem::path& file);
};

}  // namespace sluice
