#pragma once
// A physics prop that locks in place once it touches a stone outline.
#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

namespace game {

class MovableObject : public sluice::ComponentOf<MovableObject> {
  public:
    void OnTriggerEntered(sluice::Shape& other) override;
};

}  // namespace game
