#pragma once
// A prop that turns about its own position while the player presses it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

class DragRotator : public sluice::Behaviour<DragRotator> {
public:
    float rotSpeed = 1;  // degrees per frame, counter-clockwise
    sluice::PhysicsMaterial2D phyMaterial;
    float bounciness = 0;
    sluice::Ref<sluice::GameObject> _transformer;  // turn indicator, shown while turning

    bool turning = false;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
};
