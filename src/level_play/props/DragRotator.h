#pragma once
// A prop that turns about its own position with the finger that presses it: swinging the
// finger clockwise around the prop turns it clockwise.
#include "level_play/session/PlayerControl.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace game {

class DragRotator : public sluice::ComponentOf<DragRotator>, public game::PlayerControl {
  public:
    bool Grabs(sluice::Vec2 world) const override;
    float rotSpeed = 1;  // degrees the prop turns per degree the finger swings around it
    sluice::SurfaceMaterial phyMaterial;
    float bounciness = 0;
    sluice::Ref<sluice::SceneObject> _transformer;  // turn indicator, shown while turning

    bool turning = false;

    void BeforeFirstFrame() override;
    void EveryFrame() override;
    void OnPointerPressed() override;
    void OnPointerReleased() override;

  private:
    // The finger's direction from the prop, world degrees anticlockwise; false when the
    // finger is on the prop's centre (no direction) or there is no camera.
    bool FingerAngle(float& degrees) const;

    float lastFingerDeg_ = 0;
    bool haveFinger_ = false;
};

}  // namespace game
