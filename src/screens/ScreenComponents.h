#pragma once
// Registers the named operations of the screens' components (buttons and delayed calls reach
// them by name); the scenes' data adds these components, maps never do.
namespace sluice {
class ComponentRegistry;
}  // namespace sluice

namespace game {

void RegisterScreenComponents(sluice::ComponentRegistry& registry);

}  // namespace game
