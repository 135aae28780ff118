#pragma once
// Decodes a PNG or JPEG picture held in memory into the renderer's RGBA Picture. Needs no
// display. Other formats are refused: the game's pictures use only these two, and each other
// decoder is another way for a small file to claim a huge picture.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/ProceduralArt.h"

namespace sluice {

// False (out untouched, why set) when the bytes are not a PNG or JPEG picture or it has more
// than maxPixels pixels. The header's size is checked before anything is decoded, so a header
// without a size, or announcing no pixels or too many, is refused. Safe to call from any thread.
bool DecodePicture(std::string_view bytes, long maxPixels, Picture& out, std::string& why);

// Frees what decoding left in the calling thread's storage (SDL keeps its error text there);
// a thread that decoded calls it before it ends.
void EndDecodingOnThisThread();

enum class PictureFormat { Png, Jpeg, Other };
// Told by the signature alone.
PictureFormat PictureFormatOf(std::string_view bytes);

// Width and height announced by a PNG or JPEG header; nothing for other formats or a header
// that cannot be read.
std::optional<std::pair<long long, long long>> PictureSize(std::string_view bytes);

}  // namespace sluice
