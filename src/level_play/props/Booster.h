#pragma once
// A zone that speeds water up along its direction (the object's right axis, turned with it), so
// the water leaves it the way its arrows point: every physics step, each drop whose centre is
// inside its trigger has the part of its velocity along that direction pulled up toward `speed`
// (units/s) and the part across it pulled toward nothing, each by `pull` of the gap per second
// (up to all of it). It never slows water down along its direction: faster water keeps its
// speed and is only turned.
#include "platform/core/Component.h"

namespace game {

class Booster : public sluice::ComponentOf<Booster> {
  public:
    float speed = 12;
    float pull = 20;

    void EveryPhysicsStep() override;
};

}  // namespace game
