#pragma once
// A pressure switch: when its own trigger object enters, it starts a prop's move and speeds
// up the cannon.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

class TriggerBaseObjectMove;
class WaterCreator;

class ButtonTrigger : public sluice::Behaviour<ButtonTrigger> {
public:
    sluice::Ref<TriggerBaseObjectMove> objectToRespond;
    sluice::Ref<sluice::GameObject> objectTrigger;
    sluice::Ref<WaterCreator> _waterGen;

    static constexpr float kBoostedVelocityFactor = 25;

    void OnTriggerEnter2D(sluice::Collider2D& other) override;
};
