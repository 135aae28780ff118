/*
 * Gives the collider a material with bounceNess before the first frame.
 */
#include "level_play/props/DragBase.h"

namespace game {

void DragBase::BeforeFirstFrame() {
    if (!_collider) return;
    sluice::SurfaceMaterial m;
    m.bounciness = bounceNess;
    _collider->SetMaterial(m);
}

}  // namespace game
