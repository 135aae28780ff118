#pragma once
// A drag pin that slides in its parent's frame, between the local x of its two end points.
#include "level_play/pins/PinType.h"
#include "level_play/session/PlayerControl.h"
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace game {

class PinSlider : public sluice::ComponentOf<PinSlider>, public game::PlayerControl {
  public:
    bool Grabs(sluice::Vec2 world) const override;
    pinType _pinType = pinType::dragger;
    sluice::Ref<sluice::SceneObject> targetPoint;
    sluice::Ref<sluice::SceneObject> dragOrig, dragEnd;
    float speed = 0.15f;

    sluice::Vec3 moveDirection{};
    bool dragStarted = false;
    sluice::Vec2 initPos{};     // pointer at the press, reference-canvas pixels
    sluice::Vec3 defaultPos{};  // local
    // Reference pixels: leftward travel when horizontal, downward when vertical.
    float draggedDistance = 0;

    void EveryFrame() override;
};

}  // namespace game
