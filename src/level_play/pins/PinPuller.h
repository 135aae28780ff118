#pragma once
// A pin that holds back water or props. A tap pin slides to its target point when tapped and
// back to where it started on the next tap, taking an optional carrier, a linked pin and a pin
// to freeze along; a drag pin follows the finger between its two end points.
#include "level_play/pins/PinType.h"
#include "level_play/session/PlayerControl.h"
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/LiveInstances.h"
#include "platform/core/SceneObject.h"

namespace game {

class PinPuller : public sluice::ComponentOf<PinPuller>, public game::PlayerControl {
  public:
    bool Grabs(sluice::Vec2 world) const override;
    pinType _pinType = pinType::puller;
    sluice::Ref<sluice::SceneObject> targetPoint;
    sluice::Ref<sluice::SceneObject> carrier, carrierTargetPoint;
    sluice::Ref<PinPuller> linkPin;
    sluice::Ref<PinPuller> pinToFreez;
    bool freezPinToOrigin = false;
    bool isPinFreezed = false;
    sluice::Ref<sluice::SceneObject> dragOrig, dragEnd;
    bool isCrossMove = false;

    // State, public for the level's other pins and for inspection.
    sluice::Vec3 originPos{}, carrierOrgPos{};
    bool pinTriggered = false;
    bool _switch = false;  // true: heading for the target
    sluice::Vec3 moveDirection{};
    bool dragStarted = false;
    sluice::Vec2 initPos{};  // pointer at the press, reference-canvas pixels
    sluice::Vec3 defaultPos{};
    // Reference pixels the finger travelled: leftward for a horizontal pin (whose speed is
    // negative), toward the pin's end for a vertical one.
    float draggedDistance = 0;
    float speed = 0.8f;  // units per reference pixel

    static constexpr float kTapSpeed = 25;  // units per second

    void OnCreated() override { sluice::LiveInstances<PinPuller>::Add(this); }
    void OnDestroyed() override { sluice::LiveInstances<PinPuller>::Remove(this); }
    void BeforeFirstFrame() override;
    void EveryFrame() override;

    void PinPulled();
    void PinFreezTo(bool toOrigin);

  private:
    void TapCheck();
    void MoveTapPin();
    void Drag();
};

}  // namespace game
