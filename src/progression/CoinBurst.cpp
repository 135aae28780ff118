/*
 * Clones the coin template once per coin and gives each copy its whole course at once: a scattered
 * start, a growing entrance, a delayed flight, a fade, a sound and a timed destruction. Nothing is
 * tracked afterwards, so lifetime must outlast the other delays. With the defaults the last flight
 * ends by 0.8 + 0.5 + 1 = 2.3 s, before the 3 s lifetime.
 */
#include "progression/CoinBurst.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/ui/Widgets.h"

namespace game::progression {

namespace {
// The anchored position that puts rt's centre over target's centre.
sluice::Vec2 OffsetOver(const sluice::UiRect& rt, const sluice::UiRect& target) {
    // Shifts the offset by the gap between the centres: at offset 10, with centres at 250 and 300,
    // the result is 60.
    return rt.anchorOffset + (target.CanvasRect().Center() - rt.CanvasRect().Center());
}
}  // namespace

void CoinBurst::Play(sluice::SceneObject* coinTemplate, sluice::SceneObject* from,
                     sluice::SceneObject* to, bool audible) const {
    if (!coinTemplate) return;
    sluice::UiRect* fromRect = from ? from->Get<sluice::UiRect>() : nullptr;
    sluice::UiRect* toRect = to ? to->Get<sluice::UiRect>() : nullptr;
    for (int k = 0; k < coins; ++k) {
        sluice::SceneObject* coin = sluice::Clone(*coinTemplate, coinTemplate->parent());
        coin->Activate(true);
        auto* rt = coin->Get<sluice::UiRect>();
        const sluice::Vec3 scatter = sluice::Random::InUnitBall() * spread;
        if (rt)
            rt->anchorOffset =
                (fromRect ? OffsetOver(*rt, *fromRect) : rt->anchorOffset) + scatter.xy();
        sluice::ScaleFrom(coin->transform(), sluice::Vec3{0, 0, 0},
                          sluice::Random::Between(0.25f, 0.6f));
        const float moveAfter = sluice::Random::Between(0.4f, 0.8f) + moveExtraDelay;
        // The destination is computed now, not when the delay ends, so a target that moves later
        // is not followed.
        if (rt && toRect)
            sluice::SlideTo(*rt, OffsetOver(*rt, *toRect), 1)
                .StartAfter(moveAfter)
                .EaseWith(sluice::Ease::InBack);
        if (auto* img = coin->Get<sluice::Image>())
            sluice::FadeTo(*img, 0, 1).StartAfter(fadeDelay);
        // Sounds are staggered by copy index, so they do not all start together.
        if (audible && soundDelay >= 0)
            if (auto* source = coin->Get<sluice::SoundPlayer>())
                source->PlayAfter(soundDelay + soundStep * static_cast<float>(k));
        sluice::Destroy(coin, lifetime);
    }
}

}  // namespace game::progression
