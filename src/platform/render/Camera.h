#pragma once
// An orthographic 2D camera. Screen points are pixels of the engine's screen, origin
// bottom-left, y up; viewport points run 0..1 across it. halfHeight is half the
// view's height in world units (9.6 shows the 19.2-unit-tall portrait view).
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace sluice {

class Camera : public ComponentOf<Camera> {
  public:
    float halfHeight = 9.6f;
    Color backgroundColor{0.12f, 0.16f, 0.24f, 1};
    int depth = 0;  // cameras draw in increasing depth; the lowest is the main one

    void OnBecameActive() override;
    void OnBecameInactive() override;

    // The enabled camera of lowest depth, or null.
    static Camera* Current();

    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;
    float aspect() const;  // screen width / height
    float halfWidth() const { return halfHeight * aspect(); }
};

}  // namespace sluice
