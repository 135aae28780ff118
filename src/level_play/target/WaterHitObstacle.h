#pragma once
// Gives a collider the bounciness set on it, so water springs off it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

namespace game {

class WaterHitObstacle : public sluice::ComponentOf<WaterHitObstacle> {
  public:
    sluice::Ref<sluice::Shape> _collider;
    float bounceNess = 0;

    void BeforeFirstFrame() override;
};

}  // namespace game
