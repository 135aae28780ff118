/*
 * Drives a belt's surface through the material of its solid shapes and shows the motion with small
 * sprites. The sign of speed is the direction for both, so Reverse only flips it and applies it
 * again. Studs are made once as children of the belt, then placed every frame from the distance
 * travelled.
 */
#include "level_play/props/Belt.h"

#include <cmath>
#include <string>

#include "level_play/session/MechanicsSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"

namespace game {

namespace {
constexpr float kStudSize = 0.1f;
}  // namespace

void Belt::OnBecameActive() {
    ApplySpeed();
}

void Belt::OnPointerPressed() {
    if (tappable) Reverse();
}

bool Belt::Grabs(sluice::Vec2 world) const {
    return tappable && mechanics::ShapesHold(*sceneObject(), world);
}

void Belt::Reverse() {
    speed = -speed;
    // The shapes hold their own speed in their material, so a changed speed has no effect on them
    // until it is applied.
    ApplySpeed();
}

void Belt::ApplySpeed() {
    for (const auto& c : sceneObject()->components())
        if (auto* shape = dynamic_cast<sluice::Shape*>(c.get()); shape && !shape->isTrigger) {
            // Starts from the shape's present material so that its other properties are kept.
            sluice::SurfaceMaterial m = shape->material;
            m.surfaceSpeed = speed;
            shape->SetMaterial(m);
        }
}

void Belt::BeforeFirstFrame() {
    const auto* box = sceneObject()->Get<sluice::BoxShape>();
    if (!box || !studs_.empty()) return;
    // Rounded down, but at least one: a box 3 units wide gets 3 / 0.4 = 7 studs.
    const int count = std::max(1, static_cast<int>(box->size.x / kStudSpacing));
    const auto* look = sceneObject()->Get<sluice::SpriteView>();
    for (int i = 0; i < count; ++i) {
        sluice::SceneObject* stud = sluice::Engine::Current().CreateObject(
            sceneObject()->name + " stud " + std::to_string(i), sceneObject());
        auto* view = stud->Add<sluice::SpriteView>();
        view->sprite.name = "dot";
        view->size = {kStudSize, kStudSize};
        view->color = {1, 1, 1, 0.55f};
        view->drawOrder = (look ? look->drawOrder : 0) + 1;
        studs_.emplace_back(stud);
    }
    PlaceStuds();
}

void Belt::EveryFrame() {
    // Studs look alike and are evenly spaced, so dropping whole spacings does not show. fmod keeps
    // the sign, so a reversed belt gives negative travel.
    travel_ = std::fmod(travel_ + speed * sluice::GameClock::frameTime(), kStudSpacing);
    PlaceStuds();
}

void Belt::PlaceStuds() {
    const auto* box = sceneObject()->Get<sluice::BoxShape>();
    if (!box) return;
    const float top = box->offset.y + box->size.y / 2 - kStudSize;
    const float span = static_cast<float>(studs_.size()) * kStudSpacing;
    for (std::size_t i = 0; i < studs_.size(); ++i) {
        sluice::SceneObject* stud = studs_[i].Get();
        // A stud that is gone leaves its slot empty, so the others keep their spacing.
        if (!stud) continue;
        float x = static_cast<float>(i) * kStudSpacing + kStudSpacing / 2 + travel_;
        // Adding span first brings negative places back in: with 7 studs, -0.1 becomes 2.7 at the
        // far end, and 2.9 becomes 0.1.
        x = std::fmod(x + span, span);
        stud->transform().SetLocalPosition({box->offset.x - span / 2 + x, top, 0});
    }
}

}  // namespace game
