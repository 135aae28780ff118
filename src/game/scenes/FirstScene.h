#pragma once
// The scene data of the first scene (build index 0): the framework's objects kept across
// scene loads (the ad manager, the configuration loader, the ad adapters' front), the loading
// overlay "LoadingPage" and the popup canvas "RCCCanvas" with the welcome page.
namespace sluice {
class Scene;
}
namespace game {
struct GameContext;
void BuildFirstScene(sluice::Scene& scene, GameContext& context);
}  // namespace game
