#include "platform/net/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace sluice {

bool DecodePicture(std::string_view bytes, long maxPixels, Picture& out, std::string& why) {
    if (bytes.empty()) {
        why = "empty body";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        why = std::string("not a picture: ") + IMG_GetError();
        return false;
    }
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
