/*
 * Wraps common scene, text and sound operations in null checks, so that callers such as the result
 * pages can pass unset references or absent object names and simply get no effect.
 */
#include "screens/PageTools.h"

#include <cmath>

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "screens/SoundManager.h"

namespace game::pagetools {

using sluice::Ref;
using sluice::SceneObject;

void Activate(const Ref<SceneObject>& o, bool on) {
    if (o) o->Activate(on);
}

void Activate(sluice::Component* c, bool on) {
    if (c) c->sceneObject()->Activate(on);
}

int RoundHalfEven(double v) {
    // Uses the current floating-point rounding mode, which is half-to-even by default: 75 * 1.5 =
    // 112.5 gives 112, while 53 * 1.5 = 79.5 gives 80.
    return static_cast<int>(std::nearbyint(v));
}

bool EffectsAudible() {
    return SoundManager::Instance && !SoundManager::muted;
}

void PlayOwnSound(SceneObject& o, float after) {
    if (auto* source = o.Get<sluice::SoundPlayer>()) {
        if (after > 0)
            source->PlayAfter(after);
        else
            source->Play();
    }
}

sluice::UiRect* RectOf(const Ref<SceneObject>& o) {
    return o ? o->Get<sluice::UiRect>() : nullptr;
}

sluice::Vec2 AnchoredPosOver(const sluice::UiRect& rt, const sluice::UiRect& target) {
    // Shifts the present offset by the distance between the centres: with x offset 10, own centre
    // 100 and target centre 130, the result is 40.
    return rt.anchorOffset + (target.CanvasRect().Center() - rt.CanvasRect().Center());
}

void Write(const std::vector<Ref<sluice::Text>>& fields, std::size_t i, const std::string& s) {
    // A negative int cast to size_t by a caller becomes huge and fails the bound test too.
    if (i < fields.size() && fields[i]) fields[i]->text = s;
}

void EnableCanvasOf(std::string_view objectName, bool on) {
    if (SceneObject* o = sluice::Engine::Current().Find(objectName, true))
        if (auto* canvas = o->Get<sluice::Canvas>()) canvas->SetEnabled(on);
}

void DestroyLoadingPage() {
    if (SceneObject* o = sluice::Engine::Current().Find("LoadingPage", true)) sluice::Destroy(o);
}

}  // namespace game::pagetools
