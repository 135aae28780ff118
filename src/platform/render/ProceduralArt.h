#pragma once
// The game's pictures, drawn in code at start-up: no art files. Most are white or grey so a
// sprite's colour tints them; coins, keys, chests and fish carry their own colours.
// docs/art.md lists the names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace sluice {

// The colour of "water" drawn with a white sprite colour (its core; the rim is a little deeper).
constexpr Color kWaterColor{0.3f, 0.62f, 1.0f, 1};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, straight (not premultiplied) alpha
    // Nine-slice borders in picture pixels (0: stretched whole).
    int left = 0, right = 0, top = 0, bottom = 0;
    bool NineSlice() const { return left || right || top || bottom; }
    std::uint8_t Alpha(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }
};

// Every name MakePicture knows.
const std::vector<std::string>& PictureNames();
// Draws the named picture; false (and out untouched) for an unknown name.
bool MakePicture(std::string_view name, Picture& out);

}  // namespace sluice
