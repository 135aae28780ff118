#pragma once
// Pictures whose pixels change while they are shown, such as a playing video. A PictureImage's
// texture (or a sprite) names one like any other picture; the painter uploads the new pixels
// whenever the serial has moved on since its last paint. Names are process-wide; main thread
// only. A live picture hides a procedural picture or file of the same name.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/ProceduralArt.h"

namespace sluice {

struct LivePicture {
    Picture picture;
    std::uint64_t serial = 0;  // increases with every Publish under this name
};

class LivePictures {
  public:
    // Stores the pixels under the name (moved in), replacing any earlier ones.
    static void Publish(const std::string& name, Picture picture);
    // Copies width x height RGBA pixels (rows from the top) in, reusing the stored buffer.
    static void Publish(const std::string& name, int width, int height, const std::uint8_t* rgba);
    // Null when no picture has that name.
    static const LivePicture* Find(std::string_view name);
    static void Remove(std::string_view name);
    // A name no live picture has had in this process, starting with prefix.
    static std::string UniqueName(std::string_view prefix);
};

}  // namespace sluice
