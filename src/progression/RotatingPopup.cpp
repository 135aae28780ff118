/*
 * The struct only borrows its two lists and the caller's timer, so one set of methods serves
 * different popups. StoredDesign supplies the index that ShowDesign displays and advances, while
 * HideClaims and repeated Reveal calls control when the claim buttons appear. Null lists and empty
 * references are skipped.
 */
#include "progression/RotatingPopup.h"

#include "platform/core/Engine.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/settings/StoredSettings.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Widgets.h"

namespace game::progression {

namespace {
int Count(const std::vector<sluice::Ref<sluice::SceneObject>>* v) {
    return v ? static_cast<int>(v->size()) : 0;
}
}  // namespace

int RotatingPopup::StoredDesign(std::string_view key) const {
    const int stored = sluice::StoredSettings::GetInt(key, 0);
    // With three designs, a stored 3 or -1 gives 0, which covers a list that has become shorter.
    return stored >= 0 && stored < Count(designs) ? stored : 0;
}

void RotatingPopup::HideDesigns() const {
    if (!designs) return;
    for (const auto& d : *designs)
        if (d) d->Activate(false);
}

int RotatingPopup::ShowDesign(int index, std::string_view key) const {
    const int n = Count(designs);
    if (index < 0 || index >= n) index = 0;
    HideDesigns();
    if (n > 0)
        if (sluice::SceneObject* d = (*designs)[static_cast<std::size_t>(index)].Get()) {
            d->Activate(true);
            if (auto* rt = d->Get<sluice::UiRect>()) {
                sluice::Engine::Current().tweens().StopTweensOf(rt);
                sluice::SlideFrom(*rt, {rt->anchorOffset.x, kSlideFrom}, kSlideSeconds)
                    .EaseWith(sluice::Ease::Spring);
            }
        }
    // With three designs, 1 is followed by 2, and 2 by 0; an empty list stores 0.
    const int next = n > 0 && index + 1 < n ? index + 1 : 0;
    sluice::StoredSettings::SetInt(key, next);
    return next;
}

void RotatingPopup::HideClaims() const {
    if (!claims) return;
    for (const auto& c : *claims)
        if (c) {
            c->Activate(false);
            // A grow-in cut short would otherwise leave the control small.
            c->transform().SetLocalScale(sluice::Vec3::One());
        }
}

void RotatingPopup::Reveal(float& timer, float dt) const {
    timer += dt;
    if (timer < kRevealSeconds) return;
    if (claims)
        for (const auto& c : *claims) {
            // Later rounds skip claims already showing, so they do not regrow every 3 s.
            if (!c || c->activeOwn()) continue;
            c->Activate(true);
            sluice::Transform& t = c->transform();
            sluice::Engine::Current().tweens().StopTweensOf(&t);
            t.SetLocalScale(sluice::Vec3::One());
            sluice::ScaleFrom(t, sluice::Vec3{0, 0, 1}, 0.4f).EaseWith(sluice::Ease::Spring);
        }
    // Any excess is dropped: a timer at 3.1 restarts from 0, not 0.1.
    timer = 0;
}

}  // namespace game::progression
