#include "level_play/props/DragBase.h"

void DragBase::BeforeFirstFrame() {
    if (!_collider) return;
    sluice::SurfaceMaterial m;
    m.bounciness = bounceNess;
    _collider->SetMaterial(m);
}
