/*
 * Destroys whatever object collides and replays one shared effect there; the position is read
 * before Destroy, and with no effect assigned only the removal happens.
 */
#include "level_play/target/ParticleDestroyer.h"

#include "platform/core/Engine.h"

namespace game {

void ParticleDestroyer::OnCollisionBegan(const sluice::Contact& collision) {
    sluice::SceneObject* o = collision.sceneObject;
    if (!o) return;
    const sluice::Vec3 at = o->transform().position();
    sluice::Destroy(o);
    if (sluice::ParticleEffect* fx = particleDestroyer.Get()) {
        fx->transform().SetPosition(at);
        fx->Play();
    }
}

}  // namespace game
