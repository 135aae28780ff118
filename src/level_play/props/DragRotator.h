#pragma once
// A prop that turns about its own position while the player presses it.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

class DragRotator : public sluice::Behaviour<DragRotator> {
  public:
    float rotSpeed = 1;  // degrees per frame, counter-clockwise
    sluice::SurfaceMaterial phyMaterial;
    float bounciness = 0;
    sluice::Ref<sluice::SceneObject> _transformer;  // turn indicator, shown while turning

    bool turning = false;

    void BeforeFirstFrame() override;
    void EveryFrame() override;
    void OnPointerPressed() override;
    void OnPointerReleased() override;
};
