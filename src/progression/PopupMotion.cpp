/*
 * Gives popups their shared entrance and exit tweens. The three functions accept a null object,
 * and each stops the target's running tweens before starting its own, so two motions never fight
 * over one value.
 */
#include "progression/PopupMotion.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/ui/Widgets.h"

namespace game::PopupMotion {

void SlideIn(sluice::SceneObject* panel) {
    sluice::UiRect* rect = panel ? panel->Get<sluice::UiRect>() : nullptr;
    if (!rect) return;
    sluice::Engine::Current().tweens().KillTarget(rect);
    // Sets the resting place first, so a slide cut short does not leave its halfway offset behind
    // as the place to end.
    rect->anchorOffset = {0, 0};
    sluice::DOAnchorPosFrom(*rect, {0, kSlideFrom}, kSlideSeconds).SetEase(sluice::Ease::Spring);
}

void GrowIn(sluice::SceneObject* control, float seconds, float delay) {
    if (!control) return;
    sluice::Transform& t = control->transform();
    sluice::Engine::Current().tweens().KillTarget(&t);
    t.SetLocalScale(sluice::Vec3::One());
    sluice::DOScaleFrom(t, sluice::Vec3{0, 0, 1}, seconds)
        .SetDelay(delay)
        .SetEase(sluice::Ease::Spring);
}

void ShrinkOut(sluice::SceneObject* control, float seconds, float delay) {
    if (!control) return;
    sluice::Transform& t = control->transform();
    sluice::Engine::Current().tweens().KillTarget(&t);
    // There is no scale reset here, so shrinking starts from the size the control has now; depth
    // stays at 1.
    sluice::DOScale(t, sluice::Vec3{0, 0, 1}, seconds)
        .SetDelay(delay)
        .SetEase(sluice::Ease::InBack);
}

}  // namespace game::PopupMotion
