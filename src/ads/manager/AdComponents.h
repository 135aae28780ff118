#pragma once
// Registers the named operations of the ad manager and the ad configuration loader (buttons,
// delayed calls and sequences started by name reach them); the first scene adds them.
namespace sluice {
class ComponentRegistry;
}  // namespace sluice

namespace game {

void RegisterAdComponents(sluice::ComponentRegistry& registry);

}  // namespace game
