#pragma once
// The water cannon: while the player holds a press that did not land on a default-layer
// object, it pours drops from its muzzle on a fixed budget; the barrel can be turned by its
// handle, with a row of dots previewing the arc.
#include <optional>
#include <string_view>
#include <vector>

#include "level_play/cannon/AimDots.h"
#include "level_play/cannon/PourTuning.h"
#include "level_play/session/SessionCannon.h"
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/LiveInstances.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"

namespace game {

class WaterCreator : public sluice::ComponentOf<WaterCreator>, public game::SessionCannon {
  public:
    // Water units one pour step spends and one counted drop adds to a target.
    static inline float divideRate = 0.05f;
    static void ResetStatics() { divideRate = 0.05f; }

    sluice::Ref<sluice::SceneObject> waterParticle;    // large drop, type 0
    sluice::Ref<sluice::SceneObject> waterParticle2;   // medium drop, types 1 and 2
    sluice::Ref<sluice::SceneObject> waterParticle3;   // small drop, types 3 and 5
    sluice::Ref<sluice::SceneObject> coinParticleRef;  // coin, type 4
    sluice::Ref<sluice::SceneObject> waterContainer;
    sluice::Ref<sluice::SceneObject> cannonBody;
    bool cannonInteractable = false;
    sluice::Ref<sluice::SceneObject> cannonRotationObject;
    sluice::Ref<sluice::WorldText> countText;
    AimDots aim;
    PourTuning pour;
    sluice::Ref<sluice::SceneObject> genPoint;
    sluice::Ref<sluice::ParticleEffect> genEffect;
    int type = 3;
    // What the cannon pours, whatever its drops were made of.
    sluice::LiquidKind liquid = sluice::LiquidKind::Water;

    // Play state.
    float maxWaterDrops = 0;  // budget left, in water units
    int waterPoured = 0;      // the counter's value
    int particlesPoured = 0;  // drops emitted so far (for the designers' figures)
    float interval = 0;
    bool canPour = false;
    float angleOffset = 0;

    void OnCreated() override { sluice::LiveInstances<WaterCreator>::Add(this); }
    void OnDestroyed() override { sluice::LiveInstances<WaterCreator>::Remove(this); }
    void BeforeFirstFrame() override;
    void EveryFrame() override;
    void EveryPhysicsStep() override;
    // With the cannon empty: fails the level 1.5 s later unless it was won by then.
    sluice::Routine FailCheck();

    void SetupCannonSkins() override;
    void DrawDots();
    // One pour step.
    void PourWater();
    // The full budget again, for a continue after a fail; pending fail checks are dropped.
    void Refill() override;

    // Reference pixels round the pivot where the barrel does not follow the finger.
    static constexpr float kStillRadius = 24;

  private:
    static sluice::Vec2 PointerWorld();
    // The launch speed, muzzle or aim moved since the dots were drawn.
    bool DotsOutOfDate() const;
    void QueryPointer();
    void RotateCannon(bool pressedThisStep);
    void Emit();
    void Spawn(const sluice::SceneObject& original, float scale, sluice::Vec3 at,
               sluice::Vec2 velocity, bool keepScale = false);
    void SetBudget(float units);

    sluice::Ref<sluice::Shape> hitCollider_;
    sluice::Ref<sluice::SceneObject> hitObject_;
    sluice::Vec2 pivot_{};
    bool heldLastStep_ = false;
    bool aiming_ = false;  // the pointer went down on the handle and is still held
};

}  // namespace game
