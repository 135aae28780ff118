#include "level_play/cannon/WaterCreator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level_play/session/GameManager.h"
#include "level_play/session/LevelPages.h"
#include "level_play/session/LevelScreens.h"
#include "level_play/session/PlayerControl.h"
#include "level_play/session/SessionTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/LiquidLayer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/util/PortableMath.h"
#include "progression/UpgradeHandler.h"

namespace game {

using sluice::SceneObject;
using sluice::Vec2;
using sluice::Vec3;

namespace {

// The counter shows the budget scaled so that a full budget reads about 100.
constexpr float kCounterScale = 3.846f;

// An index outside the skin list leaves the current sprite in place. The part's own sprite view is
// preferred over one found in its children.
void SetSprite(SceneObject* part, const std::vector<sluice::Sprite>& skins, int index) {
    if (!part || index < 0 || index >= static_cast<int>(skins.size())) return;
    auto* sr = part->Get<sluice::SpriteView>();
    if (!sr) sr = part->GetInChildren<sluice::SpriteView>(true);
    if (sr) sr->sprite = skins[static_cast<std::size_t>(index)];
}

// A press on a button of the screens (pause, sound, fish) belongs to the button.
bool OnButton(Vec2 screen) {
    // Only the topmost drawable is looked at, and the search goes up through its parents so that a
    // press on a button's label or icon still counts as the button.
    const sluice::Drawable* top = sluice::UiSystem::RaycastTop(screen);
    return top && top->sceneObject()->GetInParent<sluice::Button>();
}

// The barrel turns by its handle: an object of this name.
bool IsHandle(const SceneObject* o) {
    return o && o->name.find("canon_Collider") != std::string::npos;
}

// A press on a control (the barrel's handle, a pin, a slider, a draggable prop, the pipe's end)
// moves that control; anywhere else, scenery included, it pours.
bool OnControl(Vec2 world) {
    for (const sluice::Shape* shape : sluice::Physics::OverlapPointAll(world)) {
        const SceneObject* o = shape->sceneObject();
        if (IsHandle(o) || o->HasTag("Pin")) return true;
    }
    for (const game::PlayerControl* control :
         sluice::Engine::Current().FindAll<game::PlayerControl>())
        if (control->Grabs(world)) return true;
    return false;
}

// A target's worth of water and 30 % to spare.
float FullBudget() {
    // For 20 target drops this gives 20 * 0.3 + 20 = 26, which the counter shows as 26 * 3.846,
    // rounded to 100.
    const float total = static_cast<float>(game::SessionTarget::totalWaterDrops);
    return total * 0.3f + total;
}

}  // namespace

void WaterCreator::BeforeFirstFrame() {
    if (game::GameManager* session = game::GameManager::Instance) {
        if (!aim.dotRef || !aim.dotsParent) {
            aim.dotRef = session->dotRef;
            aim.dotsParent = session->dotsParent;
        }
    }
    DrawDots();
    SetBudget(FullBudget());
    SetupCannonSkins();
    if (cannonRotationObject) cannonRotationObject->Activate(false);
    // The muzzle's mist is of what the cannon pours.
    if (genEffect && liquid != sluice::LiquidKind::Water)
        genEffect->color = sluice::SprayColorOf(liquid);
}

void WaterCreator::SetBudget(float units) {
    maxWaterDrops = units;
    // Rounded rather than cut off, so that a full budget of 26, which scales to 99.996, reads 100
    // and not 99.
    waterPoured = static_cast<int>(std::lround(maxWaterDrops * kCounterScale));
    if (countText) countText->text = std::to_string(waterPoured);
}

void WaterCreator::Refill() {
    // A check still waiting out its delay would otherwise fail the level although there is water
    // again.
    StopRoutine("FailCheck");
    interval = 0;
    SetBudget(FullBudget());
}

void WaterCreator::SetupCannonSkins() {
    game::GameManager* session = game::GameManager::Instance;
    if (!session) return;
    const int skin = UpgradeHandler::WornFish();
    SetSprite(sceneObject()->FindInChildren("cannon Base"), session->cannonBaseSkins, skin);
    SetSprite(sceneObject()->FindInChildren("Cannon Body"), session->cannonSkins, skin);
}

namespace {

// Water, its drops and trigger areas do not stop the preview; a wall, a pin or a prop does.
bool Blocks(const sluice::Shape& shape, const SceneObject& cannon) {
    if (shape.isTrigger) return false;
    const SceneObject* o = shape.sceneObject();
    if (o->layer == game::Layers::kFreshWater || o->layer == game::Layers::kPassedWater ||
        o->layer == game::Layers::kCountedWater)
        return false;
    for (const SceneObject* p = o; p; p = p->parent())
        if (p == &cannon) return false;
    if (const sluice::Body* body = shape.attachedBody(); body && body->liquid) return false;
    return true;
}

bool Solid(Vec2 at, const SceneObject& cannon) {
    for (const sluice::Shape* shape : sluice::Physics::OverlapPointAll(at))
        if (Blocks(*shape, cannon)) return true;
    return false;
}

}  // namespace

// The dots sample the arc the water leaves on (the launch speed of this moment, the water's
// gravity) and end where the arc first meets a solid shape.
void WaterCreator::DrawDots() {
    if (SceneObject* parent = aim.dotsParent.Get()) {
        for (const auto& child : parent->children())
            if (child.get() != aim.dotRef.Get() && child->Get<sluice::SpriteView>())
                sluice::Destroy(child.get());
    }
    for (auto& dot : aim.dotsList) sluice::Destroy(dot.Get());
    aim.dotsList.clear();
    SceneObject* muzzle = genPoint.Get();
    if (!aim.dotRef || !muzzle) return;

    const Vec3 p = muzzle->transform().position();
    const Vec3 right = muzzle->transform().right();
    const Vec2 v{right.x * pour.velocityFactor, right.y * pour.velocityFactor};
    const Vec2 gravity = sluice::Physics::gravity() * static_cast<float>(pour.waterGravity);
    const float g = gravity.Length();
    auto arc = [&](float t) { return Vec2{p.x + v.x * t, p.y + v.y * t - 0.5f * g * t * t}; };
    aim.drawnVelocity = pour.velocityFactor;
    aim.drawnFrom = p;
    aim.drawnAim = right;
    Vec2 last = arc(0);
    for (int i = 0; i < aim.totalDots; ++i) {
        const float t = aim.dotSpace * static_cast<float>(i + 1);
        const Vec2 at = arc(t);
        // Look along the way from the last dot in short steps, so thin walls stop it too.
        const int steps = std::max(1, static_cast<int>(std::ceil((at - last).Length() / 0.1f)));
        for (int k = 1; k <= steps; ++k) {
            const float tk =
                t - aim.dotSpace * (1 - static_cast<float>(k) / static_cast<float>(steps));
            if (Solid(arc(tk), *sceneObject())) return;
        }
        last = at;
        aim.dotsList.emplace_back(sluice::Engine::Current().Clone(*aim.dotRef, Vec3{at.x, at.y, 0},
                                                                  0, aim.dotsParent.Get()));
    }
}

bool WaterCreator::DotsOutOfDate() const {
    const SceneObject* muzzle = genPoint.Get();
    if (!muzzle) return false;
    const sluice::Transform& t = muzzle->transform();
    return aim.drawnVelocity != pour.velocityFactor || aim.drawnFrom != t.position() ||
           aim.drawnAim != t.right();
}

Vec2 WaterCreator::PointerWorld() {
    sluice::Camera* cam = sluice::Camera::Current();
    const Vec2 screen = sluice::Input::pointerPosition();
    return cam ? cam->ScreenToWorld({screen.x, screen.y, 0}).xy() : screen;
}

void WaterCreator::QueryPointer() {
    sluice::Camera* cam = sluice::Camera::Current();
    if (!cam) return;
    const Vec2 screen = sluice::Input::pointerPosition();
    const Vec3 world = cam->ScreenToWorld({screen.x, screen.y, 0});
    sluice::Shape* hit = sluice::Physics::QueryPoint(world.xy());
    // A miss clears both members, so RotateCanon does not act on an older hit. Without a camera
    // they keep their previous values.
    hitCollider_ = hit;
    hitObject_ = hit ? hit->sceneObject() : nullptr;
}

void WaterCreator::EveryFrame() {
    if (!game::GameManager::play.gameActive || game::GameManager::play.isPause) {
        if (genEffect) genEffect->Stop();
        return;
    }
    if (sluice::Input::PointerPressed()) {
        QueryPointer();
        canPour = !OnButton(sluice::Input::pointerPosition()) && !OnControl(PointerWorld());
    }
}

void WaterCreator::EveryPhysicsStep() {
    const bool held = sluice::Input::PointerHeld();
    // A press and its first step may fall in different frames, so "went down" is judged
    // per step rather than per frame.
    const bool pressedThisStep = held && !heldLastStep_;
    heldLastStep_ = held;

    if (held) {
        QueryPointer();
        if (canPour) PourWater();
    } else {
        canPour = false;
    }
    if (genEffect) {
        if (canPour) {
            if (!genEffect->isPlaying()) genEffect->Play();
        } else {
            genEffect->Stop();
        }
    }
    if (cannonInteractable) {
        RotateCannon(pressedThisStep);
        DrawDots();
    } else if (DotsOutOfDate()) {
        DrawDots();  // a switch or a booster changed the launch speed, or the cannon moved
    }
}

// A drag that starts on the handle owns the pointer until it is released, however fast the
// finger moves or wherever it goes; the barrel keeps the angle it had to the finger at the
// press and follows the finger round the pivot.
void WaterCreator::RotateCannon(bool pressedThisStep) {
    SceneObject* barrel = cannonBody.Get();
    sluice::Camera* cam = sluice::Camera::Current();
    if (!barrel || !cam) return;
    const bool held = sluice::Input::PointerHeld();
    if (pressedThisStep) aiming_ = IsHandle(hitObject_.Get());
    if (!held && aiming_) {
        aiming_ = false;
        if (cannonRotationObject) cannonRotationObject->Activate(false);
    }
    if (!aiming_) return;
    const Vec2 finger = sluice::Input::pointerPosition();
    if (pressedThisStep) {
        pivot_ = cam->WorldToScreen(transform().position()).xy();
        const Vec2 d = finger - pivot_;
        const Vec3 barrelAim = barrel->transform().right();
        angleOffset =
            (sluice::PortableAtan2(barrelAim.y, barrelAim.x) - sluice::PortableAtan2(d.y, d.x)) *
            sluice::kRadToDeg;
    }
    if (cannonRotationObject) cannonRotationObject->Activate(false);
    const Vec2 d = finger - pivot_;
    // Right over the pivot the angle to the finger jumps about: the barrel waits there.
    if ((sluice::ScreenToReference(finger) - sluice::ScreenToReference(pivot_)).Length() >=
        kStillRadius)
        barrel->transform().SetRotation(sluice::PortableAtan2(d.y, d.x) * sluice::kRadToDeg +
                                        angleOffset);
    if (cannonRotationObject) cannonRotationObject->Activate(true);
}

void WaterCreator::PourWater() {
    interval += sluice::GameClock::frameTime();
    if (interval < pour.waterInterval || maxWaterDrops <= 0) return;
    Emit();
    interval = 0;
    maxWaterDrops -= divideRate;
    waterPoured = static_cast<int>(maxWaterDrops * kCounterScale);
    if (countText) countText->text = std::to_string(waterPoured);
    if (game::LevelScreens* screens = game::LevelScreens::Current())
        screens->PlaySound(game::LevelSounds::kCannonEmpty);
    if (waterPoured <= 0) StartRoutine(FailCheck(), "FailCheck");
}

void WaterCreator::Spawn(const SceneObject& original, float scale, Vec3 at, Vec2 velocity,
                         bool keepScale) {
    SceneObject* drop = sluice::Engine::Current().Clone(original, at, 0, waterContainer.Get());
    ++particlesPoured;
    if (!keepScale) drop->transform().SetLocalScale({scale, scale, scale});
    if (auto* rb = drop->Get<sluice::Body>()) {
        if (rb->liquid) rb->SetLiquidKind(liquid);
        rb->SetVelocity(velocity);
        rb->SetGravityScale(static_cast<float>(pour.waterGravity));
    }
}

void WaterCreator::Emit() {
    SceneObject* muzzle = genPoint.Get();
    if (!muzzle) return;
    const Vec3 p = muzzle->transform().position();
    const Vec2 right = muzzle->transform().right().xy();
    const Vec2 up = muzzle->transform().up().xy();
    const Vec2 forward = right * pour.velocityFactor;
    auto spread = [&](float half) { return forward + up * sluice::Random::Between(-half, half); };
    using sluice::Random;
    switch (type) {
        case 0:
            if (waterParticle) Spawn(*waterParticle, 0.95f, p, forward);
            break;
        case 1:
            if (waterParticle2) Spawn(*waterParticle2, 0.35f, p, forward);
            break;
        case 2:
            if (waterParticle2) {
                const float scale = Random::Between(0.3f, 0.4f);
                const float k = static_cast<float>(Random::Between(-1, 2));
                Spawn(*waterParticle2, scale, p + Vec3(up * (0.3f * k)), forward);
            }
            break;
        case 3:
            if (waterParticle3)
                for (int i = 0; i < 3; ++i) Spawn(*waterParticle3, 0.2f, p, spread(2));
            break;
        case 4:
            // A rigid coin keeps its own size; a coin of the liquid is a small drop's size,
            // as the liquid has one size for all its particles.
            if (coinParticleRef) {
                const auto* rb = coinParticleRef->Get<sluice::Body>();
                Spawn(*coinParticleRef, 0.2f, p, spread(2), !(rb && rb->liquid));
            }
            break;
        case 5:
            if (waterParticle3)
                for (int i = 0; i < 2; ++i) Spawn(*waterParticle3, 0.2f, p, spread(1));
            break;
        default:
            break;  // unknown types still spend water
    }
}

sluice::Routine WaterCreator::FailCheck() {
    co_await sluice::WaitSeconds(1.5f);
    if (const game::GameManager* session = game::GameManager::Instance;
        session && session->IsTimedLevel())
        co_return;
    if (const game::LevelScreens* screens = game::LevelScreens::Current();
        screens && screens->StarsCollected() > 1)
        co_return;
    game::SessionTarget* target = sluice::FindFirst<game::SessionTarget>();
    // Every pour step that ends at 0 starts a check; the first one fails the level, the rest
    // would fail it again (another fail page, vibration and fail count each).
    if (target && target->Failed()) co_return;
    if (target) target->SetFailed(true);
    if (game::GameManager* session = game::GameManager::Instance) session->LevelFail();
}

}  // namespace game
