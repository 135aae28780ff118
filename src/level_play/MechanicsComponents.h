#pragma once
// Registers the pins, the pipe, the props, the hints and the level timer for level maps.
//
// Arrays of objects are not map properties: a PinPathMover's path points are its own
// children in order (the moved object skipped), and a HelpHandler's hints are its children.
namespace sluice {
class ComponentRegistry;
}  // namespace sluice

namespace game {

void RegisterMechanicsComponents(sluice::ComponentRegistry& registry);

}  // namespace game
