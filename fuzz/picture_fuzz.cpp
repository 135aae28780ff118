// Feeds arbitrary bytes to the picture decoder. Run with a memory limit (scripts/fuzz.sh): a
// small input must never claim a huge picture, and what decodes must be as big as it says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr long kMaxPixels = 4096L * 4096L;
    sluice::Picture out;
    std::string why;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (sluice::DecodePicture(bytes, kMaxPixels, out, why)) {
        if (out.width <= 0 || out.height <= 0 ||
            static_cast<long long>(out.width) * out.height > kMaxPixels ||
            out.rgba.size() != static_cast<std::size_t>(out.width) * out.height * 4)
            std::abort();
    } else if (why.empty()) {
        std::abort();
    }
    sluice::PictureSize(bytes);
    return 0;
}
