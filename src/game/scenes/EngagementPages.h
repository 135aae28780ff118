#pragma once
// Scene data of the engagement popups: on the first scene's popup canvas the rate and share
// prompts, the notification-reward page, the in-app review starter and the reminder series;
// on the menu's home page the rate button, the follow buttons and the exit popup.
namespace sluice {
class Scene;
class SceneObject;
}  // namespace sluice

namespace game {

class AdManager;

struct BuildSettings;

// Appends the popups to the canvas and ends it with the three objects that are not popups
// (start-up leaves the canvas's last three children out of its popup list).
void BuildEngagementPopups(sluice::Scene& s, sluice::SceneObject* popups, AdManager* ads,
                           const BuildSettings& build);
void BuildMenuEngagement(sluice::Scene& s, sluice::SceneObject* home);

}  // namespace game
