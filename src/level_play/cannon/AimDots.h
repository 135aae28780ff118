#pragma once
// The cannon's aim preview: a row of dots along the arc the water would take.
#include <vector>

#include "platform/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace game {

struct AimDots {
    sluice::Ref<sluice::SceneObject> dotRef;      // the dot every preview dot is cloned from
    sluice::Ref<sluice::SceneObject> dotsParent;  // where the dots are placed
    int totalDots = 7;
    float dotSpace = 0.06f;  // seconds of flight between two dots
    std::vector<sluice::Ref<sluice::SceneObject>> dotsList;
    // What the dots were drawn for: the launch speed, the muzzle and its aim.
    float drawnVelocity = 0;
    sluice::Vec3 drawnFrom{}, drawnAim{};
};

}  // namespace game
