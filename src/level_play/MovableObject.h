#pragma once
// A physics prop that locks in place once it touches a stone outline.
#include "platform/core/Component.h"
#include "platform/physics/Physics2D.h"

class MovableObject : public sluice::Behaviour<MovableObject> {
public:
    void OnTriggerEnter2D(sluice::Collider2D& other) override;
};
