/*
 * Decides whether a map that was read correctly can be played as a level. The level's own needs
 * are checked first, then the scene builder's findings are added. Checking goes on after a fault,
 * so the author of a map sees them all at once.
 */
#include "game/LevelMapCheck.h"

#include <string>

#include "platform/scene/TiledSceneBuilder.h"

namespace game {

namespace {

// Searches depth first through the children, so a cannon or target counts however deeply it is
// nested in groups.
bool HasClass(const std::vector<sluice::TiledNode>& nodes, const std::string& cls) {
    for (const sluice::TiledNode& n : nodes)
        if (n.className == cls || HasClass(n.children, cls)) return true;
    return false;
}

}  // namespace

std::vector<sluice::TiledError> CheckLevelMap(const sluice::TiledMap& map,
                                              const sluice::ComponentRegistry& registry) {
    std::vector<sluice::TiledError> faults;
    auto fault = [&](const std::string& what) {
        faults.push_back(sluice::TiledError{map.file, "map", "", what});
    };
    if (map.className != "LevelInfo")
        fault(map.className.empty()
                  ? "has no level settings: give the map the class LevelInfo (in Tiled 1.8, "
                    "which has no map classes, a LevelInfo property such as levelBgColor)"
                  : "has the class \"" + map.className + "\"; a level map's class is LevelInfo");
    if (!HasClass(map.layers, "WaterCreator")) fault("has no cannon (a WaterCreator)");
    if (!HasClass(map.layers, "WaterTrigger")) fault("has no target (a WaterTrigger)");
    // These faults already have the reader's error form and are moved over unchanged.
    for (sluice::TiledError& e : sluice::CheckMapBuild(map, registry))
        faults.push_back(std::move(e));
    return faults;
}

}  // namespace game
