#pragma once
// Decodes an encoded picture (PNG, JPEG, ... whatever SDL_image reads) held in memory into
// the renderer's RGBA Picture. Needs no display.
#include <string>
#include <string_view>

#include "platform/render/ProceduralArt.h"

namespace sluice {

// False (out untouched, why set) when the bytes are not a picture or it has more than
// maxPixels pixels.
bool DecodePicture(std::string_view bytes, long maxPixels, Picture& out, std::string& why);

}  // namespace sluice
