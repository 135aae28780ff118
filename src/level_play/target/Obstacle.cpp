#include "level_play/target/Obstacle.h"

#include "platform/core/SceneObject.h"

void Obstacle::OnCollisionBegan(const sluice::Contact& collision) {
    if (sluice::SceneObject* o = collision.sceneObject; o && o->layer == 9) o->SetLayer(11);
}
