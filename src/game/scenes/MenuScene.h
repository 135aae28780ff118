#pragma once
// The scene data of the menu scene "Menu"; the first scene's is in FirstScene.h.
#include "game/scenes/FirstScene.h"

namespace sluice {
class Scene;
}
namespace game {
struct GameContext;
void BuildMenuScene(sluice::Scene& scene, GameContext& context);
}  // namespace game
