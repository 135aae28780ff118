/*
 * Runs one of two tweens, chosen once at the start. The x-only mode is a single endless yoyo
 * tween, while the point mode chains one-shot legs, each starting the opposite one when it
 * finishes. Only the legs use delay.
 */
#include "level_play/props/PingPongMove.h"

#include "platform/core/Engine.h"

using namespace sluice;

namespace game {

void PingPongMove::BeforeFirstFrame() {
    if (withinPoints) {
        StartMove();
        return;
    }
    Transform* t = &transform();
    Engine::Current()
        .tweens()
        .To(
            t, [t] { return t->position().x; },
            [t](float x) {
                // The position is read afresh on each update so that other changes to y and z
                // survive.
                Vec3 p = t->position();
                p.x = x;
                t->SetPosition(p);
            },
            endVal, duration)
        .EaseWith(Ease::Linear)
        .Repeat(-1, RepeatMode::Yoyo);
}

void PingPongMove::StartMove() {
    Leg(pnt2, true);
}
void PingPongMove::ReturnMove() {
    Leg(pnt1, false);
}

void PingPongMove::Leg(const Ref<SceneObject>& to, bool thenReturn) {
    // A missing point ends the chain, since no tween is left to start the next leg.
    if (!to) return;
    Transform* t = &transform();
    // The completion callback holds a Ref, so it can tell when the component is gone.
    Ref<PingPongMove> self(this);
    Engine::Current()
        .tweens()
        .To(
            t, [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); },
            to->transform().position(), duration)
        .EaseWith(Ease::Linear)
        .StartAfter(delay)
        .WhenDone([self, thenReturn] {
            if (!self) return;
            if (thenReturn)
                self->ReturnMove();
            else
                self->StartMove();
        });
}

}  // namespace game
