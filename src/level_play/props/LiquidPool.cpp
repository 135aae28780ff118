/*
 * Fills the object's box with clones of the drop in staggered rows, once, when the component
 * starts. The clones become children of the pool, and made_ counts them against the cap.
 */
#include "level_play/props/LiquidPool.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace game {

using sluice::Vec2;
using sluice::Vec3;

void LiquidPool::BeforeFirstFrame() {
    const sluice::SceneObject* original = drop.Get();
    const auto* box = sceneObject()->Get<sluice::BoxShape>();
    const auto* circle = original ? original->Get<sluice::CircleShape>() : nullptr;
    if (!box || !circle) return;
    const float radius = circle->radius * dropScale;
    // Written this way round so that NaN is refused along with zero and negatives; without a
    // positive step the rows would not advance and the loops would run on to the cap.
    if (!(radius > 0)) return;
    Vec3 position, scale;
    float rotation;
    sceneObject()->transform().GetWorld(position, rotation, scale);
    const Vec2 half{box->size.x * std::fabs(scale.x) / 2, box->size.y * std::fabs(scale.y) / 2};
    const Vec2 centre = position.xy() + box->offset;
    // Rows of drops a diameter apart, every other row shifted by a radius, from the bottom.
    const float across = 2 * radius, up = 2 * radius * 0.8660254f;
    const float z = position.z;
    for (int row = 0;; ++row) {
        const float y = centre.y - half.y + radius + up * static_cast<float>(row);
        if (y > centre.y + half.y - radius * 0.5f) break;
        for (int column = 0;; ++column) {
            const float x = centre.x - half.x + radius * static_cast<float>(1 + (row & 1)) +
                            across * static_cast<float>(column);
            // A centre may lie as close as half a radius to the edge, so the last drop can stick
            // out by half a radius: 0.05 for a radius of 0.1.
            if (x > centre.x + half.x - radius * 0.5f) break;
            if (made_ >= kMostDrops) return;
            sluice::SceneObject* copy =
                sluice::Engine::Current().Clone(*original, Vec3{x, y, z}, 0, sceneObject());
            copy->transform().SetLocalScale({dropScale, dropScale, dropScale});
            copy->Activate(true);
            if (auto* rb = copy->Get<sluice::Body>(); rb && rb->liquid) rb->SetLiquidKind(liquid);
            ++made_;
        }
    }
}

}  // namespace game
