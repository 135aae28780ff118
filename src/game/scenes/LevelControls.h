#pragma once
// Lets a level's controls show themselves, on top of what its map draws: a grip on every
// barrel that turns, with a grab area over the whole barrel (a press on it turns the barrel
// and never pours); a lock on a cannon that cannot be aimed; a ring handle on every pin at the end
// it is pulled towards. Run once on each level root after it is built.
namespace sluice {
class Scene;
class SceneObject;
}  // namespace sluice

namespace game {

void ShowLevelControls(sluice::Scene& scene, sluice::SceneObject& levelRoot);

}  // namespace game
