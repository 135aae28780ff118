#pragma once
// Removes water that reaches it (drains, lava), now and then leaving a contact effect.
#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

namespace game {

enum class ContractType { water = 0, acid = 1 };

class WaterDestroyer : public sluice::ComponentOf<WaterDestroyer> {
  public:
    // An effect is cloned when a draw of 0..9 exceeds this (one drop in ten at 8).
    int particlePriority = 8;
    ContractType _contactType = ContractType::water;

    void OnTriggerEntered(sluice::Shape& other) override;
    void OnCollisionBegan(const sluice::Contact& collision) override;

  private:
    void Consume(sluice::SceneObject& drop, bool fromCollision);
};

}  // namespace game
