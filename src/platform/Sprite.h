#pragma once
// A picture by name, shared by the world's renderers and the UI's images.
#include <string>

namespace sluice {

// The renderer draws the named picture of the procedural catalogue (docs/art.md), or a plain
// shape ("circle", "box", "rounded") when no picture has that name. Names are never paths.
struct Sprite {
    std::string name;
    bool operator==(const Sprite&) const = default;
};

}  // namespace sluice
