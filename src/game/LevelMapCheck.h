#pragma once
// What a level map must hold beyond being a valid map: level settings on the map itself
// (LevelInfo), a cannon (WaterCreator) and a target (WaterTrigger), and nothing the level
// builder would refuse. A map that fails is never played.
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/tiled/TiledMap.h"

namespace game {

// Every fault, in the map reader's error form; empty when the map can be played.
std::vector<sluice::TiledError> CheckLevelMap(const sluice::TiledMap& map,
                                              const sluice::ComponentRegistry& registry);

}  // namespace game
