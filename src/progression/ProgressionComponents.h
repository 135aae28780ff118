#pragma once
// Registers the named operations of the wallet, fish, chest and reward components (buttons
// and delayed calls reach them by name); the scenes' data adds these components.
namespace sluice {
class ComponentRegistry;
}  // namespace sluice

namespace game {

void RegisterProgressionComponents(sluice::ComponentRegistry& registry);

}  // namespace game
