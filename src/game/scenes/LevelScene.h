#pragma once
// The scene data of the level scene "MainGame_Canon_2".
namespace sluice {
class Scene;
}
namespace game {
struct GameContext;
void BuildLevelScene(sluice::Scene& scene, GameContext& context);
}  // namespace game
