#pragma once
// Carries an object back and forth along a path of points once triggered, for the rest of
// the level. In a map the path points are the mover's own children in order (point objects of
// its layer); the moved object is skipped when it is one of them.
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace game {

class PinPathMover : public sluice::ComponentOf<PinPathMover> {
  public:
    std::vector<sluice::Ref<sluice::SceneObject>> pathPoints;
    sluice::Ref<sluice::SceneObject> pathMoveObj;
    bool pathOrientation = false;
    bool pinTriggered = false;

    std::vector<sluice::Vec3> path;  // world positions, taken before the first frame
    int myPathIndex = 0;
    bool _switch = false;  // true: forward
    float speed = 0.05f;   // units per frame
    sluice::Vec3 direction{};

    void BeforeFirstFrame() override;
    void EveryFrame() override;

    void PinPulled();
    void MoveForward();
    void MoveBackwards();

  private:
    void StepToward(float angleOffset);
};

}  // namespace game
