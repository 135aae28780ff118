#pragma once
// A prop the player drags left and right along its parent's x axis, between p1 and p2. With
// type 2 it also turns water that touches it out along wayOut's right axis.
#include "level_play/session/PlayerControl.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace game {

class DragBase;

class DragMover : public sluice::ComponentOf<DragMover>, public game::PlayerControl {
  public:
    bool Grabs(sluice::Vec2 world) const override;
    sluice::Ref<DragBase> _dragBase;
    sluice::Ref<sluice::Shape> _collider;
    bool isInteractable = true;
    sluice::Ref<sluice::SceneObject> p1, p2;
    sluice::Ref<sluice::SceneObject> _transformer;  // drag indicator, shown while dragging
    int type = 0;
    sluice::Ref<sluice::SceneObject> wayOut;
    float velocityMultiply = 0;

    bool dragging = false;

    static constexpr int kDeflectingType = 2;

    void BeforeFirstFrame() override;
    void EveryFrame() override;
    void OnPointerPressed() override;
    void OnPointerReleased() override;
    void OnTriggerEntered(sluice::Shape& other) override;
    void OnCollisionBegan(const sluice::Contact& collision) override;

  private:
    void Deflect(sluice::SceneObject& particle);
};

}  // namespace game
