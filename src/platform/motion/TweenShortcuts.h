#pragma once
// Tween shortcuts for scene objects on the running engine's TweenManager. Transform tweens are
// keyed by the Transform*, widget and renderer tweens by the component, value count-ups by
// their owner component, so destroying the object kills them.
#include <functional>

#include "platform/Math.h"
#include "platform/tween/TweenManager.h"

namespace sluice {

class Transform;
class Component;
class Drawable;
class UiRect;
class SpriteView;
class WorldText;

Tween MoveTo(Transform& t, Vec3 to, float duration);
Tween MoveLocalTo(Transform& t, Vec3 to, float duration);
Tween ScaleTo(Transform& t, Vec3 to, float duration);
Tween ScaleTo(Transform& t, float to, float duration);
Tween RotateTo(Transform& t, float toDegrees, float duration);  // local rotation
Tween PunchScale(Transform& t, Vec3 punch, float duration, int swings = 10,
                 float elasticity = 1.0f);
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int swings = 10,
                    float elasticity = 1.0f);

// From a start value back to the current one (the start is written at once).
Tween MoveFrom(Transform& t, Vec3 from, float duration);
Tween MoveLocalFrom(Transform& t, Vec3 from, float duration);
Tween ScaleFrom(Transform& t, Vec3 from, float duration);

// Alpha of an Image, Text or PictureImage; of a sprite or world text.
Tween FadeTo(Drawable& g, float alpha, float duration);
Tween FadeTo(SpriteView& s, float alpha, float duration);
Tween FadeTo(WorldText& t, float alpha, float duration);
Tween TintTo(SpriteView& s, Color to, float duration);

Tween SlideTo(UiRect& rt, Vec2 to, float duration);
Tween SlideFrom(UiRect& rt, Vec2 from, float duration);

// Counts from one number to another into receiver, ended with owner.
Tween ValueTo(Component& owner, float from, float to, float duration,
              std::function<void(float)> receiver);

}  // namespace sluice
