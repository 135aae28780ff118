/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples as 16-bit integers.
 * Numbers are written byte by byte, lowest first, so the result does not depend on the machine's
 * byte order.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sluice {

std::vector<std::uint8_t> WavFile::Encode(std::span<const float> samples, int channels,
                                          int sampleRate) {
    // The span already counts every channel's samples, so two bytes each is the full size.
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> w(44 + data);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        w[at] = static_cast<std::uint8_t>(v);
        w[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    std::memcpy(&w[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    put32(4, 36 + data);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, static_cast<std::uint16_t>(channels));
    put32(24, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 176400.
    put32(28, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(32, static_cast<std::uint16_t>(channels * 2));
    put16(34, 16);
    std::memcpy(&w[36], "data", 4);
    put32(40, data);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto v =
            static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
        put16(44 + 2 * i, static_cast<std::uint16_t>(v));
    }
    return w;
}

}  // namespace sluice
