/*
 * Starts one endless yoyo tween between the scale at the first frame and endScale on all axes, an
 * absolute scale, not a factor. A button's interactable flag is read only then.
 */
#include "level_play/props/ScaleTween.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Widgets.h"

using namespace sluice;

namespace game {

void ScaleTween::BeforeFirstFrame() {
    if (const Button* b = sceneObject()->Get<Button>(); b && !b->interactable) return;
    Transform* t = &transform();
    Engine::Current()
        .tweens()
        .To(
            t, [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); },
            Vec3::One() * endScale, duration)
        .Repeat(-1, RepeatMode::Yoyo);
}

}  // namespace game
