#pragma once
// The engine's own components that level maps may name as a class (texts and effects).
namespace sluice {
class ComponentRegistry;
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace sluice
