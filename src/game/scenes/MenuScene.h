#pragma once
// The scene data of the first scene (build index 0) and of the menu scene "Menu".
namespace sluice {
class Scene;
}
namespace game {
struct GameContext;
void BuildFirstScene(sluice::Scene& scene, GameContext& context);
void BuildMenuScene(sluice::Scene& scene, GameContext& context);
}  // namespace game
