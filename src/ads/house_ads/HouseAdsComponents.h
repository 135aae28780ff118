#pragma once
// Registers the house-ad classes' named operations (buttons, delayed calls, the plug-in's
// messages).
namespace sluice {
class ComponentRegistry;
}  // namespace sluice

namespace game {
void RegisterHouseAdsComponents(sluice::ComponentRegistry& registry);

}  // namespace game
