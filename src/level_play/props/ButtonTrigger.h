#pragma once
// A pressure switch: when its own trigger object enters, it starts a prop's move and speeds
// up the cannon.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace game {

class WaterCreator;

class TriggerBaseObjectMove;

class ButtonTrigger : public sluice::ComponentOf<ButtonTrigger> {
  public:
    sluice::Ref<TriggerBaseObjectMove> objectToRespond;
    sluice::Ref<sluice::SceneObject> objectTrigger;
    sluice::Ref<WaterCreator> _waterGen;

    static constexpr float kBoostedVelocityFactor = 25;

    void OnTriggerEntered(sluice::Shape& other) override;
};

}  // namespace game
