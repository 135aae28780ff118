/*
 * Turns a named asset into interleaved float samples by letting vorbisfile read an SDL stream
 * through four small callbacks. The file size is checked before the decoder opens, and the
 * channels, rate and length before memory is reserved for samples. A failure at any step returns
 * nothing, after closing whatever was opened.
 */
#include "platform/audio/OggDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "platform/files/AssetReader.h"

namespace sluice {
namespace {

// The Vorbis reader's file calls over an SDL stream.
std::size_t ReadStream(void* into, std::size_t size, std::size_t count, void* stream) {
    return SDL_RWread(static_cast<SDL_RWops*>(stream), into, size, count);
}
int SeekStream(void* stream, ogg_int64_t offset, int whence) {
    const int from = whence == SEEK_CUR   ? RW_SEEK_CUR
                     : whence == SEEK_END ? RW_SEEK_END
                                          : RW_SEEK_SET;
    // SDL returns the new position, while vorbisfile expects 0 for success and -1 for failure.
    return SDL_RWseek(static_cast<SDL_RWops*>(stream), offset, from) < 0 ? -1 : 0;
}
int CloseStream(void* stream) {
    return SDL_RWclose(static_cast<SDL_RWops*>(stream));
}
long TellStream(void* stream) {
    return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(stream)));
}

}  // namespace

std::optional<DecodedSound> OggDecoder::Decode(const AssetReader& assets, std::string_view name) {
    SDL_RWops* stream = assets.Open(name, nullptr);
    if (!stream) return std::nullopt;
    const Sint64 bytes = SDL_RWsize(stream);
    if (bytes < 0 || static_cast<std::uint64_t>(bytes) > kMaxFileBytes) {
        SDL_RWclose(stream);
        return std::nullopt;
    }
    OggVorbis_File vf;
    const ov_callbacks calls{ReadStream, SeekStream, CloseStream, TellStream};
    // Once open, the Vorbis reader owns the stream and ov_clear closes it.
    if (ov_open_callbacks(stream, &vf, nullptr, 0, calls) != 0) {
        // A failed open leaves the stream with the caller, so ov_clear is not the one to close it
        // here.
        SDL_RWclose(stream);
        return std::nullopt;
    }
    DecodedSound out;
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    // The length cap scales with the rate: at 44100 Hz, 300 seconds allow 13,230,000 frames.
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
        // Returns frames per channel, at most 4096, in separate channel buffers that belong to the
        // decoder, so they are interleaved into our own vector before the next read.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
        // Bounds the output when a stream yields more than its announced total.
        if (out.samples.size() > static_cast<std::size_t>(frames) * out.channels) break;
    }
    ov_clear(&vf);
    return out;
}

}  // namespace sluice
