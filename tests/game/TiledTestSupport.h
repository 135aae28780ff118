#pragma once
// What the tests that hand the shipped maps to Debian's Tiled share: the maps by number and
// whether the run is CI's (where a missing Tiled fails instead of skipping).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tiled_test {

inline std::filesystem::path ShippedMap(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.tmj", level);
    return std::filesystem::path(SLUICE_ASSET_DIR) / "levels" / name;
}

// Levels 1 .. this one have a map.
inline int ShippedMapCount() {
    int n = 0;
    while (std::filesystem::exists(ShippedMap(n + 1))) ++n;
    return n;
}

inline bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

}  // namespace tiled_test
