/*
 * Destroys whatever collides with it and plays one shared effect there.
 */
#include "level_play/ParticleDestroyer.h"

#include "platform/core/Engine.h"

void ParticleDestroyer::OnCollisionEnter2D(const sluice::Collision2D& collision) {
    sluice::GameObject* o = collision.gameObject;
    if (!o) return;
    // Read before Destroy, because the effect needs the position afterwards.
    const sluice::Vec3 at = o->transform().position();
    sluice::Destroy(o);
    if (sluice::ParticleEffect* fx = particleDestroyer.Get()) {
        fx->transform().SetPosition(at);
        fx->Play();
    }
}
