#pragma once
// A conveyor belt: the surface of its object's colliders runs at `speed` (units/s) round
// them, clockwise when positive, so the top of a flat belt carries water and crates to the
// right and its underside to the left; a negative speed runs it the other way. The belt
// itself stays put. Reverse() turns it round (a switch can call it); a `tappable` belt is a
// control the player taps to turn it round (the tap does not pour).
//
// Studs ride along its top face at the surface's speed, so the player sees which way it runs
// (a belt with a box collider only: the studs are laid along the box).
#include <vector>

#include "level_play/session/PlayerControl.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace game {

class Belt : public sluice::ComponentOf<Belt>, public game::PlayerControl {
  public:
    static constexpr float kStudSpacing = 0.4f;  // units between studs
    float speed = 2;
    bool tappable = false;

    void OnBecameActive() override;
    void BeforeFirstFrame() override;
    void EveryFrame() override;
    void OnPointerPressed() override;
    void Reverse();
    bool Grabs(sluice::Vec2 world) const override;

  private:
    void ApplySpeed();
    void PlaceStuds();
    std::vector<sluice::Ref<sluice::SceneObject>> studs_;
    float travel_ = 0;  // how far the surface has run, modulo the stud spacing
};

}  // namespace game
