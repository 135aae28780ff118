#pragma once
// Turns fresh water that touches it into counted water, so it stops colliding with fresh
// drops while targets still count it.
#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

namespace game {

class Obstacle : public sluice::ComponentOf<Obstacle> {
  public:
    void OnCollisionBegan(const sluice::Contact& collision) override;
};

}  // namespace game
