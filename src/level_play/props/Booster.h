#pragma once
// A zone that speeds water up along its direction (the object's right axis, turned with it):
// every physics step, each drop whose centre is inside its trigger has the part of its velocity
// along that direction pulled toward `speed` (units/s) by `pull` of the gap per second, up to
// all of it. It only ever speeds water up: water already faster, and the part of a drop's
// velocity across the direction, pass as they are.
#include "platform/core/Component.h"

namespace game {

class Booster : public sluice::ComponentOf<Booster> {
  public:
    float speed = 12;
    float pull = 20;

    void EveryPhysicsStep() override;
};

}  // namespace game
