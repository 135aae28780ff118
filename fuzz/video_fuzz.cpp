// Feeds arbitrary bytes as a house video file to the decoder with the house limits, and
// plays a few frames of whatever opens.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = (std::filesystem::temp_directory_path() /
                                     ("sluice-fuzz-video-" + std::to_string(::getpid()) + ".mp4"))
                                        .string();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    sluice::VideoDecoder decoder;
    decoder.SetLimits(sluice::VideoPlayback::kLimits);
    if (decoder.Open(file, 64, 64)) {
        decoder.SetLooping(true);
        for (int frame = 0; frame < 8; ++frame)
            decoder.Advance(1.0 / 30, sluice::VideoPlayback::kMaxFramesPerFrame);
        decoder.Seek(decoder.duration() / 2);
    }
    return 0;
}
