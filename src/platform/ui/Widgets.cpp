/*
 * Works out where widgets lie and runs the actions of a clicked button. CanvasRect climbs the
 * parents on every call and stores nothing, so a moved or resized parent shows in the next result.
 * ScreenCenter and ScreenToReference convert between screen and reference pixels by the ratio of
 * the two sizes, separately for each axis.
 */
#include "platform/ui/Widgets.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace sluice {

void Canvas::OnBecameActive() {
    UiSystem::Ensure();
}

UiRect::Rect UiRect::CanvasRect() const {
    Rect parentRect{0, 0, kReferenceWidth, kReferenceHeight};
    SceneObject* p = sceneObject()->parent();
    // The climb ends at a canvas or at a parent without a UiRect; the whole reference canvas then
    // serves as the parent rectangle.
    if (p && !p->Get<Canvas>())
        if (auto* prt = p->Get<UiRect>()) parentRect = prt->CanvasRect();
    const float minX = parentRect.x + parentRect.w * anchorLow.x;
    const float maxX = parentRect.x + parentRect.w * anchorHigh.x;
    const float minY = parentRect.y + parentRect.h * anchorLow.y;
    const float maxY = parentRect.y + parentRect.h * anchorHigh.y;
    const Vec3 s = sceneObject()->transform().localScale();
    const float w = (maxX - minX + size.x) * s.x;
    const float h = (maxY - minY + size.y) * s.y;
    // The anchor reference point is where the pivot sits inside the anchor box.
    const float refX = minX + (maxX - minX) * pivot.x + anchorOffset.x;
    const float refY = minY + (maxY - minY) * pivot.y + anchorOffset.y;
    // Taking off the pivot's share of the scaled size keeps the pivot fixed as the scale changes.
    // A width of 976 centred on 540 with pivot 0.5 starts at 540 - 488 = 52.
    return {refX - w * pivot.x, refY - h * pivot.y, w, h};
}

Vec2 UiRect::ScreenCenter() const {
    const Engine& e = Engine::Current();
    const Vec2 c = CanvasRect().Center();
    return {c.x / kReferenceWidth * static_cast<float>(e.screenWidth()),
            c.y / kReferenceHeight * static_cast<float>(e.screenHeight())};
}

Vec2 ScreenToReference(Vec2 screen) {
    const Engine& e = Engine::Current();
    return {screen.x / static_cast<float>(e.screenWidth()) * kReferenceWidth,
            screen.y / static_cast<float>(e.screenHeight()) * kReferenceHeight};
}

void Button::Click() {
    // Tested once, so an action that disables the button does not stop the later ones. Named
    // actions run after all the plain ones.
    if (!interactable) return;
    auto actions = clickActions;  // an action may rewire the button
    auto named = namedClickActions;
    for (auto& f : actions) f();
    for (auto& a : named) {
        Component* c = a.target.Get();
        if (!c) continue;
        if (!c->CallAction(a.operation))
            Log::Error("button ", name(), ": its binding \"", a.operation, "\" did not run");
    }
}

}  // namespace sluice
