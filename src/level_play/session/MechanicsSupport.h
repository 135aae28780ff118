#pragma once
// Small helpers shared by the pins, the pipe and the props: the pointer in the world, a
// point query under it, and the vector steps the movers use.
#include <cmath>

#include "platform/Math.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game::mechanics {

// The pointer's world position through the main camera; false without a camera.
inline bool PointerWorld(sluice::Vec3& out) {
    const sluice::Camera* cam = sluice::Camera::Current();
    if (!cam) return false;
    const sluice::Vec2 p = sluice::Input::pointerPosition();
    out = cam->ScreenToWorld({p.x, p.y, 0});
    return true;
}

// The pointer in pixels of the 1080x1920 reference canvas (y up), so that a drag moves a
// prop as far in a window as on the phone.
inline sluice::Vec2 PointerOnCanvas() {
    return sluice::ScreenToReference(sluice::Input::pointerPosition());
}

// The object whose collider lies under the pointer, or null.
inline sluice::SceneObject* ObjectUnderPointer() {
    sluice::Vec3 w;
    if (!PointerWorld(w)) return nullptr;
    sluice::Shape* hit = sluice::Physics::QueryPoint(w.xy());
    return hit ? hit->sceneObject() : nullptr;
}

// Whether a collider of the object (or of its children) holds the world point.
inline bool ShapesHold(const sluice::SceneObject& object, sluice::Vec2 world) {
    for (const sluice::Shape* hit : sluice::Physics::OverlapPointAll(world))
        for (const sluice::SceneObject* o = hit->sceneObject(); o; o = o->parent())
            if (o == &object) return true;
    return false;
}

inline float Distance(sluice::Vec3 a, sluice::Vec3 b) {
    return (a - b).Length();
}

// Unit vector, or zero for a zero vector.
inline sluice::Vec3 Normalized(sluice::Vec3 v) {
    const float len = v.Length();
    return len > 1e-5f ? v / len : sluice::Vec3::Zero();
}

// Moves from current toward target by at most maxStep, landing exactly on it.
inline sluice::Vec3 MoveTowards(sluice::Vec3 current, sluice::Vec3 target, float maxStep) {
    const sluice::Vec3 d = target - current;
    const float len = d.Length();
    if (len <= maxStep || len == 0) return target;
    return current + d / len * maxStep;
}

// Interpolates between two angles in degrees along the shorter way round.
inline float LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * t;
}

}  // namespace game::mechanics
