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
class Graphic;
class UiRect;
class SpriteView;
class WorldText;

Tween DOMove(Transform& t, Vec3 to, float duration);
Tween DOLocalMove(Transform& t, Vec3 to, float duration);
Tween DOScale(Transform& t, Vec3 to, float duration);
Tween DOScale(Transform& t, float to, float duration);
Tween DORotate(Transform& t, float toDegrees, float duration);  // local rotation
Tween DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

// From a start value back to the current one (the start is written at once).
Tween DOMoveFrom(Transform& t, Vec3 from, float duration);
Tween DOLocalMoveFrom(Transform& t, Vec3 from, float duration);
Tween DOScaleFrom(Transform& t, Vec3 from, float duration);

// Alpha of an Image, Text or RawImage; of a sprite or world text.
Tween DOFade(Graphic& g, float alpha, float duration);
Tween DOFade(SpriteView& s, float alpha, float duration);
Tween DOFade(WorldText& t, float alpha, float duration);
Tween DOColor(SpriteView& s, Color to, float duration);

Tween DOAnchorPos(UiRect& rt, Vec2 to, float duration);
Tween DOAnchorPosFrom(UiRect& rt, Vec2 from, float duration);

// Counts from one number to another into receiver, ended with owner.
Tween ValueTo(Component& owner, float from, float to, float duration,
              std::function<void(float)> receiver);

}  // namespace sluice
