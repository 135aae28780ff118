/*
 * Tracks the active cameras and converts points between world, viewport and screen space. A camera
 * enters the shared list on activation and leaves it on deactivation, and Current searches that
 * list for the main one. The screen conversions go through the viewport ones, so the view's size
 * and position enter the maths in just two places.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"

namespace sluice {
namespace {
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::OnBecameActive() {
    cameras().push_back(this);
    // Pointer presses on shapes go through the main camera.
    Engine::Current().SetScreenToWorld([](Vec2 screen) -> std::optional<Vec2> {
        const Camera* cam = Camera::Current();
        if (!cam) return std::nullopt;
        return cam->ScreenToWorld({screen.x, screen.y, 0}).xy();
    });
}
void Camera::OnBecameInactive() {
    auto& l = cameras();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Camera* Camera::Current() {
    Camera* best = nullptr;
    for (Camera* c : cameras())
        if (!best || c->depth < best->depth) best = c;
    return best;
}

float Camera::aspect() const {
    const Engine& e = Engine::Current();
    return static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight());
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Vec3 c = transform().position();
    // With halfHeight 9.6 and the camera at y 0, world y 4.8 gives 4.8 / 19.2 + 0.5 = 0.75.
    return {(world.x - c.x) / (2 * halfWidth()) + 0.5f, (world.y - c.y) / (2 * halfHeight) + 0.5f,
            world.z - c.z};
}

Vec3 Camera::ViewportToWorld(Vec3 v) const {
    const Vec3 c = transform().position();
    return {c.x + (v.x - 0.5f) * 2 * halfWidth(), c.y + (v.y - 0.5f) * 2 * halfHeight, c.z + v.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    const Engine& e = Engine::Current();
    const Vec3 v = WorldToViewport(world);
    return {v.x * static_cast<float>(e.screenWidth()), v.y * static_cast<float>(e.screenHeight()),
            v.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    const Engine& e = Engine::Current();
    return ViewportToWorld({screen.x / static_cast<float>(e.screenWidth()),
                            screen.y / static_cast<float>(e.screenHeight()), screen.z});
}

}  // namespace sluice
