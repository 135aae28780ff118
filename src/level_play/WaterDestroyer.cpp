/*
 * Removes water drops that touch it and sometimes leaves a contact effect in their place. Trigger
 * and collision contacts both pass the layer test, then meet in Consume.
 */
#include "level_play/WaterDestroyer.h"

#include "level_play/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Renderers.h"

namespace {
bool IsWater(const sluice::GameObject& o) { return o.layer == 9 || o.layer == 11; }
}  // namespace

void WaterDestroyer::OnTriggerEnter2D(sluice::Collider2D& other) {
    if (sluice::GameObject* o = other.gameObject(); o && IsWater(*o)) Consume(*o, false);
}

void WaterDestroyer::OnCollisionEnter2D(const sluice::Collision2D& collision) {
    if (sluice::GameObject* o = collision.gameObject; o && IsWater(*o)) Consume(*o, true);
}

void WaterDestroyer::Consume(sluice::GameObject& drop, bool fromCollision) {
    const sluice::Vec3 at = drop.transform().position();
    sluice::Destroy(&drop);
    const int r = sluice::Random::Range(0, 10);
    // The drop is already gone here; only the effect depends on the draw. With particlePriority 3,
    // draws of 0 to 3 show nothing and 4 or more show an effect.
    if (r <= particlePriority) return;
    BaseGame::GameManager* session = BaseGame::GameManager::Instance;
    if (!session) return;
    // A trigger contact uses the plain water effect even when _contactType is acid.
    const bool acid = fromCollision && _contactType == ContractType::acid;
    sluice::ParticleEffect* effect = acid ? session->lavaWaterContactEffect.Get() : session->waterContactEffect.Get();
    if (effect) sluice::Engine::Current().Instantiate(*effect->gameObject(), at, 0, nullptr);
}
