/*
 * Moves a fresh particle to the exit on trigger entry and then sets its velocity according to
 * type. The layer stays fresh, so the same particle can go through another teleport.
 */
#include "level_play/props/Teleport.h"

#include "level_play/session/LevelPages.h"
#include "platform/core/Random.h"

using namespace sluice;

namespace game {

namespace {
constexpr int kFreshWaterLayer = game::Layers::kFreshWater;
}

void Teleport::OnTriggerEntered(Shape& other) {
    SceneObject* particle = other.sceneObject();
    if (!wayOut || particle->layer != kFreshWaterLayer) return;
    const Transform& exit = wayOut->transform();
    particle->transform().SetPosition(exit.position());
    Body* body = other.attachedBody();
    if (!body) return;
    const Vec3 right = exit.right() * static_cast<float>(velocityMultiply);
    // With velocityMultiply 5, type 1 leaves at 5 along the exit's right axis and up to 2 to
    // either side; type 2 narrows the spread to 1.
    if (type == 1) {
        body->SetVelocity((right + exit.up() * Random::Between(-2.0f, 2.0f)).xy());
    } else if (type == 2) {
        body->SetVelocity((right + exit.up() * Random::Between(-1.0f, 1.0f)).xy());
    } else {
        const Vec2 v = body->velocity();
        const Vec3 f = exit.forward();
        body->SetVelocity({f.x * v.x, f.y * v.y});
    }
}

}  // namespace game
