#pragma once
// Gives a collider the bounciness set on it, so water springs off it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics2D.h"

class WaterHitObstacle : public sluice::Behaviour<WaterHitObstacle> {
public:
    sluice::Ref<sluice::Collider2D> _collider;
    float bounceNess = 0;

    void Start() override;
};
