#pragma once
// A loose box in the level: a dynamic body the water pushes, that slides, tips over and blocks
// the way like any solid. The map gives it a box collider and a picture; the crate makes sure
// its object has a dynamic body and gives its colliders the crate's weight.
//
// weight is mass per area relative to the water (1: as heavy as water; the default 0.6 floats
// a little and is shoved by a stream; 3 needs the pressure of standing water).
#include "platform/core/Component.h"

namespace game {

class Crate : public sluice::ComponentOf<Crate> {
  public:
    float weight = 0.6f;

    void OnBecameActive() override;
};

}  // namespace game
