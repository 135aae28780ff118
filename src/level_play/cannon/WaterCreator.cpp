/*
 * Runs the cannon: aiming, the dotted preview of the water's path, pouring, and the check that
 * fails a level once the water is spent. EveryFrame decides at the moment of a press whether that
 * press may pour, and EveryPhysicsStep acts on the decision for as long as the pointer is held.
 * The two share canPour and the last pointer hit. The budget lives in maxWaterDrops, while
 * waterPoured is the scaled number on the counter; when that number reaches 0, FailCheck starts.
 */
#include "level_play/cannon/WaterCreator.h"

#include <cmath>
#include <string>

#include "level_play/session/GameManager.h"
#include "level_play/session/LevelPages.h"
#include "level_play/session/LevelScreens.h"
#include "level_play/session/SessionTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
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

// A target's worth of water and 30 % to spare.
float FullBudget() {
    // For 20 target drops this gives 20 * 0.3 + 20 = 26, which the counter shows as 26 * 3.846,
    // rounded to 100.
    const float total = static_cast<float>(game::SessionTarget::totalWaterDrops);
    return total * 0.3f + total;
}

}  // namespace

void WaterCreator::BeforeFirstFrame() {
    if (BaseGame::GameManager* session = BaseGame::GameManager::Instance) {
        // If either reference is missing, both come from the session, so the template dot and its
        // parent stay a pair. This has to happen before DrawDots, which draws nothing without
        // dotRef.
        if (!dotRef || !dotsParent) {
            dotRef = session->dotRef;
            dotsParent = session->dotsParent;
        }
    }
    DrawDots();
    SetBudget(FullBudget());
    SetupCanonSkins();
    if (canonRotObject) canonRotObject->Activate(false);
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

void WaterCreator::SetupCanonSkins() {
    BaseGame::GameManager* session = BaseGame::GameManager::Instance;
    if (!session) return;
    const int skin = UpgradeHandler::selectUpgrade;
    // The two child names differ in case and must match the cannon's objects. One skin index
    // selects from both lists, so the lists need the same order.
    SetSprite(sceneObject()->FindInChildren("cannon Base"), session->canonBodieSkins, skin);
    SetSprite(sceneObject()->FindInChildren("Cannon Body"), session->cononSkins, skin);
}

void WaterCreator::DrawDots() {
    if (SceneObject* parent = dotsParent.Get()) {
        // Clears sprite children of dotsParent except the template itself. Other sprites must not
        // be placed under that parent, or they vanish at the next redraw.
        for (const auto& child : parent->children())
            if (child.get() != dotRef.Get() && child->Get<sluice::SpriteView>())
                sluice::Destroy(child.get());
    }
    for (auto& dot : dotsList) sluice::Destroy(dot.Get());
    dotsList.clear();
    SceneObject* muzzle = genPoint.Get();
    if (!dotRef || !muzzle) return;

    const Vec3 p = muzzle->transform().position();
    const Vec3 right = muzzle->transform().right();
    const Vec2 v{right.x * velocityFactor, right.y * velocityFactor};
    // Uses the same waterGravity scale that Spawn gives the drops, so the preview and the real
    // water fall alike.
    const Vec2 gravity = sluice::Physics::gravity() * static_cast<float>(waterGravity);
    // Only the strength is kept; the formula below subtracts it from y, which takes gravity to
    // point straight down.
    const float g = gravity.Length();
    for (int i = 0; i < totalDots; ++i) {
        // Counting from i + 1 puts the first dot one time step ahead of the muzzle. With dotSpace
        // 0.1, a velocity of (10, 0) and g 9.81, the second dot has t = 0.2 and lies 2 to the
        // right and about 0.2 below.
        const float t = dotSpace * static_cast<float>(i + 1);
        const Vec3 at{p.x + v.x * t, p.y + v.y * t - 0.5f * g * t * t, 0};
        dotsList.emplace_back(sluice::Engine::Current().Clone(*dotRef, at, 0, dotsParent.Get()));
    }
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
    if (!BaseGame::GameManager::gameActive || BaseGame::GameManager::isPause) {
        if (genEffect) genEffect->Stop();
        return;
    }
    if (sluice::Input::PointerPressed()) {
        QueryPointer();
        SceneObject* hit = hitObject_.Get();
        // Decided once per press: open space or an object outside the default layer allows
        // pouring. Sliding onto a button later in the same hold does not change it.
        canPour = (!hit || hit->layer != game::Layers::kDefault) &&
                  !OnButton(sluice::Input::pointerPosition());
    }
}

void WaterCreator::EveryPhysicsStep() {
    const bool held = sluice::Input::PointerHeld();
    // A press and its first step may fall in different frames, so "went down" is judged
    // per step rather than per frame.
    const bool pressedThisStep = held && !heldLastStep_;
    heldLastStep_ = held;

    if (held) {
        // Refreshed on each held step, because RotateCanon below needs the object under the finger
        // now, not the one at the press.
        QueryPointer();
        if (canPour) PourWater();
    } else {
        // Release withdraws the permission, so the next hold needs its own approved press.
        canPour = false;
    }
    if (genEffect) {
        if (canPour) {
            if (!genEffect->isPlaying()) genEffect->Play();
        } else {
            genEffect->Stop();
        }
    }
    if (canonInteractable) {
        // Turn first, then redraw, so that the dots show the new aim.
        RotateCanon(pressedThisStep);
        DrawDots();
    }
}

void WaterCreator::RotateCanon(bool pressedThisStep) {
    SceneObject* hit = hitObject_.Get();
    SceneObject* barrel = canonBody.Get();
    // Aiming works only while the last pointer hit is an object with this text in its name.
    if (!hit || !barrel || hit->name.find("canon_Collider") == std::string::npos) return;
    sluice::Camera* cam = sluice::Camera::Current();
    if (!cam) return;
    const Vec2 finger = sluice::Input::pointerPosition();
    if (pressedThisStep) {
        pivot_ = cam->WorldToScreen(transform().position()).xy();
        const Vec2 d = finger - pivot_;
        const Vec3 aim = barrel->transform().right();
        // Remembers the angle between barrel and finger so the barrel does not jump at the press.
        // With the barrel at 30 degrees and the finger at 50, the offset is -20; moving the finger
        // to 70 turns the barrel to 50.
        angleOffset = (std::atan2(aim.y, aim.x) - std::atan2(d.y, d.x)) * sluice::kRadToDeg;
    }
    if (canonRotObject) canonRotObject->Activate(false);
    if (sluice::Input::PointerHeld()) {
        const Vec2 d = finger - pivot_;
        barrel->transform().SetRotation(std::atan2(d.y, d.x) * sluice::kRadToDeg + angleOffset);
        if (canonRotObject) canonRotObject->Activate(true);
    }
}

void WaterCreator::PourWater() {
    interval += sluice::GameClock::frameTime();
    // Time builds up over the calls until waterInterval is reached, and the surplus is dropped at
    // the reset. With 0.02 added per call and an interval of 0.05, every third call emits.
    if (interval < waterInterval || maxWaterDrops <= 0) return;
    Emit();
    interval = 0;
    // The price is per emit, not per drop: type 3 releases three drops for the same divideRate as
    // a single one.
    maxWaterDrops -= divideRate;
    // Cut off, not rounded, so the counter reaches 0 slightly before the budget does: 0.2 left
    // scales to 0.77 and shows 0.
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
    // With keepScale the clone keeps the template's size and the scale argument is ignored, as for
    // the coins of type 4.
    if (!keepScale) drop->transform().SetLocalScale({scale, scale, scale});
    if (auto* rb = drop->Get<sluice::Body>()) {
        rb->SetVelocity(velocity);
        rb->SetGravityScale(static_cast<float>(waterGravity));
    }
}

void WaterCreator::Emit() {
    SceneObject* muzzle = genPoint.Get();
    if (!muzzle) return;
    const Vec3 p = muzzle->transform().position();
    const Vec2 right = muzzle->transform().right().xy();
    const Vec2 up = muzzle->transform().up().xy();
    const Vec2 forward = right * velocityFactor;
    // Adds a random sideways speed along the muzzle's up axis. At a velocityFactor of 10 and half
    // 2, a drop leaves at most about 11 degrees off the aim.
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
                // k shifts the start point across the muzzle in steps of 0.3: -1 starts the drop
                // 0.3 below the centre, 0 on it and 1 above it.
                const float k = static_cast<float>(Random::Between(-1, 2));
                Spawn(*waterParticle2, scale, p + Vec3(up * (0.3f * k)), forward);
            }
            break;
        case 3:
            if (waterParticle3)
                for (int i = 0; i < 3; ++i) Spawn(*waterParticle3, 0.2f, p, spread(2));
            break;
        case 4:
            if (coinParticleRef) Spawn(*coinParticleRef, 1, p, spread(2), true);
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
    // Leaves drops already in the air time to land and earn stars before the result is judged.
    co_await sluice::WaitSeconds(1.5f);
    if (const BaseGame::GameManager* session = BaseGame::GameManager::Instance;
        session && session->IsTimedLevel())
        co_return;
    // Two or more stars keep the level from failing; one star is not enough.
    if (const game::LevelScreens* screens = game::LevelScreens::Current();
        screens && screens->StarsCollected() > 1)
        co_return;
    game::SessionTarget* target = sluice::FindFirst<game::SessionTarget>();
    // Every pour step that ends at 0 starts a check; the first one fails the level, the rest
    // would fail it again (another fail page, vibration and fail count each).
    if (target && target->Failed()) co_return;
    // Set before LevelFail so that another waiting check finds the mark and stops. Without a
    // target the level still fails.
    if (target) target->SetFailed(true);
    if (BaseGame::GameManager* session = BaseGame::GameManager::Instance) session->LevelFail();
}

}  // namespace game
