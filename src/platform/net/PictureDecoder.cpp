/*
 * Checks the size an encoded picture announces, decodes it with SDL_image and copies the pixels
 * into a tightly packed RGBA Picture. PictureSize reads the header without decoding, so
 * DecodePicture can turn down an oversized file early; the limit is tested again on the decoded
 * surface. Decoding runs under one process-wide lock, so calls from several threads take turns.
 */
#include "platform/net/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace sluice {
namespace {

// SDL_image sets up its format readers lazily, with no lock of its own.
std::mutex gDecodeMutex;

// The casts to unsigned char keep bytes from 0x80 up from becoming negative. Neither this nor
// Big32 checks the range, so the caller must have tested the size.
std::uint32_t Big16(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) << 8 |
                                      static_cast<unsigned char>(b[at + 1]));
}
std::uint32_t Big32(std::string_view b, std::size_t at) {
    return Big16(b, at) << 16 | Big16(b, at + 2);
}

}  // namespace

std::optional<std::pair<long long, long long>> PictureSize(std::string_view b) {
    // PNG: the IHDR chunk comes first.
    if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n" && b.substr(12, 4) == "IHDR")
        return std::pair<long long, long long>{Big32(b, 16), Big32(b, 20)};
    // GIF: the logical screen's size, little-endian.
    if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
        // Low byte first: the bytes 0x40 0x01 give 64 + 256 = 320.
        const auto le = [&](std::size_t at) {
            return static_cast<long long>(static_cast<unsigned char>(b[at]) |
                                          static_cast<unsigned char>(b[at + 1]) << 8);
        };
        return std::pair<long long, long long>{le(6), le(8)};
    }
    // JPEG: the first start-of-frame segment (SOF0..SOF15 but DHT, JPG and DAC).
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
        static_cast<unsigned char>(b[1]) == 0xD8) {
        std::size_t at = 2;
        // Here at points to the 0xFF of a marker, and the marker with its two length bytes must
        // still fit. Running out of bytes ends the walk with no size.
        while (at + 4 <= b.size()) {
            if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
            const unsigned marker = static_cast<unsigned char>(b[at + 1]);
            if (marker == 0xFF) {  // fill byte
                ++at;
                continue;
            }
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                at += 2;  // markers without a length
                continue;
            }
            const std::size_t length = Big16(b, at + 2);
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                marker != 0xCC) {
                // Height is at offset 5 and width at offset 7 from the marker, so the frame must
                // reach offset 9.
                if (at + 9 > b.size()) return std::nullopt;
                return std::pair<long long, long long>{Big16(b, at + 7), Big16(b, at + 5)};
            }
            if (marker == 0xDA || length < 2) return std::nullopt;  // image data before a frame
            // The length counts its own two bytes but not the two of the marker: a segment at 2
            // with length 16 puts the next marker at 20.
            at += 2 + length;
        }
    }
    return std::nullopt;
}

// Releases what SDL holds for the calling thread. The reason text from DecodePicture survives
// this, being a std::string copy.
void EndDecodingOnThisThread() {
    SDL_TLSCleanup();
}

bool DecodePicture(std::string_view bytes, long maxPixels, Picture& out, std::string& why) {
    if (bytes.empty()) {
        why = "empty body";
        return false;
    }
    // Refused before decoding, so a small file cannot claim a huge picture's memory.
    if (const auto size = PictureSize(bytes); size && size->first * size->second > maxPixels) {
        why = "picture of " + std::to_string(size->first) + "x" + std::to_string(size->second) +
              " pixels is too big";
        return false;
    }
    std::lock_guard<std::mutex> lock(gDecodeMutex);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw itself, on failure too, so it must not be freed here.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        why = std::string("not a picture: ") + IMG_GetError();
        return false;
    }
    // Needed for formats PictureSize does not know and for headers it could not read. A picture
    // with exactly maxPixels pixels passes.
    if (static_cast<long long>(loaded->w) * loaded->h > maxPixels) {
        why = "picture of " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) +
              " pixels is too big";
        SDL_FreeSurface(loaded);
        return false;
    }
    // RGBA32 names the byte order in memory, red first, on both little-endian and big-endian
    // machines.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        why = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    Picture p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch can be larger than width * 4, while
    // Picture has no padding between rows.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(&p.rgba[static_cast<std::size_t>(y) * p.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(p.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Assigned only once everything has succeeded, which keeps out unchanged on every failure
    // above.
    out = std::move(p);
    return true;
}

}  // namespace sluice
