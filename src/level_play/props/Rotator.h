#pragma once
// A prop that keeps turning once its start delay has passed, optionally reversing at
// random intervals. Only Axis.z matters to a 2D transform (the map sets rotationSpeed, whose
// sign gives the direction).
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace game {

class Rotator : public sluice::ComponentOf<Rotator> {
  public:
    float rotationSpeed = 0;
    bool gameDepended = false;
    sluice::Vec3 Axis{0, 0, 1};
    float beginDelay = 0;
    int randomRotChangeTimer = 0;  // seconds; 0: never reverses

    float elapsed = 0;
    bool rotating = false;
    float changeClock = 0;
    float extraDelay = 1;  // seconds added to randomRotChangeTimer before the next reversal

    void EveryFrame() override;
};

}  // namespace game
