#pragma once
// Gives a collider its own bounciness; a DragMover copies the bounciness from here.
#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

namespace game {

class DragBase : public sluice::ComponentOf<DragBase> {
  public:
    float bounceNess = 0;
    sluice::Ref<sluice::Shape> _collider;

    void BeforeFirstFrame() override;
};

}  // namespace game
