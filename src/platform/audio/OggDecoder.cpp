#include "platform/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <system_error>

namespace sluice {

std::optional<DecodedSound> OggDecoder::DecodeFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error || bytes > kMaxFileBytes) return std::nullopt;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return std::nullopt;
    DecodedSound out;
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 8000 ||
        info->rate > 96000 || frames < 0 ||
        static_cast<double>(frames) > kMaxSeconds * static_cast<double>(info->rate)) {
        ov_clear(&vf);
        return std::nullopt;
    }
    out.channels = info->channels;
    out.sampleRate = static_cast<int>(info->rate);
    out.samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(out.channels));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
        if (out.samples.size() > static_cast<std::size_t>(frames) * out.channels) break;
    }
    ov_clear(&vf);
    return out;
}

}  // namespace sluice
