#pragma once
// Moves fresh water from its entry to wayOut and relaunches it: types 1 and 2 along the
// exit's right axis with a random sideways part, any other type by the exit's forward axis.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace game {

class Teleport : public sluice::ComponentOf<Teleport> {
  public:
    sluice::Ref<sluice::SceneObject> wayOut;
    int type = 0;
    int velocityMultiply = 5;

    void OnTriggerEntered(sluice::Shape& other) override;
};

}  // namespace game
