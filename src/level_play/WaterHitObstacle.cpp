/*
 * Applies its bounciness once at start; does nothing without a collider.
 */
#include "level_play/WaterHitObstacle.h"

void WaterHitObstacle::Start() {
    if (sluice::Collider2D* c = _collider.Get()) {
        sluice::PhysicsMaterial2D material;
        material.bounciness = bounceNess;
        c->SetMaterial(material);
    }
}
