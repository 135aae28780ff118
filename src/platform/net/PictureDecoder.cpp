/*
 * Checks a picture in memory by its own header bytes and then lets SDL_image decode it.
 * DecodePicture goes from cheap to costly: signature by PictureFormatOf, size by PictureSize,
 * pixel limit, and only then, under gDecodeMutex, the decode and the conversion to tightly packed
 * RGBA rows. Each failure sets why and returns false, and out is assigned only at the very end.
 * The header functions touch no shared state and take no lock.
 */
#include "platform/net/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace sluice {
namespace {

// SDL_image sets up its format readers lazily, with no lock of its own.
std::mutex gDecodeMutex;

// Big-endian, high byte first: 0x01 0x02 gives 258. The caller makes sure that at + 1 is inside b.
std::uint32_t Big16(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) << 8 |
                                      static_cast<unsigned char>(b[at + 1]));
}
std::uint32_t Big32(std::string_view b, std::size_t at) {
    return Big16(b, at) << 16 | Big16(b, at + 2);
}

}  // namespace

PictureFormat PictureFormatOf(std::string_view b) {
    if (b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n") return PictureFormat::Png;
    if (b.size() >= 3 && b.substr(0, 3) == "\xFF\xD8\xFF") return PictureFormat::Jpeg;
    return PictureFormat::Other;
}

std::optional<std::pair<long long, long long>> PictureSize(std::string_view b) {
    const PictureFormat format = PictureFormatOf(b);
    // PNG: the IHDR chunk comes first.
    if (format == PictureFormat::Png) {
        // After the 8 signature bytes come a 4-byte length and the type at 12; width is at 16 and
        // height at 20, so 24 bytes are needed.
        if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
        return std::pair<long long, long long>{Big32(b, 16), Big32(b, 20)};
    }
    // JPEG: the first start-of-frame segment (SOF0..SOF15 but DHT, JPG and DAC).
    if (format == PictureFormat::Jpeg) {
        // Starts past the two-byte FF D8 marker; each turn needs a marker and its length, four
        // bytes.
        std::size_t at = 2;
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
                // The frame holds the height at offset 5 and the width at 7, so they are swapped
                // to give width first.
                if (at + 9 > b.size()) return std::nullopt;
                return std::pair<long long, long long>{Big16(b, at + 7), Big16(b, at + 5)};
            }
            if (marker == 0xDA || length < 2) return std::nullopt;  // image data before a frame
            // The length counts its own two bytes but not the marker's two: a segment at 2 with
            // length 16 ends at 20.
            at += 2 + length;
        }
    }
    return std::nullopt;
}

void EndDecodingOnThisThread() {
    SDL_TLSCleanup();
}

bool DecodePicture(std::string_view bytes, long maxPixels, Picture& out, std::string& why) {
    if (bytes.empty()) {
        why = "empty body";
        return false;
    }
    // Only the formats the game's pictures use, and only with a size read from the header
    // before any decode, so a small file cannot claim a huge picture's memory.
    const PictureFormat format = PictureFormatOf(bytes);
    if (format == PictureFormat::Other) {
        why = "not a PNG or JPEG picture";
        return false;
    }
    const auto size = PictureSize(bytes);
    if (!size) {
        why = "picture header without a size";
        return false;
    }
    if (size->first <= 0 || size->second <= 0) {
        why = "picture of no pixels";
        return false;
    }
    // Divided rather than multiplied: two 32-bit sides overflow a 64-bit product.
    if (size->first > maxPixels || size->second > maxPixels / size->first) {
        why = "picture of " + std::to_string(size->first) + "x" + std::to_string(size->second) +
              " pixels is too big";
        return false;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        why = "picture body too big";
        return false;
    }
    std::lock_guard<std::mutex> lock(gDecodeMutex);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = nullptr;
    if (rw) {
        loaded = format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        // The format-specific loaders leave the stream open, so it is closed here on success and
        // failure alike.
        SDL_RWclose(rw);
    }
    if (!loaded) {
        why = std::string("not a picture: ") + IMG_GetError();
        return false;
    }
    // The decoder's own size is tested as well, since the header was read by separate code and the
    // two could differ.
    if (static_cast<long long>(loaded->w) * loaded->h > maxPixels) {
        why = "picture of " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) +
              " pixels is too big";
        SDL_FreeSurface(loaded);
        return false;
    }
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
    // Copied row by row because pitch, the surface's bytes per row, can exceed width * 4.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(&p.rgba[static_cast<std::size_t>(y) * p.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(p.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out = std::move(p);
    return true;
}

}  // namespace sluice
