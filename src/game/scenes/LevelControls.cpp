#include "game/scenes/LevelControls.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "level_play/cannon/WaterCreator.h"
#include "level_play/pins/PinPuller.h"
#include "level_play/pins/PinSlider.h"
#include "platform/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"

namespace game {

using namespace sluice;

namespace {

constexpr Color kGrip{1, 0.82f, 0.2f, 1};
constexpr Color kLock{0.85f, 0.88f, 0.95f, 1};
// World units: the grab area along the barrel (from just behind its pivot) and across it.
constexpr float kGrabLength = 1.9f;
constexpr float kGrabWidth = 1.5f;

// Places a square sprite in the parent's local space. The parent owns it, so it disappears with
// the level.
SpriteView* Decal(Scene& s, SceneObject* parent, const char* name, const char* sprite, Vec2 localAt,
                  float size, Color color, int drawOrder) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition({localAt.x, localAt.y, 0});
    auto* view = o->Add<SpriteView>();
    view->sprite.name = sprite;
    view->size = {size, size};
    view->color = color;
    view->drawOrder = drawOrder;
    return view;
}

void ShowCannon(Scene& s, WaterCreator& cannon) {
    SceneObject* root = cannon.sceneObject();
    if (SceneObject* base = root->FindInChildren("cannon Base");
        base && !cannon.cannonInteractable) {
        const auto* look = base->Get<SpriteView>();
        const Vec2 size = look ? look->size : Vec2{1.5f, 1.1f};
        Decal(s, base, "fixed aim", "lock", {size.x * 0.4f, size.y * 0.45f}, 0.55f, kLock, 9);
    }
    if (!cannon.cannonInteractable) return;
    SceneObject* handle = root->FindInChildren("canon_Collider");
    SceneObject* barrel = cannon.cannonBody.Get();
    if (!handle || !barrel) return;
    // The grab area covers the barrel from its pivot to past the muzzle, so the first drag
    // anywhere on it turns it.
    if (auto* box = handle->Get<BoxShape>()) {
        const Vec3 local = handle->transform().WorldToLocal(barrel->transform().position());
        box->size = {kGrabLength, kGrabWidth};
        box->offset = {local.x + kGrabLength / 2 - 0.05f, 0};
    }
    Decal(s, handle, "grip", "pin_handle", {0, 0}, 0.62f, kGrip, 8);
}

// A ring handle at the end of the pin that leads towards where it is pulled, sized from the
// pin's thickness whichever way the pin lies (a standing gate is taller than it is wide).
void ShowPin(Scene& s, SceneObject& pin, const SceneObject* target) {
    const auto* look = pin.Get<SpriteView>();
    if (!look || !target) return;
    const Vec3 toward = pin.transform().WorldToLocal(target->transform().position());
    const bool standing = look->size.y > look->size.x;
    const float halfLength = std::max(look->size.x, look->size.y) / 2;
    const float thickness = std::min(look->size.x, look->size.y);
    const float size = std::max(0.36f, thickness * 2.2f);
    const Vec2 length = standing ? Vec2{0, 1} : Vec2{1, 0};
    const Vec2 side = standing ? Vec2{1, 0} : Vec2{0, 1};
    const float along = toward.x * length.x + toward.y * length.y;
    const float across = toward.x * side.x + toward.y * side.y;
    // Along the pin: at its end on the target's side; across it: on the edge facing it.
    const bool onLength = std::fabs(along) >= std::fabs(across);
    const float toTarget = (onLength ? along : across) >= 0 ? 1.0f : -1.0f;
    const Vec2 at = onLength ? length * (toTarget * std::max(0.0f, halfLength - size * 0.35f))
                             : side * (toTarget * thickness * 0.5f);
    Decal(s, &pin, "handle", "pin_handle", at, size, {1, 1, 1, 1}, look->drawOrder + 1);
}

}  // namespace

// Creates new decals on each call, so a second run on the same root would stack duplicates.
void ShowLevelControls(Scene& s, SceneObject& levelRoot) {
    std::vector<WaterCreator*> cannons;
    levelRoot.GetAllInChildren<WaterCreator>(cannons, true);
    for (WaterCreator* c : cannons) ShowCannon(s, *c);
    std::vector<PinPuller*> pins;
    levelRoot.GetAllInChildren<PinPuller>(pins, true);
    for (PinPuller* p : pins) ShowPin(s, *p->sceneObject(), p->targetPoint.Get());
    std::vector<PinSlider*> sliders;
    levelRoot.GetAllInChildren<PinSlider>(sliders, true);
    for (PinSlider* p : sliders) ShowPin(s, *p->sceneObject(), p->targetPoint.Get());
}

}  // namespace game
