/*
 * Builds tweens for transforms, widgets and sprites by giving the engine's TweenManager a target
 * pointer plus a getter and a setter for one property. The small helpers at the top make these
 * pairs, and the public functions choose between To, From, Punch and Value. The accessors refer to
 * the object instead of copying it, so they depend on the tween being killed by its target pointer
 * before the object goes away.
 */
#include "platform/motion/TweenShortcuts.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Widgets.h"

namespace sluice {
namespace {

// Looked up again on every call, so no manager is remembered from one engine to the next; a
// current engine must exist.
TweenManager& Tweens() {
    return Engine::Current().tweens();
}
// The pointer the engine kills a component's tweens by.
const void* TargetOf(const Component& c) {
    // The conversion to Component& happens before the address is taken, so widgets and renderers
    // of different classes all give the address of their Component part, whatever their layout.
    return &c;
}

// The lambdas capture the object that t refers to, not the parameter, so they stay valid after
// this helper returns, as long as the transform lives.
auto Position(Transform& t) {
    return std::make_pair([&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); });
}
auto LocalPosition(Transform& t) {
    return std::make_pair([&t] { return t.localPosition(); },
                          [&t](Vec3 v) { t.SetLocalPosition(v); });
}
auto LocalScale(Transform& t) {
    return std::make_pair([&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); });
}
// Widened to Vec3 so offsets run through the same kind of accessors as positions; the setter drops
// z again.
auto AnchorOffset(UiRect& rt) {
    return std::make_pair([&rt] { return Vec3(rt.anchorOffset); },
                          [&rt](Vec3 v) { rt.anchorOffset = v.xy(); });
}
// Reads and writes the alpha alone, so changes made to red, green or blue while the fade runs are
// kept.
template <typename C>
Tween FadeColor(C& c, float alpha, float duration) {
    return Tweens().To(
        TargetOf(c), [&c] { return c.color.a; }, [&c](float a) { c.color.a = a; }, alpha, duration);
}

}  // namespace

Tween MoveTo(Transform& t, Vec3 to, float duration) {
    auto [get, set] = Position(t);
    return Tweens().To(&t, get, set, to, duration);
}
Tween MoveLocalTo(Transform& t, Vec3 to, float duration) {
    auto [get, set] = LocalPosition(t);
    return Tweens().To(&t, get, set, to, duration);
}
Tween ScaleTo(Transform& t, Vec3 to, float duration) {
    auto [get, set] = LocalScale(t);
    return Tweens().To(&t, get, set, to, duration);
}
Tween ScaleTo(Transform& t, float to, float duration) {
    return ScaleTo(t, Vec3{to, to, to}, duration);
}
Tween RotateTo(Transform& t, float toDegrees, float duration) {
    return Tweens().To(
        &t, [&t] { return t.localRotation(); }, [&t](float d) { t.SetLocalRotation(d); }, toDegrees,
        duration);
}
Tween PunchScale(Transform& t, Vec3 punch, float duration, int swings, float elasticity) {
    auto [get, set] = LocalScale(t);
    return Tweens().Punch(&t, get, set, punch, duration, swings, elasticity);
}
// Swings the local position, not the world one, so the object keeps following its parent during
// the punch.
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int swings, float elasticity) {
    auto [get, set] = LocalPosition(t);
    return Tweens().Punch(&t, get, set, punch, duration, swings, elasticity);
}
Tween MoveFrom(Transform& t, Vec3 from, float duration) {
    auto [get, set] = Position(t);
    return Tweens().From(&t, get, set, from, duration);
}
Tween MoveLocalFrom(Transform& t, Vec3 from, float duration) {
    auto [get, set] = LocalPosition(t);
    return Tweens().From(&t, get, set, from, duration);
}
Tween ScaleFrom(Transform& t, Vec3 from, float duration) {
    auto [get, set] = LocalScale(t);
    return Tweens().From(&t, get, set, from, duration);
}

Tween FadeTo(Drawable& g, float alpha, float duration) {
    return FadeColor(g, alpha, duration);
}
Tween FadeTo(SpriteView& s, float alpha, float duration) {
    return FadeColor(s, alpha, duration);
}
Tween FadeTo(WorldText& t, float alpha, float duration) {
    return FadeColor(t, alpha, duration);
}
// Writes the whole colour, alpha included, so a FadeTo running on the same sprite competes with it
// for the alpha.
Tween TintTo(SpriteView& s, Color to, float duration) {
    return Tweens().To(
        TargetOf(s), [&s] { return s.color; }, [&s](Color c) { s.color = c; }, to, duration);
}

Tween SlideTo(UiRect& rt, Vec2 to, float duration) {
    auto [get, set] = AnchorOffset(rt);
    return Tweens().To(TargetOf(rt), get, set, Vec3(to), duration);
}
Tween SlideFrom(UiRect& rt, Vec2 from, float duration) {
    auto [get, set] = AnchorOffset(rt);
    return Tweens().From(TargetOf(rt), get, set, Vec3(from), duration);
}

// There is no property to read here: owner serves just as the key for killing the tween, and the
// numbers go to receiver.
Tween ValueTo(Component& owner, float from, float to, float duration,
              std::function<void(float)> receiver) {
    return Tweens().Value(TargetOf(owner), from, to, duration, std::move(receiver));
}

}  // namespace sluice
