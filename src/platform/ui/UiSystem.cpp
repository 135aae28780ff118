/*
 * Turns the engine's pointer state into button presses and clicks. Each query lists the pointer
 * targets of the enabled canvases from bottom to top, converts the screen point to reference
 * pixels and walks the list backwards, so the first hit is the top-most widget. EveryFrame
 * remembers the button found at pointer down and compares it with the one found at pointer up. A
 * static instance pointer is paired with its engine, so a system left from another engine is not
 * handed out.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace sluice {
namespace {

// Pointer targets in draw order: the last one that contains a point is on top.
void CollectTargets(SceneObject& o, std::vector<Drawable*>& out, bool root) {
    // An inactive or destroyed object takes its whole subtree out of the list.
    if (!o.activeInTree() || o.IsDestroyed()) return;
    if (!root && o.Get<Canvas>()) return;  // a nested canvas sorts on its own
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Drawable*>(c.get());
            g && g->catchesPointer && g->IsActiveAndEnabled())
            out.push_back(g);
    // Children come after their parent's own targets, so a child covers its parent and a later
    // sibling covers an earlier one.
    for (const auto& child : o.children()) CollectTargets(*child, out, false);
}

std::vector<Drawable*> TargetsInOrder() {
    Engine& e = Engine::Current();
    std::vector<Canvas*> canvases;
    for (Canvas* c : e.FindAll<Canvas>())
        if (c->IsActiveAndEnabled()) canvases.push_back(c);
    // The sort is stable: canvases with equal drawOrder keep the order FindAll gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->drawOrder < b->drawOrder; });
    std::vector<Drawable*> out;
    for (Canvas* c : canvases) CollectTargets(*c->sceneObject(), out, true);
    return out;
}

// Each axis scales on its own: on a 540x960 screen, point (270, 240) becomes (540, 480).
Vec2 ScreenToCanvas(Vec2 screen) {
    const Engine& e = Engine::Current();
    return {screen.x / static_cast<float>(e.screenWidth()) * kReferenceWidth,
            screen.y / static_cast<float>(e.screenHeight()) * kReferenceHeight};
}

}  // namespace

UiSystem& UiSystem::Ensure() {
    Engine& e = Engine::Current();
    if (instance_ && engine_ == &e) return *instance_;
    SceneObject* o = e.CreateObject("UiSystem");
    e.KeepAcrossSceneLoads(o);
    auto* ui = o->Add<UiSystem>();
    instance_ = ui;  // also set when OnCreated is deferred by a scene under construction
    engine_ = &e;
    return *ui;
}

UiSystem* UiSystem::Instance() {
    return engine_ == Engine::TryCurrent() ? instance_ : nullptr;
}

// Adopts this object only when the current engine has no instance yet; Ensure may have recorded it
// already.
void UiSystem::OnCreated() {
    if (!instance_ || engine_ != &Engine::Current()) {
        instance_ = this;
        engine_ = &Engine::Current();
    }
}

void UiSystem::OnDestroyed() {
    // engine_ stays set; the null instance_ alone makes the next Ensure build a new system.
    if (instance_ == this) instance_ = nullptr;
}

namespace {
// Whether a clipping parent hides the object at canvas point p.
bool ClippedAway(const SceneObject& o, Vec2 p) {
    // The walk starts at the parent, so an object's own clipsChildren does not hide the object
    // itself.
    for (const SceneObject* a = o.parent(); a; a = a->parent())
        if (const auto* rt = a->Get<UiRect>();
            rt && rt->clipsChildren && !rt->CanvasRect().Contains(p))
            return true;
    return false;
}
}  // namespace

Drawable* UiSystem::RaycastTop(Vec2 screen) {
    if (!Engine::TryCurrent()) return nullptr;
    const Vec2 p = ScreenToCanvas(screen);
    const std::vector<Drawable*> targets = TargetsInOrder();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        auto* rt = (*it)->sceneObject()->Get<UiRect>();
        if (!rt) continue;
        // A widget scaled to nothing (its own scale or a parent's) takes no press.
        const UiRect::Rect r = rt->CanvasRect();
        if (r.w != 0 && r.h != 0 && r.Contains(p) && !ClippedAway(*(*it)->sceneObject(), p))
            return *it;
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(Vec2 screen) {
    Drawable* top = RaycastTop(screen);
    if (!top) return nullptr;
    Button* b = top->sceneObject()->GetInParent<Button>();
    // Null here does not fall through to a button underneath: the top target still blocks the
    // press.
    if (!b || !b->interactable || !b->IsActiveAndEnabled()) return nullptr;
    return b;
}

bool UiSystem::IsPointerOverUi() {
    Engine* e = Engine::TryCurrent();
    return e && RaycastTop(e->input().pointerPosition) != nullptr;
}

void UiSystem::EveryFrame() {
    const InputState& in = Engine::Current().input();
    if (in.pointerDown) {
        if (Button* old = pressed_.Get()) old->pressed_ = false;
        pressed_ = ButtonAt(in.pointerPosition);
        if (Button* b = pressed_.Get()) b->pressed_ = true;
    }
    if (in.pointerUp) {
        // Press and release in one frame both run, so a quick tap clicks. pressed_ is cleared
        // before Click, whose actions may run arbitrary code.
        Button* b = pressed_.Get();
        pressed_ = nullptr;
        if (!b) return;
        b->pressed_ = false;
        // Looking up the button again drops the click if it was covered, disabled or left since
        // the press.
        if (ButtonAt(in.pointerPosition) == b) b->Click();
    }
}

}  // namespace sluice
