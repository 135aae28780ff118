#pragma once
// Registers the house-ad classes' named operations (buttons, delayed calls, the plug-in's
// messages).
namespace sluice {
class ComponentRegistry;
}
void RegisterHouseAdsComponents(sluice::ComponentRegistry& registry);
