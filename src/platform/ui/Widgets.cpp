/*
 * Computes where widgets lie on the reference canvas and runs button actions. Place walks up the
 * parents and returns an unscaled rectangle with a scale and offset; the public rectangle, scale
 * and centre queries are all derived from that result. Nothing is cached, so a changed anchor,
 * size or scale counts at the next query.
 */
#include "platform/ui/Widgets.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace sluice {

void Canvas::OnBecameActive() {
    UiSystem::Ensure();
}

UiRect::Placement UiRect::Place() const {
    Placement parent{{0, 0, kReferenceWidth, kReferenceHeight}, {1, 1}, {0, 0}};
    SceneObject* p = sceneObject()->parent();
    // A parent that holds a Canvas, or has no UiRect, counts as the full reference rectangle at
    // scale 1.
    if (p && !p->Get<Canvas>())
        if (auto* prt = p->Get<UiRect>()) parent = prt->Place();
    const Rect& pr = parent.local;
    const float minX = pr.x + pr.w * anchorLow.x;
    const float maxX = pr.x + pr.w * anchorHigh.x;
    const float minY = pr.y + pr.h * anchorLow.y;
    const float maxY = pr.y + pr.h * anchorHigh.y;
    // size is added to the anchor box: with anchors 0 and 1 in a 1080 wide parent, size.x = -100
    // gives a width of 980.
    const float w = maxX - minX + size.x;
    const float h = maxY - minY + size.y;
    // The anchor reference point is where the pivot sits inside the anchor box.
    const float refX = minX + (maxX - minX) * pivot.x + anchorOffset.x;
    const float refY = minY + (maxY - minY) * pivot.y + anchorOffset.y;
    // This object scales about its pivot point, inside its parent's frame.
    const Vec3 s = sceneObject()->transform().localScale();
    Placement out;
    out.local = {refX - w * pivot.x, refY - h * pivot.y, w, h};
    out.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // The offset keeps the pivot point fixed: with an unscaled parent, refX = 540 and s.x = 0.5 it
    // is 270, and 540 * 0.5 + 270 is 540 again.
    out.offset = {parent.scale.x * (refX - s.x * refX) + parent.offset.x,
                  parent.scale.y * (refY - s.y * refY) + parent.offset.y};
    return out;
}

UiRect::Rect UiRect::CanvasRect() const {
    const Placement p = Place();
    return {p.local.x * p.scale.x + p.offset.x, p.local.y * p.scale.y + p.offset.y,
            p.local.w * p.scale.x, p.local.h * p.scale.y};
}

Vec2 UiRect::CanvasScale() const {
    return Place().scale;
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
    if (!interactable) return;
    auto actions = clickActions;  // an action may rewire the button
    // Copied for the same reason; the named actions run after all the plain ones.
    auto named = namedClickActions;
    for (auto& f : actions) f();
    for (auto& a : named) {
        Component* c = a.target.Get();
        // A binding whose target no longer resolves is skipped without a log line.
        if (!c) continue;
        if (!c->CallAction(a.operation))
            Log::Error("button ", name(), ": its binding \"", a.operation, "\" did not run");
    }
}

}  // namespace sluice
