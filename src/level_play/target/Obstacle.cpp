/*
 * Moves a colliding object from the fresh-water layer to the counted one; objects on other layers
 * stay as they are.
 */
#include "level_play/target/Obstacle.h"

#include "level_play/session/LevelPages.h"
#include "platform/core/SceneObject.h"

namespace game {

void Obstacle::OnCollisionBegan(const sluice::Contact& collision) {
    if (sluice::SceneObject* o = collision.sceneObject; o && o->layer == game::Layers::kFreshWater)
        o->SetLayer(game::Layers::kCountedWater);
}

}  // namespace game
