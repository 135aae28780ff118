#pragma once
// Decodes an encoded picture (PNG, JPEG, ... whatever SDL_image reads) held in memory into
// the renderer's RGBA Picture. Needs no display.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/ProceduralArt.h"

namespace sluice {

// False (out untouched, why set) when the bytes are not a picture or it has more than
// maxPixels pixels. A PNG, GIF or JPEG whose header announces too many pixels is refused
// before it is decoded. Safe to call from any thread.
bool DecodePicture(std::string_view bytes, long maxPixels, Picture& out, std::string& why);

// Frees what decoding left in the calling thread's storage (SDL keeps its error text there);
// a thread that decoded calls it before it ends.
void EndDecodingOnThisThread();

// Width and height announced by a PNG, GIF or JPEG header; nothing for other formats or a
// header that cannot be read.
std::optional<std::pair<long long, long long>> PictureSize(std::string_view bytes);

}  // namespace sluice
