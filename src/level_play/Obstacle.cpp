/*
 * Moves drops from layer 9 to layer 11 when they hit it.
 */
#include "level_play/Obstacle.h"

#include "platform/core/GameObject.h"

void Obstacle::OnCollisionEnter2D(const sluice::Collision2D& collision) {
    if (sluice::GameObject* o = collision.gameObject; o && o->layer == 9) o->SetLayer(11);
}
