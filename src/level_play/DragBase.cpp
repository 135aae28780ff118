/*
 * Puts bounceNess on the collider as a fresh physics material at start.
 */
#include "level_play/DragBase.h"

void DragBase::Start() {
    if (!_collider) return;
    sluice::PhysicsMaterial2D m;
    m.bounciness = bounceNess;
    _collider->SetMaterial(m);
}
