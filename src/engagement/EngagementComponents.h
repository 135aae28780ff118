#pragma once
// Registers the named operations of the welcome page, the engagement popups, social buttons
// and reminder notifications (buttons and delayed calls reach them by name); the scenes' data adds
// them.
namespace sluice {
class ComponentRegistry;
}  // namespace sluice

namespace game {

void RegisterEngagementComponents(sluice::ComponentRegistry& registry);

}  // namespace game
