/*
 * Replaces the referenced collider's surface material once, at start, with one carrying
 * bounceNess.
 */
#include "level_play/target/WaterHitObstacle.h"

namespace game {

void WaterHitObstacle::BeforeFirstFrame() {
    if (sluice::Shape* c = _collider.Get()) {
        sluice::SurfaceMaterial material;
        material.bounciness = bounceNess;
        c->SetMaterial(material);
    }
}

}  // namespace game
