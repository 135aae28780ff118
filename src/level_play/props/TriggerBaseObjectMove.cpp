/*
 * Runs a single linear tween to the position pnt has when StartMove is called, so moving pnt later
 * does not change the target; without pnt nothing happens.
 */
#include "level_play/props/TriggerBaseObjectMove.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"

using namespace sluice;

namespace game {

void TriggerBaseObjectMove::StartMove() {
    if (!pnt) return;
    Transform* t = &transform();
    Engine::Current()
        .tweens()
        .To(
            t, [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); },
            pnt->transform().position(), duration)
        .EaseWith(Ease::Linear)
        .StartAfter(delay);
}

}  // namespace game
