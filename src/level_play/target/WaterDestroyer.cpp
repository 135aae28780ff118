/*
 * Takes fresh and counted water out of the level on a trigger overlap or a solid contact, and
 * leaves objects on other layers alone.
 */
#include "level_play/target/WaterDestroyer.h"

#include "level_play/session/GameManager.h"
#include "level_play/session/LevelPages.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Renderers.h"

namespace game {

namespace {
bool IsWater(const sluice::SceneObject& o) {
    return o.layer == game::Layers::kFreshWater || o.layer == game::Layers::kCountedWater;
}
}  // namespace

void WaterDestroyer::OnTriggerEntered(sluice::Shape& other) {
    if (sluice::SceneObject* o = other.sceneObject(); o && IsWater(*o)) Consume(*o, false);
}

void WaterDestroyer::OnCollisionBegan(const sluice::Contact& collision) {
    if (sluice::SceneObject* o = collision.sceneObject; o && IsWater(*o)) Consume(*o, true);
}

void WaterDestroyer::Consume(sluice::SceneObject& drop, bool fromCollision) {
    const sluice::Vec3 at = drop.transform().position();
    sluice::Destroy(&drop);
    const int r = sluice::Random::Between(0, 10);
    // The drop is already gone here, so a low draw or a missing session costs only the effect. At
    // 8, only a draw of 9 gets past.
    if (r <= particlePriority) return;
    game::GameManager* session = game::GameManager::Instance;
    if (!session) return;
    // Acid needs a solid contact: a drop caught by the trigger gets the water effect whatever the
    // type.
    const bool acid = fromCollision && _contactType == ContractType::acid;
    sluice::ParticleEffect* effect =
        acid ? session->lavaWaterContactEffect.Get() : session->waterContactEffect.Get();
    if (effect) sluice::Engine::Current().Clone(*effect->sceneObject(), at, 0, nullptr);
}

}  // namespace game
