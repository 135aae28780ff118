// The game's three scenes by name and build index.
#include "game/GameSetup.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace game {

// Stores one builder per scene; nothing is built here. The lambdas keep a reference to context, so
// it must outlive the engine's use of them. Each name and index must stay paired with its own
// builder.
void RegisterScenes(sluice::Engine& engine, GameContext& context) {
    engine.scenes().Register(kFirstSceneName, kFirstSceneIndex,
                             [&context](sluice::Scene& scene) { BuildFirstScene(scene, context); });
    engine.scenes().Register(kMenuSceneName, kMenuSceneIndex,
                             [&context](sluice::Scene& scene) { BuildMenuScene(scene, context); });
    engine.scenes().Register(kLevelSceneName, kLevelSceneIndex,
                             [&context](sluice::Scene& scene) { BuildLevelScene(scene, context); });
}

}  // namespace game
