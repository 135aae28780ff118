#pragma once
// The entrances the engagement popups share, on game time with a spring ease: a panel slides
// in from 1000 reference pixels above its place over 0.4 s; a control grows in from zero size
// in x and y, or shrinks out to it. Each stops the tweens already running on its target first.
namespace sluice {
class SceneObject;
}

namespace game::PopupMotion {

constexpr float kSlideFrom = 1000;
constexpr float kSlideSeconds = 0.4f;

void SlideIn(sluice::SceneObject* panel);
// Sets the scale to 1, then grows from zero size after delay.
void GrowIn(sluice::SceneObject* control, float seconds, float delay);
// Shrinks to zero size after delay with a back-in ease.
void ShrinkOut(sluice::SceneObject* control, float seconds, float delay);

}  // namespace game::PopupMotion
