#pragma once
// Registers the level-play components a level map may carry, with every designer field.
namespace sluice {
class ComponentRegistry;
}

void RegisterLevelPlayComponents(sluice::ComponentRegistry& registry);
