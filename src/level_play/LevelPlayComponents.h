#pragma once
// Registers the level-play components a level map may carry, with every designer field.
namespace sluice {
class ComponentRegistry;
}  // namespace sluice

namespace game {

void RegisterLevelPlayComponents(sluice::ComponentRegistry& registry);

}  // namespace game
