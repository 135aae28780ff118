/*
 * Starts the shared popup tweens and returns at once; the motion plays on afterwards. Each
 * function stops its target's old tweens first, so reopening a popup in mid-motion does not leave
 * two tweens driving one value.
 */
#include "engagement/PopupMotion.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/ui/Widgets.h"

namespace game::PopupMotion {

void SlideIn(sluice::SceneObject* panel) {
    sluice::UiRect* rect = panel ? panel->Get<sluice::UiRect>() : nullptr;
    if (!rect) return;
    sluice::Engine::Current().tweens().StopTweensOf(rect);
    // An interrupted slide leaves the panel partway; the reset restores its resting place.
    rect->anchorOffset = {0, 0};
    sluice::SlideFrom(*rect, {0, kSlideFrom}, kSlideSeconds).EaseWith(sluice::Ease::Spring);
}

void GrowIn(sluice::SceneObject* control, float seconds, float delay) {
    if (!control) return;
    sluice::Transform& t = control->transform();
    sluice::Engine::Current().tweens().StopTweensOf(&t);
    // Full size is restored first, as a stopped tween may have left the scale at, say, 0.3.
    t.SetLocalScale(sluice::Vec3::One());
    sluice::ScaleFrom(t, sluice::Vec3{0, 0, 1}, seconds)
        .StartAfter(delay)
        .EaseWith(sluice::Ease::Spring);
}

void ShrinkOut(sluice::SceneObject* control, float seconds, float delay) {
    if (!control) return;
    sluice::Transform& t = control->transform();
    sluice::Engine::Current().tweens().StopTweensOf(&t);
    // Unlike GrowIn, this starts from the control's current scale.
    sluice::ScaleTo(t, sluice::Vec3{0, 0, 1}, seconds)
        .StartAfter(delay)
        .EaseWith(sluice::Ease::InBack);
}

}  // namespace game::PopupMotion
